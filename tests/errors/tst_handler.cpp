/*
 * Checks that an exception thrown by a handler attached with connectHandler ends in an error
 * report instead of escaping into Qt. Each test connects a widget's signal to a small receiver and
 * fires it; where the handler fails, a NextReportAnswer set up beforehand reads the dialog and
 * presses its default button. That order matters, because the call that fires the signal returns
 * only after the report is answered. The tests then compare the recorded report, parent window or
 * handler steps.
 */
#include <functional>
#include <stdexcept>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "errors/errorreport.h"
#include "errors/handler.h"
#include "numtext/numtext.h"
#include "support/reportdriver.h"

using ThrowFn = std::function<void()>;
// Lets addColumn and QFETCH carry a std::function through Qt's meta-type system.
Q_DECLARE_METATYPE(ThrowFn)

namespace {

// A window-like receiver: its handler writes a label, then fails as told.
class Receiver : public QObject {
 public:
  QStringList steps;
  ThrowFn fail;
  void onEvent() {
    steps << "label written";
    // An empty fail is false here, so a receiver without one runs both steps.
    if (fail) fail();
    steps << "after the failing step";
  }
};

// A window with one control whose handler fails.
class FailingWindow : public QWidget {
 public:
  QPushButton* button = new QPushButton("b", this);
  void onClicked() { throw numtext::EDivByZero(); }
};

}  // namespace

class TestHandler : public QObject {
  Q_OBJECT

  QStringList reports_;

 private slots:
  void init() {
    reports_.clear();
    // Answers other than the default button end the run, so reaching this termination marks the
    // test as failed.
    ombrix::setReportTermination([] { QFAIL("the run must not end"); });
  }
  void cleanup() { ombrix::setReportTermination(nullptr); }

  void errorLeavingAHandlerIsReported_data() {
    QTest::addColumn<ThrowFn>("fail");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("conversion error names the text")
        << ThrowFn([] { numtext::parseDecimal("abc"); }) << "\"abc\" is an invalid float.";
    // The explicit lengths keep the NUL from cutting the text short: 3 characters go in, and the
    // expected line has 26, 5 for the quoted text and 21 for the rest.
    QTest::newRow("conversion error names a text with a NUL whole")
        << ThrowFn([] { numtext::parseDecimal(std::string_view("1\0x", 3)); })
        << QString::fromUtf8("\"1\0x\" is an invalid float.", 26);
    QTest::newRow("division by zero") << ThrowFn([] { throw numtext::EDivByZero(); }) << "Division by zero.";
    QTest::newRow("invalid operation") << ThrowFn([] { throw numtext::EInvalidOp(); })
                                       << "Invalid floating point operation.";
    QTest::newRow("overflow") << ThrowFn([] { throw numtext::EOverflow(); }) << "Floating point overflow.";
    // This message already ends with a point, and the report must not add a second.
    QTest::newRow("any standard exception")
        << ThrowFn([] { throw std::out_of_range("Index out of range."); }) << "Index out of range.";
    // An int does not derive from std::exception and has no message, so a fixed text stands in.
    QTest::newRow("something that is no exception") << ThrowFn([] { throw 42; }) << "Unknown exception.";
  }
  void errorLeavingAHandlerIsReported() {
    QFETCH(ThrowFn, fail);
    QFETCH(QString, firstLine);
    Receiver receiver;
    receiver.fail = fail;
    QPushButton button;
    ombrix::connectHandler(&button, &QPushButton::clicked, &receiver, &Receiver::onEvent);

    const NextReportAnswer answer([this](QMessageBox& box) {
      reports_ << box.text();
      box.defaultButton()->click();
    });
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(reports_.size(), 1);
    // The report separates its lines with a carriage return; section 0 is the message without the
    // instructions.
    QCOMPARE(reports_.front().section('\r', 0, 0), firstLine);
    // Stopped at the failing step; the step before it stays done.
    QCOMPARE(receiver.steps, QStringList{"label written"});
  }

  void handlerWithoutErrorShowsNothing() {
    Receiver receiver;
    QPushButton button;
    ombrix::connectHandler(&button, &QPushButton::clicked, &receiver, &Receiver::onEvent);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(receiver.steps, (QStringList{"label written", "after the failing step"}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
  }

  // The report goes over the window whose handler failed, so the window
  // manager keeps it above that window and gives the focus back to it (the
  // end-to-end tests see that on a real X server).
  void reportBelongsToTheFailingWindow_data() {
    QTest::addColumn<bool>("failingShown");
    QTest::addColumn<bool>("otherActive");
    QTest::addColumn<QString>("owner");
    QTest::newRow("its window on screen, another one active") << true << true << "failing";
    QTest::newRow("its window on screen alone") << true << false << "failing";
    QTest::newRow("its window hidden (the tray menu's): the active window") << false << true << "other";
    QTest::newRow("its window hidden, none active: no owner") << false << false << "none";
  }
  void reportBelongsToTheFailingWindow() {
    QFETCH(bool, failingShown);
    QFETCH(bool, otherActive);
    QFETCH(QString, owner);
    FailingWindow failing;
    QWidget other;
    const QMap<QString, QWidget*> windows{{"failing", &failing}, {"other", &other}, {"none", nullptr}};
    ombrix::connectHandler(failing.button, &QPushButton::clicked, &failing, &FailingWindow::onClicked);
    if (failingShown) {
      failing.show();
      QVERIFY(QTest::qWaitForWindowExposed(&failing));
    }
    if (otherActive) {
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
    }

    // Starts non-null, so the row that expects no owner passes only if the report was shown and
    // set this to null.
    QWidget* parent = &other;
    const NextReportAnswer answer([&](QMessageBox& box) {
      parent = box.parentWidget();
      box.defaultButton()->click();
    });
    // Unlike a simulated mouse press, click() also works on a button in a hidden window and leaves
    // the active window as it is.
    failing.button->click();
    QCOMPARE(parent, windows[owner]);
  }

  // The signal's arguments are dropped, so one handler serves a click
  // (bool) and a text change (QString) alike.
  void argumentsOfTheSignalAreDropped() {
    Receiver receiver;
    QLineEdit edit;
    ombrix::connectHandler(&edit, &QLineEdit::textChanged, &receiver, &Receiver::onEvent);
    edit.setText("1");
    // One handler run without a failure adds two steps, so 2 means the text change ran it exactly
    // once.
    QCOMPARE(receiver.steps.size(), 2);
  }
};

QTEST_MAIN(TestHandler)
#include "tst_handler.moc"
