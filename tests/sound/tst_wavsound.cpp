#include <algorithm>

#include <QTest>
#include <QtEndian>

#include "sound/wavsound.h"
#include "wavbytes.h"

using ombrix::WavSound;
using namespace wavbytes;

namespace {

QByteArray Native16(const QList<qint16>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.constData()), samples.size() * 2);
}
QByteArray Native32(const QList<qint32>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.constData()), samples.size() * 4);
}

// The RIFX twin of a little-endian file of 16-bit samples in one "fmt " and
// one "data" chunk: every integer and sample big-endian.
QByteArray BigEndian16(QByteArray wav) {
  const auto swap = [&](qsizetype at, int bytes) { std::reverse(wav.begin() + at, wav.begin() + at + bytes); };
  wav.replace(0, 4, "RIFX");
  swap(4, 4);
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    swap(at + 4, 4);
    if (wav.mid(at, 4) == "fmt ") {
      for (int field : {0, 2, 12, 14}) swap(at + 8 + field, 2);
      for (int field : {4, 8}) swap(at + 8 + field, 4);
    } else {
      for (qsizetype sample = 0; sample + 2 <= size; sample += 2) swap(at + 8 + sample, 2);
    }
    at += 8 + size + (size & 1);
  }
  return wav;
}

}  // namespace

class TestWavSound : public QObject {
  Q_OBJECT

 private slots:
  void playable_data() {
    QTest::addColumn<QByteArray>("wav");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<WavSound::SampleFormat>("format");
    QTest::addColumn<QByteArray>("samples");
    using F = WavSound::SampleFormat;
    QByteArray ramp;
    for (int i = 0; i < 1600; ++i) ramp.append(char(i));
    const QByteArray mono16 = Format(1, 1, 8000, 16);

    QTest::newRow("16-bit mono") << Riff({mono16, Chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    QTest::newRow("8-bit stereo") << Riff({Format(1, 2, 22050, 8), Chunk("data", ramp)}) << 22050 << 2 << F::UInt8
                                  << ramp;
    QTest::newRow("32-bit integer") << Riff({Format(1, 1, 44100, 32), Chunk("data", ramp)}) << 44100 << 1 << F::Int32
                                    << ramp;
    QTest::newRow("32-bit float") << Riff({Format(3, 2, 48000, 32), Chunk("data", ramp)}) << 48000 << 2 << F::Float
                                  << ramp;
    QTest::newRow("extensible PCM") << Riff({ExtensibleFormat(1, 2, 44100, 16), Chunk("data", ramp)}) << 44100 << 2
                                    << F::Int16 << ramp;
    QTest::newRow("extensible float") << Riff({ExtensibleFormat(3, 1, 48000, 32), Chunk("data", ramp)}) << 48000 << 1
                                      << F::Float << ramp;
    QTest::newRow("data before fmt") << Riff({Chunk("data", ramp), mono16}) << 8000 << 1 << F::Int16 << ramp;
    QTest::newRow("odd chunk before data, padded")
        << Riff({mono16, Chunk("LIST", "abc"), Chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    QTest::newRow("RIFF size wrong") << "RIFF" + Le(0, 4) + Riff({mono16, Chunk("data", ramp)}).mid(8) << 8000 << 1
                                     << F::Int16 << ramp;
    // A file cut short plays up to its cut, in whole frames.
    QTest::newRow("data cut short") << Riff({mono16, Chunk("data", ramp.left(1000), 16000)}) << 8000 << 1 << F::Int16
                                    << ramp.left(1000);
    // 24-bit samples widen to 32 bits: 0x123456 becomes 0x12345600, and
    // -0x103 becomes -0x10300.
    QTest::newRow("24-bit") << Riff({Format(1, 1, 8000, 24), Chunk("data", QByteArray::fromHex("563412fdfeff"))})
                            << 8000 << 1 << F::Int32 << Native32({0x12345600, -0x10300});
    QTest::newRow("RIFX, big-endian") << BigEndian16(Riff({mono16, Chunk("data", QByteArray::fromHex("3412cdab"))}))
                                      << 8000 << 1 << F::Int16 << Native16({0x1234, qint16(0xabcd)});
    QTest::newRow("format 0 meaning PCM")
        << Riff({Format(0, 1, 8000, 16), Chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    QTest::newRow("part of a frame at the end")
        << Riff({Format(1, 2, 8000, 16), Chunk("data", ramp.left(1603))}) << 8000 << 2 << F::Int16 << ramp.left(1600);
  }
  void playable() {
    QFETCH(QByteArray, wav);
    const std::optional<WavSound> sound = ombrix::ReadWav(wav);
    QVERIFY(sound);
    QTEST(sound->sampleRate, "rate");
    QTEST(sound->channels, "channels");
    QTEST(sound->sampleFormat, "format");
    QTEST(sound->samples, "samples");
  }

  void unplayable_data() {
    QTest::addColumn<QByteArray>("wav");
    const QByteArray data = Chunk("data", QByteArray(1600, '\x40'));
    const QByteArray mono16 = Format(1, 1, 8000, 16);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("4 bytes") << QByteArray("RIFF");
    QTest::newRow("header cut inside fmt") << Riff({mono16}).left(26);
    QTest::newRow("not RIFF") << "RIFX" + Riff({mono16, data}).mid(4);
    QTest::newRow("not WAVE") << Riff({mono16, data}).replace(8, 4, "AVI ");
    QTest::newRow("no fmt") << Riff({data});
    QTest::newRow("no data") << Riff({mono16});
    QTest::newRow("fmt too short") << Riff({Chunk("fmt ", mono16.mid(8, 14)), data});
    QTest::newRow("compressed") << Riff({Format(2, 1, 8000, 4), data});
    QTest::newRow("12-bit") << Riff({Format(1, 1, 8000, 12), data});
    QTest::newRow("64-bit float") << Riff({Format(3, 1, 8000, 64), data});
    QTest::newRow("extensible cut short") << Riff({Chunk("fmt ", ExtensibleFormat(1, 1, 8000, 16).mid(8, 18)), data});
    QTest::newRow("extensible compressed") << Riff({ExtensibleFormat(2, 1, 8000, 16), data});
    QTest::newRow("no channel") << Riff({Format(1, 0, 8000, 16), data});
    QTest::newRow("no sample rate") << Riff({Format(1, 1, 0, 16), data});
    QTest::newRow("empty data") << Riff({mono16, Chunk("data", {})});
    QTest::newRow("less than a frame") << Riff({Format(1, 2, 8000, 16), Chunk("data", "abc")});
    QTest::newRow("chunk claiming past the end") << Riff({mono16, Chunk("LIST", "abcd", 0xFFFFFFFF), data});
  }
  void unplayable() {
    QFETCH(QByteArray, wav);
    QVERIFY(!ombrix::ReadWav(wav));
  }
};

QTEST_GUILESS_MAIN(TestWavSound)
#include "tst_wavsound.moc"
