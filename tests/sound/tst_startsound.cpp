#include <sys/stat.h>

#include <QAudioDevice>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "sound/startsound.h"
#include "wavbytes.h"

namespace {

// The plugin as the build made it; the program itself finds it beside it.
const QString kPlugin = QStringLiteral(OMBRIX_TEST_SOUND_PLUGIN);
const QString kSoundExit = QStringLiteral(OMBRIX_TEST_SOUND_EXIT);

// What each kind of file in the working directory's place is made of.
enum class Kind { Missing, Folder, Pipe, File };

// The program must end at once; a player that waits on its teardown never
// ends, so any limit tells, and this one leaves room for a busy machine.
constexpr int kEndWithinMs = 10000;

}  // namespace

class TestStartSound : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  QString previous_;

  void write(const QString& name, const QByteArray& content) {
    QFile file(dir_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  void make(const QString& name, Kind kind, const QByteArray& content) {
    QFile::remove(dir_.filePath(name));
    switch (kind) {
      case Kind::Missing: break;
      case Kind::Folder: QVERIFY(QDir(dir_.path()).mkdir(name)); break;
      case Kind::Pipe: QCOMPARE(mkfifo(QFile::encodeName(dir_.filePath(name)).constData(), 0600), 0); break;
      case Kind::File: write(name, content); break;
    }
  }

 private slots:
  void init() {
    previous_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
  }
  void cleanup() { QDir::setCurrent(previous_); }

  // Nothing to play: the beep comes at once, and the audio system is not
  // touched. Opening a pipe would wait for a writer that never comes.
  void fileThatDoesNotPlayBeepsAtOnce_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("content");
    QByteArray noise(400, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = char(i * 37 + 11);
    QTest::newRow("missing") << Kind::Missing << QByteArray();
    QTest::newRow("a folder") << Kind::Folder << QByteArray();
    QTest::newRow("a pipe") << Kind::Pipe << QByteArray();
    QTest::newRow("not a sound") << Kind::File << noise;
    QTest::newRow("shorter than a header") << Kind::File << QByteArray("RIFF");
    QTest::newRow("header without samples") << Kind::File << wavbytes::riff({wavbytes::format(1, 1, 8000, 16)});
  }
  void fileThatDoesNotPlayBeepsAtOnce() {
    QFETCH(Kind, kind);
    QFETCH(QByteArray, content);
    const QString name = QString("%1.wav").arg(QTest::currentDataTag());
    make(name, kind, content);
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.play(name);
    QCOMPARE(fellBack.size(), 1);
    QVERIFY(sound.children().isEmpty());  // no player
  }

  void fileIsLookedUpInTheWorkingDirectory() {
    write("elsewhere.wav", wavbytes::silentWav());
    QDir::setCurrent(previous_);
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.play("elsewhere.wav");
    QCOMPARE(fellBack.size(), 1);
  }

  // Without an audio output a sound would play into nothing: the beep, at
  // once, instead.
  void playableFile() {
    write("silence.wav", wavbytes::silentWav());
    ombrix::StartSound sound(nullptr, kPlugin);
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.play("silence.wav");
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    QCOMPARE(fellBack.size(), output ? 0 : 1);
    QCOMPARE(sound.findChild<QAudioSink*>() != nullptr, output);
  }

  // An install without the plugin, or with a file in its place that is no
  // plugin of ours, still starts: the beep stands in for the sound.
  void unusablePluginBeepsAtOnce_data() {
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("plugin missing") << "missing/libombrix_sound.so" << QByteArray();
    QTest::newRow("not a library") << "libombrix_sound.so"
                                   << QByteArray(
                                          "\x7f"
                                          "ELF but nothing more");
  }
  void unusablePluginBeepsAtOnce() {
    QFETCH(QString, plugin);
    QFETCH(QByteArray, content);
    if (!content.isEmpty()) write(plugin, content);
    write("huhu.wav", wavbytes::silentWav());
    ombrix::StartSound sound(nullptr, dir_.filePath(plugin));
    QSignalSpy fellBack(&sound, &ombrix::StartSound::fellBack);
    sound.play("huhu.wav");
    QCOMPARE(fellBack.size(), 1);
    QVERIFY(sound.children().isEmpty());
  }

  // Whatever the sound files and whatever the audio output, the program
  // ends at once with its usual exit code, by the exit entry or by the
  // error report's Cancel, half a second after the sounds were asked for:
  // with a long sound, while it still plays.
  void programEndsAtOnce_data() {
    using namespace wavbytes;
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<QString>("ending");
    const QByteArray cutShort = riff({format(1, 1, 8000, 16), chunk("data", QByteArray(400, '\0'), 16000)});
    const QByteArray brokenHeader = "RIFF" + le(36, 4) + "WAVEfmt " + le(16, 4) + le(1, 2);
    const QByteArray longSound = silentWav(10000);
    for (const QString ending : {"quit", "cancel"}) {
      const auto row = [&](const char* name) -> QTestData& {
        return QTest::addRow("%s, %s", name, qPrintable(ending));
      };
      row("missing") << QList<QByteArray>{{}} << ending;
      row("4 bytes") << QList<QByteArray>{"RIFF"} << ending;
      row("broken header") << QList<QByteArray>{brokenHeader} << ending;
      row("data cut short") << QList<QByteArray>{cutShort} << ending;
      row("valid") << QList<QByteArray>{silentWav()} << ending;
      row("still playing") << QList<QByteArray>{longSound} << ending;
      row("4 bytes, then valid") << QList<QByteArray>{"RIFF", silentWav()} << ending;
    }
  }
  void programEndsAtOnce() {
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, ending);
    QStringList args{kPlugin, ending, "500"};
    for (int i = 0; i < files.size(); ++i) {
      args << QString("ending-%1.wav").arg(i);
      make(args.last(), files[i].isNull() ? Kind::Missing : Kind::File, files[i]);
    }
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(kSoundExit, args);
    QVERIFY(program.waitForStarted());
    const bool ended = program.waitForFinished(kEndWithinMs);
    if (!ended) program.kill();
    QVERIFY2(ended, "the program still runs after it was ended");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
  }
};

QTEST_MAIN(TestStartSound)
#include "tst_startsound.moc"
