/*
 * Checks what the program answers to its command line before any window exists, both with Qt's own
 * options still in the arguments and with them taken out, and also where no display can be
 * reached. Each table row gives the arguments and the expected result, and a short test function
 * passes them to the reader under test. Both tables end in one shared check, which compares the
 * exit code exactly but the two output streams only by their beginnings.
 */
#include <QTest>

#include "app/commandline.h"
#include "startup/programinfo.h"

using ombrix::QtOptions;

// Lets the type travel in a QVariant as a table column. The macro specialises a template of Qt's
// global namespace, so it stands outside the namespace below.
Q_DECLARE_METATYPE(QtOptions)

namespace {

// Negative, so it cannot be mistaken for the 0 that the help and version rows expect.
constexpr int kStarts = -1;  // no reply: the program starts

// The reply, or none where the program starts, with the exit code and the
// beginnings of the output and the errors that a row expects.
void verifyReply(const std::optional<ombrix::CommandLineReply>& reply, int exitCode, const QString& output,
                 const QString& errors) {
  // A missing reply is compared as -1, so a row expecting 0 fails here instead of reaching the
  // dereferences below. A failed check returns from this helper only, not from the calling test,
  // so callers do nothing after it.
  QCOMPARE(reply ? reply->exitCode : kStarts, exitCode);
  if (!reply) return;
  QVERIFY2(reply->output.startsWith(output), qPrintable(reply->output));
  QVERIFY2(reply->errors.startsWith(errors), qPrintable(reply->errors));
  // Any text starts with an empty one, so the prefix checks pass when nothing is expected;
  // comparing emptiness catches unexpected output on either stream.
  QCOMPARE(reply->output.isEmpty(), output.isEmpty());
  QCOMPARE(reply->errors.isEmpty(), errors.isEmpty());
}

}  // namespace

// Qt Test pairs each slot with the one of the same name plus "_data" and runs it once per row, so
// the names must stay in step.
class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void reply_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QtOptions>("qtOptions");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // how standard output begins
    QTest::addColumn<QString>("errors");  // how standard error begins

    // The newline is part of the expected prefix, so a longer version number does not pass.
    const QString version = QStringLiteral("Ombrix %1\n").arg(ombrix::kVersion);
    const QString usage = "Usage: ombrix [options]\n";
    const QString none;
    // These rows must give the same result in both stages, so each is added twice, with the stage
    // in its name to keep the names distinct.
    for (QtOptions qt : {QtOptions::Present, QtOptions::Taken}) {
      const char* when = qt == QtOptions::Present ? "before Qt" : "after Qt";
      QTest::addRow("no options, %s", when) << QStringList{"ombrix"} << qt << kStarts << none << none;
      // An argument vector may lack even the program name, so the reader cannot count on a first
      // element.
      QTest::addRow("an empty argument vector, %s", when) << QStringList{} << qt << kStarts << none << none;
      QTest::addRow("--version, %s", when) << QStringList{"ombrix", "--version"} << qt << 0 << version << none;
      QTest::addRow("-v, %s", when) << QStringList{"ombrix", "-v"} << qt << 0 << version << none;
      QTest::addRow("--help, %s", when) << QStringList{"ombrix", "--help"} << qt << 0 << usage << none;
      QTest::addRow("-h from a full path, %s", when)
          << QStringList{"/usr/bin/ombrix", "-h"} << qt << 0 << usage << none;
    }
    // Before Qt has taken its own options, an unknown one may be Qt's.
    QTest::newRow("unknown option, before Qt")
        << QStringList{"ombrix", "--frobnicate"} << QtOptions::Present << kStarts << none << none;
    // Even a plain --help gets no reply here, because -platform beside it is not yet known to be
    // Qt's.
    QTest::newRow("Qt option with --help, before Qt")
        << QStringList{"ombrix", "-platform", "xcb", "--help"} << QtOptions::Present << kStarts << none << none;
    QTest::newRow("unknown option, after Qt")
        << QStringList{"ombrix", "--frobnicate"} << QtOptions::Taken << ombrix::kUsageExitCode << none
        << "ombrix: Unknown option 'frobnicate'.\n\n" + usage;
    // The error wins over the help request, although --help comes first.
    QTest::newRow("unknown option beside --help, after Qt")
        << QStringList{"ombrix", "--help", "-x"} << QtOptions::Taken << ombrix::kUsageExitCode << none
        << "ombrix: Unknown option 'x'.\n\n" + usage;
    QTest::newRow("Qt's --help-all, after Qt")
        << QStringList{"ombrix", "--help-all"} << QtOptions::Taken << ombrix::kUsageExitCode << none
        << "ombrix: Unknown option 'help-all'.\n\n" + usage;
    QTest::newRow("a value for --version, after Qt")
        << QStringList{"ombrix", "--version=3"} << QtOptions::Taken << ombrix::kUsageExitCode << none
        << "ombrix: Unexpected value after '--version'.\n\n" + usage;
    // The message begins with the bare program name, not with the "./ombrix" it was started as.
    QTest::newRow("an argument, after Qt")
        << QStringList{"./ombrix", "huhu.wav"} << QtOptions::Taken << ombrix::kUsageExitCode << none
        << "ombrix: Unexpected argument 'huhu.wav'.\n\n" + usage;
  }
  void reply() {
    QFETCH(QStringList, arguments);
    QFETCH(QtOptions, qtOptions);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    verifyReply(ombrix::readCommandLine(arguments, qtOptions), exitCode, output, errors);
  }

  // Without a display the line is still read, Qt's options set aside.
  void replyWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("platform");  // QT_QPA_PLATFORM
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");  // how standard output begins
    QTest::addColumn<QString>("errors");  // how standard error begins
    const QString none;
    const QString noDisplay = "ombrix: cannot connect to a display: DISPLAY is not set\n";
    const QByteArray x11 = "xcb";
    QTest::newRow("no options") << QStringList{"ombrix"} << x11 << ombrix::kNoDisplayExitCode << none << noDisplay;
    // An empty platform counts as one that needs a display, just as "xcb" does.
    QTest::newRow("Qt's default platform")
        << QStringList{"ombrix"} << QByteArray() << ombrix::kNoDisplayExitCode << none << noDisplay;
    // Covers a value in the next argument, an option without a value and a value joined by "=".
    // Were "fusion" not skipped along with -style, it would be reported as an unexpected argument.
    QTest::newRow("Qt's options") << QStringList{"ombrix", "-style", "fusion", "-reverse", "--title=Ombrix"} << x11
                                  << ombrix::kNoDisplayExitCode << none << noDisplay;
    QTest::newRow("an unknown option") << QStringList{"ombrix", "--frobnicate"} << x11 << ombrix::kUsageExitCode << none
                                       << "ombrix: Unknown option 'frobnicate'.\n\nUsage: ombrix [options]\n";
    QTest::newRow("an unknown option after Qt's") << QStringList{"ombrix", "-style", "fusion", "-x"} << x11
                                                  << ombrix::kUsageExitCode << none << "ombrix: Unknown option 'x'.";
    // The version needs no display, so it is answered with 0 rather than the display error.
    QTest::newRow("--version after Qt's option") << QStringList{"ombrix", "-style=fusion", "--version"} << x11 << 0
                                                 << QStringLiteral("Ombrix %1\n").arg(ombrix::kVersion) << none;
    QTest::newRow("-platform chooses offscreen")
        << QStringList{"ombrix", "-platform", "offscreen"} << x11 << kStarts << none << none;
    QTest::newRow("--platform chooses offscreen")
        << QStringList{"ombrix", "--platform", "offscreen"} << x11 << kStarts << none << none;
    // The reverse of the rows above: the environment alone would let the program start, but the
    // command line asks for xcb.
    QTest::newRow("-platform wins over the environment")
        << QStringList{"ombrix", "-platform", "xcb"} << QByteArray("offscreen") << ombrix::kNoDisplayExitCode << none
        << noDisplay;
    QTest::newRow("QT_QPA_PLATFORM offscreen")
        << QStringList{"ombrix"} << QByteArray("offscreen") << kStarts << none << none;
  }
  void replyWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, platform);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QFETCH(QString, errors);
    // Only the platform varies by row; the other settings keep their defaults, on which the
    // expected "DISPLAY is not set" rests.
    ombrix::DisplaySettings settings;
    settings.platform = platform;
    verifyReply(ombrix::replyWithoutDisplay(arguments, settings), exitCode, output, errors);
  }

  // The help lists both options, under the usage line and a description.
  void helpListsTheOptions() {
    const auto reply = ombrix::readCommandLine({"ombrix", "--help"}, QtOptions::Present);
    // Ends the test when there is no reply, before the lines below dereference it.
    QVERIFY(reply);
    for (const char* option : {"-h, --help", "-v, --version", "huhu.wav"})
      QVERIFY2(reply->output.contains(option), option);
    // Guards against a usage line printed twice, which a check of the beginning alone would miss.
    QCOMPARE(reply->output.count("Usage:"), 1);
  }
};

// Runs with a QCoreApplication, so the tests themselves need no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
