#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "sound/startsound.h"

namespace {

// The plugin as the build made it; the program itself finds it beside it.
const QString kPlugin = QStringLiteral(OMBRIX_TEST_SOUND_PLUGIN);

// A tenth of a second of silence as 16-bit mono PCM.
QByteArray SilentWav() {
  const quint32 rate = 8000, samples = 800, dataBytes = samples * 2;
  QByteArray wav;
  auto put32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
  auto put16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
  wav.append("RIFF");
  put32(36 + dataBytes);
  wav.append("WAVEfmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav.append("data");
  put32(dataBytes);
  wav.append(QByteArray(dataBytes, '\0'));
  return wav;
}

}  // namespace

class TestStartSound : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString previous_;

  // Each case plays a file of its own name: loaded sounds are cached by name.
  void Write(const QString& name, const QByteArray& content) {
    QFile file(dir_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

 private slots:
  void init() {
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void cleanup() { QDir::setCurrent(previous_); }

  void missingFileBeepsAtOnce() {
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.Play("huhu.wav");
    QCOMPARE(fellBack.size(), 1);
    QCOMPARE(sound.findChild<QSoundEffect*>(), nullptr);  // the audio system stays untouched
  }

  void fileIsLookedUpInTheWorkingDirectory() {
    Write("elsewhere.wav", SilentWav());
    QDir::setCurrent(previous_);
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.Play("elsewhere.wav");
    QCOMPARE(fellBack.size(), 1);
  }

  // Runs before the unplayable files: a sample that never finishes loading
  // can stall Qt's sample cache when a later sample is released.
  void playableFile() {
    Write("silence.wav", SilentWav());
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.Play("silence.wav");
    auto* effect = sound.findChild<QSoundEffect*>();
    QVERIFY(effect);
    QTRY_COMPARE(effect->status(), QSoundEffect::Ready);
    QTest::qWait(2500);  // past the loading watchdog
    // Without an audio output it would play into nothing: the beep instead.
    QCOMPARE(fellBack.size(), QMediaDevices::audioOutputs().isEmpty() ? 1 : 0);
  }
  void unplayableFileBeepsLater_data() {
    QTest::addColumn<QByteArray>("content");
    QByteArray noise(400, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char(i * 37 + 11);
    QTest::newRow("not a sound") << noise;
    QTest::newRow("shorter than a header") << QByteArray("RIFF");
  }
  void unplayableFileBeepsLater() {
    QFETCH(QByteArray, content);
    const QString name = QString("bad-%1.wav").arg(QTest::currentDataTag());
    Write(name, content);
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.Play(name);
    QCOMPARE(fellBack.size(), 0);  // nothing waits for the decoding
    QTRY_COMPARE_WITH_TIMEOUT(fellBack.size(), 1, 5000);
    QTest::qWait(100);
    QCOMPARE(fellBack.size(), 1);
  }

  // An install without the plugin, or with a file in its place that is no
  // plugin of ours, still starts: the beep stands in for the sound.
  void unusablePluginBeepsAtOnce_data() {
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plugin missing") << "missing/libombrix_sound.so" << QByteArray();
    QTest::newRow("not a library") << "libombrix_sound.so" << QByteArray("\x7f" "ELF but nothing more");
  }
  void unusablePluginBeepsAtOnce() {
    QFETCH(QString, plugin);
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) Write(plugin, content);
    Write("huhu.wav", SilentWav());
    ombrix::StartSound sound(nullptr, dir_.filePath(plugin));
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.Play("huhu.wav");
    QCOMPARE(fellBack.size(), 1);
    QCOMPARE(sound.findChild<QSoundEffect*>(), nullptr);
  }
};

QTEST_MAIN(TestStartSound)
#include "tst_startsound.moc"
