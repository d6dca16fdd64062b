/*
 * Sends hand-made pointer events to a GradientButton and checks the look it takes, which of its
 * two click signals it sends, that it leaves the keyboard focus alone and what it tells assistive
 * software. Pointer keeps the last position and the held button between events, so a move after a
 * press arrives as a drag and a release can land where the pointer was left. The two table-driven
 * tests replay their rows through it; the focus and accessibility tests use QTest and QAccessible
 * directly.
 */
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/gradientbutton.h"

using ombrix::GradientButton;
using Look = GradientButton::Look;

namespace {

// The pointer as the window system delivers it to the button: enter and leave
// events, moves that carry the held buttons, presses and releases.
class Pointer {
 public:
  // The button is only borrowed and must outlive the pointer, so the tests declare it first.
  explicit Pointer(GradientButton& button) : button_(button) {}

  QPoint last() const { return last_; }

  // The buttons driven here have no parent, so a position in the button is also the position in
  // its window, and `at` serves for both.
  void enter(QPoint at) {
    last_ = at;
    QEnterEvent event(at, at, button_.mapToGlobal(at));
    QApplication::sendEvent(&button_, &event);
  }
  void leave() {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&button_, &event);
  }
  // A move names no button as its cause; held_ alone tells the button whether this is a hover or a
  // drag.
  void move(QPoint at) {
    last_ = at;
    QMouseEvent event(QEvent::MouseMove, at, button_.mapToGlobal(at), Qt::NoButton, held_, Qt::NoModifier);
    QApplication::sendEvent(&button_, &event);
  }
  void press(QPoint at) {
    last_ = at;
    held_ = Qt::LeftButton;
    QTest::mousePress(&button_, Qt::LeftButton, {}, at);
  }
  // Clearing held_ turns later moves back into plain hovers.
  void release(QPoint at) {
    last_ = at;
    held_ = Qt::NoButton;
    QTest::mouseRelease(&button_, Qt::LeftButton, {}, at);
  }

 private:
  GradientButton& button_;
  Qt::MouseButtons held_ = Qt::NoButton;
  QPoint last_;
};

}  // namespace

// QTest runs each private slot as a test; a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row.
class TestGradientButton : public QObject {
  Q_OBJECT

 private slots:
  void lookFollowsPointer_data();
  void lookFollowsPointer();
  void dropDownStrip_data();
  void dropDownStrip();
  void clickLeavesFocusWhereItWas();
  void accessibleAsPushButton();
};

// Steps and looks must be equally long, since the test reads looks[i] for each step. A misspelt
// step would send nothing and only check the look again.
void TestGradientButton::lookFollowsPointer_data() {
  QTest::addColumn<bool>("staticLook");
  // Steps: enter, leave, press, release, "drag out", "drag in" (moves with the
  // left button held); each followed by the look it must leave behind.
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QList<Look>>("looks");
  QTest::addColumn<int>("clicks");

  QTest::newRow("hover, press, release, leave")
      << false << QStringList{"enter", "press", "release", "leave"}
      << QList<Look>{Look::Hover, Look::Pressed, Look::Hover, Look::Normal} << 1;
  QTest::newRow("dragged off while pressed loses both looks, back on presses again")
      << false << QStringList{"enter", "press", "drag out", "drag in", "release"}
      << QList<Look>{Look::Hover, Look::Pressed, Look::Normal, Look::Pressed, Look::Hover} << 1;
  // The release lands where the drag ended, at x 60 on a button 36 wide.
  QTest::newRow("released off the button: no click")
      << false << QStringList{"enter", "press", "drag out", "release", "leave"}
      << QList<Look>{Look::Hover, Look::Pressed, Look::Normal, Look::Normal, Look::Normal} << 0;
  QTest::newRow("static look never changes but clicks")
      << true << QStringList{"enter", "press", "release", "leave"}
      << QList<Look>{Look::Normal, Look::Normal, Look::Normal, Look::Normal} << 1;
}

void TestGradientButton::lookFollowsPointer() {
  QFETCH(bool, staticLook);
  QFETCH(QStringList, steps);
  QFETCH(QList<Look>, looks);
  QFETCH(int, clicks);

  GradientButton button;
  button.resize(36, 36);
  button.setStaticLook(staticLook);
  QSignalSpy clicked(&button, &GradientButton::clicked);
  Pointer pointer(button);
  const QPoint inside(18, 18);
  const QPoint outside(60, 18);

  QCOMPARE(button.look(), Look::Normal);
  for (int i = 0; i < steps.size(); ++i) {
    const QString& step = steps[i];
    if (step == "enter") pointer.enter(inside);
    if (step == "leave") pointer.leave();
    if (step == "press") pointer.press(inside);
    if (step == "release") pointer.release(pointer.last());
    if (step == "drag out") pointer.move(outside);
    if (step == "drag in") pointer.move(inside);
    // Checked after each step, because a wrong look on the way could be right again by the end.
    QVERIFY2(button.look() == looks[i], qPrintable("after step " + QString::number(i) + ": " + step));
  }
  QCOMPARE(clicked.count(), clicks);
}

void TestGradientButton::dropDownStrip_data() {
  QTest::addColumn<bool>("dropDown");
  QTest::addColumn<int>("pressX");
  QTest::addColumn<int>("moveX");  // -1: no move between press and release
  QTest::addColumn<int>("releaseX");
  QTest::addColumn<int>("bodyClicks");
  QTest::addColumn<int>("stripClicks");

  // The button is 152 wide: the strip covers x 136 .. 151.
  QTest::newRow("body") << true << 40 << -1 << 40 << 1 << 0;
  // The strip takes the last 16 pixels, 152 - 16 = 136, so 135 must still count as the body.
  QTest::newRow("last pixel of the body") << true << 135 << -1 << 135 << 1 << 0;
  QTest::newRow("first pixel of the strip") << true << 136 << -1 << 136 << 0 << 1;
  QTest::newRow("last pixel of the strip") << true << 151 << -1 << 151 << 0 << 1;
  QTest::newRow("pressed on the body, moved onto the strip") << true << 40 << 145 << 145 << 0 << 1;
  QTest::newRow("pressed on the strip, moved onto the body") << true << 145 << 40 << 40 << 1 << 0;
  // Released at 20, over the body, yet the strip gets the click because the move to 145 came last.
  QTest::newRow("release point without a move: the last move decides") << true << 40 << 145 << 20 << 0 << 1;
  QTest::newRow("no strip without the drop-down option") << false << 145 << -1 << 145 << 1 << 0;
}

void TestGradientButton::dropDownStrip() {
  QFETCH(bool, dropDown);
  QFETCH(int, pressX);
  QFETCH(int, moveX);
  QFETCH(int, releaseX);
  QFETCH(int, bodyClicks);
  QFETCH(int, stripClicks);

  GradientButton button;
  button.resize(152, 32);
  button.setDropDown(dropDown);
  QSignalSpy clicked(&button, &GradientButton::clicked);
  QSignalSpy strip(&button, &GradientButton::stripClicked);
  Pointer pointer(button);
  const int y = 16;

  pointer.enter({pressX, y});
  // The last move decides which part is clicked, so rows with moveX -1 need this one to put the
  // pointer at the press point.
  pointer.move({pressX, y});
  pointer.press({pressX, y});
  if (moveX >= 0) pointer.move({moveX, y});
  pointer.release({releaseX, y});

  QCOMPARE(clicked.count(), bodyClicks);
  QCOMPARE(strip.count(), stripClicks);
  // Whichever signal was sent, the release must also end the pressed state.
  QVERIFY(!button.isDown());
}

void TestGradientButton::clickLeavesFocusWhereItWas() {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  auto* button = new GradientButton(&window);
  button->setText("OK");
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(edit);
  layout->addWidget(button);
  window.show();
  window.activateWindow();
  // A widget has the focus only while its window is active, so the check on the edit would fail
  // without this wait.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  QVERIFY(edit->hasFocus());

  QSignalSpy clicked(button, &GradientButton::clicked);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(clicked.count(), 1);
  QVERIFY(edit->hasFocus());

  // Tab order skips it as well: keys must reach the window's shortcuts.
  QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  // The edit is the only widget here that takes focus by Tab, so Tab must come back to it.
  QTest::keyClick(edit, Qt::Key_Tab);
  QVERIFY(edit->hasFocus());
}

void TestGradientButton::accessibleAsPushButton() {
  GradientButton button;
  button.setText("reset");
  // QAccessible keeps ownership of the interface; the test must not delete it.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&button);
  QVERIFY(face);
  QCOMPARE(face->role(), QAccessible::Button);
  QCOMPARE(face->text(QAccessible::Name), QString("reset"));

  // The same interface is asked again, so the name has to follow the button's text and not stay as
  // first read.
  button.setText("=");
  QCOMPARE(face->text(QAccessible::Name), QString("="));

  // A screen reader's press action is a click (an animated one, hence later).
  QSignalSpy clicked(&button, &GradientButton::clicked);
  QAccessibleActionInterface* actions = face->actionInterface();
  QVERIFY(actions);
  actions->doAction(QAccessibleActionInterface::pressAction());
  // Runs the event loop until the click arrives or the time limit passes; a plain QCOMPARE would
  // look too early.
  QTRY_COMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestGradientButton)
#include "tst_gradientbutton.moc"
