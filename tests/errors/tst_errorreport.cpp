#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include "errors/errorreport.h"
#include "errors/handler.h"
#include "errors/longtextview.h"
#include "support/reportdriver.h"

namespace {

// The answers a user can give in a child run, by name.
void giveAnswer(QMessageBox& box, const QString& how) {
  if (how == "ok") {
    box.defaultButton()->click();
  } else if (how == "cancel") {
    for (QAbstractButton* b : box.buttons())
      if (b->text() == "Cancel") b->click();
  } else if (how == "esc") {
    QTest::keyClick(&box, Qt::Key_Escape);
  } else if (how == "close") {
    box.close();
  }
}

// Child run: shows one report, answers it as told, and prints "returned" if
// the report gave control back. "error-under-report" raises an error from a
// handler while the report is on screen and never answers.
int runChild(const QString& how) {
  std::fputs("started", stdout);  // unflushed on purpose: the exit must flush it
  std::optional<NextReportAnswer> answer;
  if (how == "error-under-report") {
    QTimer::singleShot(50, [] { ombrix::runHandler([] { throw std::runtime_error("second"); }); });
  } else {
    answer.emplace([how](QMessageBox& box) { giveAnswer(box, how); });
  }
  ombrix::showErrorReport("first");
  std::fputs(" returned", stdout);
  return 3;
}

}  // namespace

class TestErrorReport : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ombrix::setReportTermination(nullptr); }

  void reportText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("conversion error gets a final point")
        << "\"abc\" is an invalid float"
        << QByteArray(
               "\"abc\" is an invalid float.\r\rPress OK to ignore and risk data corruption.\r"
               "Press Cancel to kill the program.");
    QTest::newRow("a message ending with a point keeps one")
        << "Done."
        << QByteArray("Done.\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
    QTest::newRow("empty message becomes a lone point")
        << "" << QByteArray(".\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
    QTest::newRow("non-ASCII text is kept")
        << "\"1\u00A0000\" is an invalid float"
        << QByteArray(
               "\"1\xC2\xA0"
               "000\" is an invalid float.\r\rPress OK to ignore and risk data corruption.\r"
               "Press Cancel to kill the program.");
  }
  void reportText() {
    QFETCH(QString, message);
    QFETCH(QByteArray, text);
    QCOMPARE(ombrix::errorReportText(message).toUtf8(), text);
  }

  void dialogLooksAsStated() {
    int terminations = 0;
    ombrix::setReportTermination([&] { ++terminations; });
    QString title, text;
    QMessageBox::Icon icon{};
    QStringList captions;
    QString defaultCaption, escapeCaption;
    int labelHeight = 0, lineSpacing = 0;
    const NextReportAnswer answer([&](QMessageBox& box) {
      title = box.windowTitle();
      text = box.text();
      icon = box.icon();
      for (QAbstractButton* b : box.buttons()) captions << b->text();
      defaultCaption = box.defaultButton()->text();
      escapeCaption = box.escapeButton()->text();
      auto* label = box.findChild<QLabel*>("qt_msgbox_label");
      labelHeight = label->sizeHint().height();
      lineSpacing = label->fontMetrics().lineSpacing();
      QTest::keyClick(&box, Qt::Key_Return);  // Enter answers with the default button
    });
    ombrix::showErrorReport("\"abc\" is an invalid float");

    QCOMPARE(title, QStringLiteral("Ombrix"));
    QCOMPARE(text, ombrix::errorReportText("\"abc\" is an invalid float"));
    QCOMPARE(icon, QMessageBox::Critical);
    captions.sort();
    QCOMPARE(captions, (QStringList{"&OK", "Cancel"}));
    QCOMPARE(defaultCaption, QStringLiteral("&OK"));
    QCOMPARE(escapeCaption, QStringLiteral("Cancel"));
    // Four lines: the message, a blank line, the two instructions.
    QVERIFY2(labelHeight >= 4 * lineSpacing, qPrintable(QString("label height %1").arg(labelHeight)));
    QCOMPARE(terminations, 0);
  }

  void okGoesOnAndKeepsWhatTheHandlerDid() {
    int terminations = 0;
    ombrix::setReportTermination([&] { ++terminations; });
    QStringList done;
    std::optional<NextReportAnswer> answer;
    answer.emplace([](QMessageBox& box) { QTest::mouseClick(box.defaultButton(), Qt::LeftButton); });
    ombrix::runHandler([&] {
      done << "first step";
      throw std::runtime_error("Division by zero");
    });
    QCOMPARE(done, QStringList{"first step"});
    QCOMPARE(terminations, 0);

    // The loop goes on: a later error is reported again.
    bool shownAgain = false;
    answer.emplace([&](QMessageBox& box) {
      shownAgain = true;
      box.defaultButton()->click();
    });
    ombrix::showErrorReport("again");
    QVERIFY(shownAgain);
  }

  // Answers other than OK end the run; the replaced termination observes it
  // here, and later reports show nothing.
  void otherAnswersEndTheRun_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("closing the dialog") << "close";
  }
  void otherAnswersEndTheRun() {
    QFETCH(QString, how);
    int terminations = 0;
    ombrix::setReportTermination([&] { ++terminations; });
    const NextReportAnswer answer([how](QMessageBox& box) { giveAnswer(box, how); });
    ombrix::showErrorReport("first");
    QCOMPARE(terminations, 1);

    // Once ending, nothing more is shown: no dialog, the run ends again.
    ombrix::showErrorReport("after the end");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(terminations, 2);
  }

  // A conversion error names the text as typed, and a field takes a whole
  // pasted page. The report opens quickly, fits the screen, keeps the whole
  // text selectable and scrollable, and OK goes on as ever.
  void longReportFitsTheScreenAndKeepsItsText_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("300 characters") << 300 << false;
    QTest::newRow("a full line edit, 32767 characters") << 32767 << true;
    QTest::newRow("100 kB") << 100'000 << true;
    QTest::newRow("10 MB") << 10'000'000 << true;
  }
  void longReportFitsTheScreenAndKeepsItsText() {
    QFETCH(int, length);
    QFETCH(bool, scrolls);
    int terminations = 0;
    ombrix::setReportTermination([&] { ++terminations; });
    const QString typed = QString("12,5 abc; 0,75E-3 ").repeated(length / 18 + 1).left(length);
    const QString message = "\"" + typed + "\" is an invalid float";
    const QString expected = ombrix::errorReportText(message);

    QElapsedTimer clock;
    qint64 shownAfter = -1;
    bool sameText = false, fits = false, viewShown = false, scrollable = false;
    QString copied;
    const NextReportAnswer answer([&](QMessageBox& box) {
      shownAfter = clock.elapsed();
      sameText = box.text() == expected;
      fits = box.screen()->availableGeometry().contains(box.frameGeometry());
      auto* view = box.findChild<ombrix::LongTextView*>();
      viewShown = view && view->isVisible();
      if (viewShown) {
        scrollable = view->verticalScrollBar()->maximum() > 0;
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
        QTest::keySequence(view, QKeySequence::SelectAll);
        QTest::keySequence(view, QKeySequence::Copy);
        copied = QApplication::clipboard()->text();
      }
      QTest::keyClick(&box, Qt::Key_Return);
    });
    clock.start();
    ombrix::showErrorReport(message);

    qInfo("%d characters: the report showed after %lld ms", length, shownAfter);
    QVERIFY(sameText);
    QVERIFY(fits);
    QVERIFY(viewShown);
    QCOMPARE(scrollable, scrolls);
    QVERIFY2(copied == expected, qPrintable(QString("copied %1 characters").arg(copied.size())));
    QCOMPARE(terminations, 0);
  }

  void errorUnderAReportEndsWithoutSecondReport() {
    int terminations = 0;
    int dialogsSeen = 0;
    ombrix::setReportTermination([&] { ++terminations; });
    const NextReportAnswer answer([&](QMessageBox& first) {
      ++dialogsSeen;
      ombrix::runHandler([] { throw std::runtime_error("second"); });
      // Still the first dialog; no second one was opened over it.
      QCOMPARE(QApplication::activeModalWidget(), &first);
      first.defaultButton()->click();
    });
    ombrix::showErrorReport("first");
    QCOMPARE(dialogsSeen, 1);
    QCOMPARE(terminations, 1);
  }

  // A field may hold right-to-left letters and bidi controls. The report's
  // sentence must still read left to right: the opening quote, then "is",
  // then "float", from left to right on the report's first line. The field
  // keeps its characters, isolated only where it could turn the sentence.
  void fieldTextCannotTurnTheSentence_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("isolated");
    QTest::newRow("right-to-left override before 3") << QString("\u202E3") << true;
    QTest::newRow("override after digits") << QString("12\u202E3") << true;
    QTest::newRow("right-to-left embedding") << QString("\u202B3") << true;
    QTest::newRow("an isolate left open") << QString("\u20673") << true;
    QTest::newRow("a closing isolate alone") << QString("3\u2069") << true;
    QTest::newRow("Hebrew word") << QString("\u05E9\u05DC\u05D5\u05DD") << true;
    QTest::newRow("Arabic letters and digits") << QString("\u0639\u0662") << true;
    QTest::newRow("right-to-left letter beyond the BMP") << QString::fromUcs4(U"\U00010900") << true;
    QTest::newRow("quotes inside the field") << QString("a\"\u202Eb\"") << true;
    QTest::newRow("left-to-right text stays exact") << QString("abc") << false;
    QTest::newRow("Cyrillic stays exact") << QString("\u0430\u0431\u0432") << false;
  }
  void fieldTextCannotTurnTheSentence() {
    QFETCH(QString, field);
    QFETCH(bool, isolated);
    ombrix::setReportTermination([] {});
    const QString message = "\"" + field + "\" is an invalid float";
    QString text;
    QFont font;
    const NextReportAnswer answer([&](QMessageBox& box) {
      text = box.text();
      font = box.findChild<QLabel*>("qt_msgbox_label")->font();
      box.defaultButton()->click();
    });
    ombrix::showErrorReport(message);

    const QString firstLine = text.section(u'\r', 0, 0);
    QTextLayout layout(firstLine, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const qreal quote = line.cursorToX(0);
    const qreal is = line.cursorToX(int(firstLine.lastIndexOf("is an")));
    const qreal floatWord = line.cursorToX(int(firstLine.lastIndexOf("float")));
    QVERIFY2(quote < is && is < floatWord,
             qPrintable(QString("quote at %1, \"is\" at %2, \"float\" at %3").arg(quote).arg(is).arg(floatWord)));
    const QString drawnField = isolated ? QChar(0x2068) + field + QChar(0x2069) : field;
    QCOMPARE(text, ombrix::errorReportText("\"" + drawnField + "\" is an invalid float"));
  }

  // The real termination, in a child run of this test program.
  void realTerminationInAChild_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    // "started" alone means that the run ended inside the report, and that the exit flushed the
    // buffered output. "started returned" with code 3 means that control came back to RunChild.
    QTest::newRow("Cancel exits with 0") << "cancel" << 0 << QByteArray("started");
    QTest::newRow("Esc exits with 0") << "esc" << 0 << QByteArray("started");
    QTest::newRow("closing exits with 0") << "close" << 0 << QByteArray("started");
    QTest::newRow("error under a report exits with 0") << "error-under-report" << 0 << QByteArray("started");
    QTest::newRow("OK returns") << "ok" << 3 << QByteArray("started returned");
  }
  void realTerminationInAChild() {
    QFETCH(QString, how);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QProcess child;
    // Starts this same executable; the two arguments make argc 3, which leads main() to RunChild
    // instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), {"--child", how});
    // The limit also catches a child whose report is never answered and does not end the run.
    QVERIFY(child.waitForFinished(30000));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
    QCOMPARE(child.readAllStandardOutput(), output);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Ombrix");  // the title, as the program sets it
  if (argc == 3 && QByteArray(argv[1]) == "--child") return runChild(QString::fromUtf8(argv[2]));
  TestErrorReport test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_errorreport.moc"
