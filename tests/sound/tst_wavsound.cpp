/*
 * Feeds hand-built WAV byte strings to readWav and checks the sound that comes out, or that none
 * does. Each playable row pairs a file with the rate, channel count, sample format and sample
 * bytes it must give, while an unplayable row holds a file alone, for which readWav must return an
 * empty optional. The files are put together in memory by the wavbytes helpers, and bigEndian16
 * turns one of them into its big-endian twin.
 */
#include <algorithm>

#include <QTest>
#include <QtEndian>

#include "sound/wavsound.h"
#include "wavbytes.h"

using ombrix::WavSound;
using namespace wavbytes;

namespace {

// Copies the numbers as they lie in memory, so the expected bytes follow the byte order of the
// machine: 0x1234 gives 34 12 on a little-endian one.
QByteArray native16(const QList<qint16>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.constData()), samples.size() * 2);
}
QByteArray native32(const QList<qint32>& samples) {
  return QByteArray(reinterpret_cast<const char*>(samples.constData()), samples.size() * 4);
}

// The RIFX twin of a little-endian file of 16-bit samples in one "fmt " and
// one "data" chunk: every integer and sample big-endian.
QByteArray bigEndian16(QByteArray wav) {
  const auto swap = [&](qsizetype at, int bytes) { std::reverse(wav.begin() + at, wav.begin() + at + bytes); };
  wav.replace(0, 4, "RIFX");
  swap(4, 4);
  // Chunks start at 12, behind the four-byte id, the size and "WAVE".
  for (qsizetype at = 12; at + 8 <= wav.size();) {
    // Read before the swap below, which would leave the size unreadable as little-endian.
    const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
    swap(at + 4, 4);
    if (wav.mid(at, 4) == "fmt ") {
      // Offsets in the fmt body: tag 0, channels 2, frame size 12 and bits 14 take two bytes, the
      // rate at 4 and bytes per second at 8 take four.
      for (int field : {0, 2, 12, 14}) swap(at + 8 + field, 2);
      for (int field : {4, 8}) swap(at + 8 + field, 4);
    } else {
      for (qsizetype sample = 0; sample + 2 <= size; sample += 2) swap(at + 8 + sample, 2);
    }
    // An odd body is followed by a pad byte its size does not count: a size of 3 moves on by 12.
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
    // The bytes run from 0 to 255 and start over. 1600 is a multiple of every frame size used with
    // the whole ramp (2, 4 and 8 bytes), so nothing is cut from its end.
    for (int i = 0; i < 1600; ++i) ramp.append(char(i));
    const QByteArray mono16 = format(1, 1, 8000, 16);

    QTest::newRow("16-bit mono") << riff({mono16, chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    QTest::newRow("8-bit stereo") << riff({format(1, 2, 22050, 8), chunk("data", ramp)}) << 22050 << 2 << F::UInt8
                                  << ramp;
    QTest::newRow("32-bit integer") << riff({format(1, 1, 44100, 32), chunk("data", ramp)}) << 44100 << 1 << F::Int32
                                    << ramp;
    QTest::newRow("32-bit float") << riff({format(3, 2, 48000, 32), chunk("data", ramp)}) << 48000 << 2 << F::Float
                                  << ramp;
    QTest::newRow("extensible PCM") << riff({extensibleFormat(1, 2, 44100, 16), chunk("data", ramp)}) << 44100 << 2
                                    << F::Int16 << ramp;
    QTest::newRow("extensible float") << riff({extensibleFormat(3, 1, 48000, 32), chunk("data", ramp)}) << 48000 << 1
                                      << F::Float << ramp;
    QTest::newRow("data before fmt") << riff({chunk("data", ramp), mono16}) << 8000 << 1 << F::Int16 << ramp;
    // "abc" is stored in four bytes but claims three; a reader that skipped only three would look
    // for the data chunk one byte early.
    QTest::newRow("odd chunk before data, padded")
        << riff({mono16, chunk("LIST", "abc"), chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    // The header claims 0 bytes, yet the chunks behind it must still be read.
    QTest::newRow("RIFF size wrong") << "RIFF" + le(0, 4) + riff({mono16, chunk("data", ramp)}).mid(8) << 8000 << 1
                                     << F::Int16 << ramp;
    // A file cut short plays up to its cut, in whole frames.
    QTest::newRow("data cut short") << riff({mono16, chunk("data", ramp.left(1000), 16000)}) << 8000 << 1 << F::Int16
                                    << ramp.left(1000);
    // 24-bit samples widen to 32 bits: 0x123456 becomes 0x12345600, and
    // -0x103 becomes -0x10300.
    QTest::newRow("24-bit") << riff({format(1, 1, 8000, 24), chunk("data", QByteArray::fromHex("563412fdfeff"))})
                            << 8000 << 1 << F::Int32 << native32({0x12345600, -0x10300});
    QTest::newRow("RIFX, big-endian") << bigEndian16(riff({mono16, chunk("data", QByteArray::fromHex("3412cdab"))}))
                                      << 8000 << 1 << F::Int16 << native16({0x1234, qint16(0xabcd)});
    QTest::newRow("format 0 meaning PCM")
        << riff({format(0, 1, 8000, 16), chunk("data", ramp)}) << 8000 << 1 << F::Int16 << ramp;
    // A frame is 4 bytes here, so 1603 bytes hold 400 frames and 3 bytes that are dropped.
    QTest::newRow("part of a frame at the end")
        << riff({format(1, 2, 8000, 16), chunk("data", ramp.left(1603))}) << 8000 << 2 << F::Int16 << ramp.left(1600);
  }
  void playable() {
    QFETCH(QByteArray, wav);
    const std::optional<WavSound> sound = ombrix::readWav(wav);
    // Ends the row when nothing was read, before the empty optional would be dereferenced.
    QVERIFY(sound);
    QTEST(sound->sampleRate, "rate");
    QTEST(sound->channels, "channels");
    QTEST(sound->sampleFormat, "format");
    QTEST(sound->samples, "samples");
  }

  void unplayable_data() {
    QTest::addColumn<QByteArray>("wav");
    const QByteArray data = chunk("data", QByteArray(1600, '\x40'));
    const QByteArray mono16 = format(1, 1, 8000, 16);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("4 bytes") << QByteArray("RIFF");
    // The whole file is 36 bytes; 26 leave 6 of the 16 bytes of the fmt body.
    QTest::newRow("header cut inside fmt") << riff({mono16}).left(26);
    // RIFX itself is readable, as a playable row shows, but the sizes here stay little-endian: the
    // fmt size 16 read as big-endian is 0x10000000, far past the end.
    QTest::newRow("not RIFF") << "RIFX" + riff({mono16, data}).mid(4);
    QTest::newRow("not WAVE") << riff({mono16, data}).replace(8, 4, "AVI ");
    QTest::newRow("no fmt") << riff({data});
    QTest::newRow("no data") << riff({mono16});
    // Skips the 8-byte chunk header and keeps 14 bytes, so the bits per sample are missing.
    QTest::newRow("fmt too short") << riff({chunk("fmt ", mono16.mid(8, 14)), data});
    QTest::newRow("compressed") << riff({format(2, 1, 8000, 4), data});
    QTest::newRow("12-bit") << riff({format(1, 1, 8000, 12), data});
    QTest::newRow("64-bit float") << riff({format(3, 1, 8000, 64), data});
    // 18 bytes are the 16 common ones and the extension's size, which promises 22 bytes that do
    // not follow.
    QTest::newRow("extensible cut short") << riff({chunk("fmt ", extensibleFormat(1, 1, 8000, 16).mid(8, 18)), data});
    QTest::newRow("extensible compressed") << riff({extensibleFormat(2, 1, 8000, 16), data});
    QTest::newRow("no channel") << riff({format(1, 0, 8000, 16), data});
    QTest::newRow("no sample rate") << riff({format(1, 1, 0, 16), data});
    QTest::newRow("empty data") << riff({mono16, chunk("data", {})});
    QTest::newRow("less than a frame") << riff({format(1, 2, 8000, 16), chunk("data", "abc")});
    // The claimed size leads past the data chunk, which must not be found. Added up in 32 bits the
    // position would wrap round: 0xFFFFFFFF + 8 is 7.
    QTest::newRow("chunk claiming past the end") << riff({mono16, chunk("LIST", "abcd", 0xFFFFFFFF), data});
  }
  void unplayable() {
    QFETCH(QByteArray, wav);
    QVERIFY(!ombrix::readWav(wav));
  }
};

QTEST_GUILESS_MAIN(TestWavSound)
#include "tst_wavsound.moc"
