/*
 * Tests the triangle window from typed input to displayed result: perimeter and area from three
 * sides in Heron's mode, or the area from side a and the height in the other mode. Before a test,
 * init() builds and activates a new window with the focus in side a; cleanup() takes it down
 * again. The tests find controls by object name, send them keys or pointer moves, and read labels,
 * texts and enabled flags back. Where a conversion error is expected to open a report box, its
 * answer has to be prepared before the key that triggers it.
 */
#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "errors/errorreport.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"
#include "support/control.h"
#include "support/menubarlook.h"
#include "support/reportdriver.h"
#include "widgets/screenplacement.h"
#include "windows/triangle/triangleshape.h"
#include "windows/triangle/trianglewindow.h"
#include "windows/triangle/windowsurface.h"

// Drives the triangle window like a user: keys into its focused fields,
// pointer moves over its surface and clicks on its buttons.
class TestTriangleWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startsInHeronModeWithTheStoredLayout();
  void tabOrderSkipsTheDisabledHeight();
  void menuBarShowsEveryTitle_data();
  void menuBarShowsEveryTitle();
  void sizedForItsMenuBarBeforeItIsShown();

  void menuKeysOverAFocusedField_data();
  void menuKeysOverAFocusedField();
  void qHidesAndTypesNothing();
  void shiftQTypesTheLetter();
  void cyrillicLayoutKeys_data();
  void cyrillicLayoutKeys();
  void enterComputes();
  void f1ShowsTheAboutWindow();

  void computeButtonAndExitButton();
  void resultsSizeThemselves();

  void mouseMoveZeroesTheIdleFields_data();
  void mouseMoveZeroesTheIdleFields();
  void leftoverTextInAnIdleFieldFailsUntilThePointerCrosses();
  void heightFailureEmptiesTheAreaWithoutReport();
  void pasteBeyondTheFieldLimit_data();
  void pasteBeyondTheFieldLimit();

 private:
  template <typename T>
  T* child(const char* name) {
    return control<T>(*form_, name);
  }
  void type(QLineEdit* edit, const QString& text);
  void typeSides(const QString& a, const QString& b, const QString& c);

  std::unique_ptr<ombrix::TriangleWindow> form_;
  // Optional so that the format lasts exactly from init() to cleanup() and not for the life of the
  // test object.
  std::optional<CommaFormat> format_;
  // Texts of the report boxes answered during the current test, in the order they appeared; init()
  // empties it.
  QStringList reports_;
};

void TestTriangleWindow::init() {
  // The format comes before the window and outlives it, so the window never works without it.
  format_.emplace();
  // Turns an attempt to end the run into a test failure, so the remaining tests still get their
  // turn.
  ombrix::setReportTermination([] { QFAIL("the run must not end"); });
  reports_.clear();
  form_ = std::make_unique<ombrix::TriangleWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  child<QLineEdit>("sideA")->setFocus();
  // Focus may arrive only after some events have been handled, so this polls instead of checking
  // once.
  QTRY_VERIFY(child<QLineEdit>("sideA")->hasFocus());
}

void TestTriangleWindow::cleanup() {
  // Undoes init() in reverse: the window goes first, while the report hook and the number format
  // it may use are still in place.
  form_.reset();
  ombrix::setReportTermination(nullptr);
  format_.reset();
}

// Selecting the old text first makes the new text replace it: typing 7 over the initial 0 gives
// "7", not "07" or "70". An empty text types no key and so leaves the old content. The field must
// be enabled, or it cannot take the focus.
void TestTriangleWindow::type(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Leaves the focus in side c.
void TestTriangleWindow::typeSides(const QString& a, const QString& b, const QString& c) {
  type(child<QLineEdit>("sideA"), a);
  type(child<QLineEdit>("sideB"), b);
  type(child<QLineEdit>("sideC"), c);
}

void TestTriangleWindow::startsInHeronModeWithTheStoredLayout() {
  QCOMPARE(form_->objectName(), "TriangleWindow");
  QCOMPARE(form_->windowTitle(), "Ombrix Bexolan");
  QCOMPARE(form_->size(), QSize(536, 373));
  // The window's 373 pixels of height are these 353 plus 20 for the menu bar.
  QCOMPARE(form_->centralWidget()->size(), QSize(536, 353));
  QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
  for (const char* name : {"sideA", "sideB", "sideC", "height"}) {
    QCOMPARE(child<QLineEdit>(name)->text(), "0");
  }
  // Heron's formula needs the three sides and no height, so the height is the one idle field at
  // the start.
  QVERIFY(!child<QLineEdit>("height")->isEnabled());
  QVERIFY(child<QLineEdit>("sideB")->isEnabled());
  QVERIFY(child<QLineEdit>("sideC")->isEnabled());
  QCOMPARE(child<QLabel>("perimeter")->text(), "");
  QCOMPARE(child<QLabel>("area")->text(), "");
  QCOMPARE(child<QToolButton>("computeButton")->toolTip(), "Вичислити");
  QCOMPARE(child<QToolButton>("exitButton")->toolTip(), "Вихід");
  QCOMPARE(child<QToolButton>("computeButton")->cursor().shape(), Qt::PointingHandCursor);
  // The menu as stored: captions, nesting and shortcuts.
  QCOMPARE(child<QMenu>("fileMenu")->title(), "Файл");
  QCOMPARE(child<QMenu>("toolsMenu")->title(), "Інструменти");
  QCOMPARE(child<QMenu>("areaFormulaMenu")->title(), "Площа за формулою");
  QCOMPARE(child<QMenu>("helpMenu")->title(), "Довідка");
  // Comparing whole lists checks the order of the entries too, and that no other entry or
  // separator has slipped in.
  QCOMPARE(child<QMenu>("fileMenu")->actions(),
           (QList<QAction*>{child<QAction>("computeEntry"), child<QAction>("exitEntry")}));
  QCOMPARE(child<QMenu>("areaFormulaMenu")->actions(),
           (QList<QAction*>{child<QAction>("heronEntry"), child<QAction>("baseHeightEntry")}));
  QCOMPARE(child<QAction>("exitEntry")->shortcut(), QKeySequence(Qt::Key_Q));
  QCOMPARE(child<QAction>("aboutEntry")->text(), "Про програму");
}

void TestTriangleWindow::tabOrderSkipsTheDisabledHeight() {
  QWidget* focus = child<QLineEdit>("sideA");
  QStringList order;
  // Three presses go once round the ring. Coming back to side a on the third shows that neither
  // the height nor a button takes part in it.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(focus, Qt::Key_Tab);
    // The next Tab must go to the widget that now has the focus; sent to side a again, it would
    // not walk the ring.
    focus = QApplication::focusWidget();
    order << focus->objectName();
  }
  QCOMPARE(order, (QStringList{"sideB", "sideC", "sideA"}));
}

void TestTriangleWindow::menuBarShowsEveryTitle_data() { addMenuBarLooks(); }

// A desktop style may draw the bar's entries taller than the stored bar.
void TestTriangleWindow::menuBarShowsEveryTitle() {
  dressMenuBar(*form_->menuBar());
  verifyMenuBarWhole(*form_, QSize(536, 353), 20);
}

void TestTriangleWindow::sizedForItsMenuBarBeforeItIsShown() {
  // Works from the window type, because init() has already shown form_ and it can no longer stand
  // for a window before its first showing.
  verifySizedForMenuBarBeforeShown<ombrix::TriangleWindow>(QSize(536, 353), 20);
}

void TestTriangleWindow::menuKeysOverAFocusedField_data() {
  QTest::addColumn<bool>("fromHeightMode");
  QTest::addColumn<QKeyCombination>("key");
  QTest::addColumn<bool>("heightMode");

  QTest::newRow("Ctrl+2: a*h") << false << QKeyCombination(Qt::ControlModifier, Qt::Key_2) << true;
  QTest::newRow("Ctrl+1: Heron") << true << QKeyCombination(Qt::ControlModifier, Qt::Key_1) << false;
  QTest::newRow("Ctrl+2 again stays a*h") << true << QKeyCombination(Qt::ControlModifier, Qt::Key_2) << true;
  // Starts and ends in Heron's mode: the extra keypad modifier keeps the press from matching
  // Ctrl+2.
  QTest::newRow("Ctrl with keypad 2 is no shortcut")
      << false << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_2) << false;
}

// The mode keys act on the enabled flags only; the field keeps its text.
void TestTriangleWindow::menuKeysOverAFocusedField() {
  QFETCH(bool, fromHeightMode);
  QFETCH(QKeyCombination, key);
  QFETCH(bool, heightMode);
  auto* side = child<QLineEdit>("sideA");
  type(side, "7");
  // Side a is enabled in both modes, so it can receive the keys whichever mode the row starts
  // from.
  if (fromHeightMode) QTest::keyClick(side, Qt::Key_2, Qt::ControlModifier);

  QTest::keyClick(side, key.key(), key.keyboardModifiers());

  // The height and the sides b and c are always enabled the opposite way round; in height mode the
  // area needs only side a and the height.
  QCOMPARE(child<QLineEdit>("height")->isEnabled(), heightMode);
  QCOMPARE(child<QLineEdit>("sideB")->isEnabled(), !heightMode);
  QCOMPARE(child<QLineEdit>("sideC")->isEnabled(), !heightMode);
  // Also shows that the digit of the shortcut was not typed: the text is "7", not "72" or "71".
  QCOMPARE(side->text(), "7");
}

void TestTriangleWindow::qHidesAndTypesNothing() {
  auto* side = child<QLineEdit>("sideA");
  type(side, "3");
  // Q without a modifier is the exit entry's shortcut, and it wins over the focused field, which
  // would otherwise read "3q".
  QTest::keyClick(side, Qt::Key_Q);
  QVERIFY(form_->isHidden());
  QCOMPARE(side->text(), "3");
}

void TestTriangleWindow::shiftQTypesTheLetter() {
  auto* side = child<QLineEdit>("sideA");
  type(side, "3");
  QTest::keyClick(side, 'Q', Qt::ShiftModifier);
  QVERIFY(form_->isVisible());
  QCOMPARE(side->text(), "3Q");
}

// Key presses as X11 delivers them under a Ukrainian layout, once Qt's own
// shortcuts have not matched them: the key named after the Cyrillic letter,
// the X key code of the physical key. With no field focused the window itself
// gets the press.
void TestTriangleWindow::cyrillicLayoutKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("shift");
  // The native code is what identifies the physical key, since the Qt key is that of the Cyrillic
  // letter and never equals Qt::Key_Q in these rows.
  QTest::addColumn<quint32>("keycode");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("fieldFocused");
  QTest::addColumn<bool>("hides");
  QTest::addColumn<QString>("sideA");

  QTest::newRow("й on the Q key hides and types nothing") << 0x419 << false << 24u << "й" << true << true << "3";
  QTest::newRow("Shift with the Q key types Й") << 0x419 << true << 24u << "Й" << true << false << "3Й";
  // The counter-example: an unshifted Cyrillic letter from another physical key is ordinary input,
  // so the window stays and the field grows to "3х".
  QTest::newRow("х on the [ key types х") << 0x425 << false << 34u << "х" << true << false << "3х";
  QTest::newRow("й on the Q key with no field focused hides") << 0x419 << false << 24u << "й" << false << true << "3";
}

void TestTriangleWindow::cyrillicLayoutKeys() {
  QFETCH(int, key);
  QFETCH(bool, shift);
  QFETCH(quint32, keycode);
  QFETCH(QString, typed);
  QFETCH(bool, fieldFocused);
  QFETCH(bool, hides);
  QFETCH(QString, sideA);
  auto* side = child<QLineEdit>("sideA");
  type(side, "3");
  if (!fieldFocused) side->clearFocus();
  QWidget* receiver = fieldFocused ? static_cast<QWidget*>(side) : form_.get();
  const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
  // The X key code travels as the native scan code. Sending the event directly skips the shortcut
  // matching that QTest::keyClick would set off, so only the widgets' own key handling is under
  // test.
  QKeyEvent press(QEvent::KeyPress, key, modifiers, keycode, 0, 0, typed);
  QApplication::sendEvent(receiver, &press);
  QCOMPARE(form_->isHidden(), hides);
  QCOMPARE(side->text(), sideA);
}

void TestTriangleWindow::enterComputes() {
  // The perimeter is 3 + 4 + 5 = 12. With half of it, 6, Heron's formula gives the root of 6 * 3 *
  // 2 * 1 = 36, an area of 6.
  typeSides("3", "4", "5");
  QTest::keyClick(child<QLineEdit>("sideC"), Qt::Key_Return);
  QCOMPARE(child<QLabel>("perimeter")->text(), "12  cm");
  // The spacing before the unit is part of the expected text: three spaces for Heron's area, two
  // for the perimeter and for the area from the height.
  QCOMPARE(child<QLabel>("area")->text(), "6   cm²");

  type(child<QLineEdit>("sideA"), "1");
  // The keypad's Enter is a different Qt key from Return and carries the keypad modifier, so it
  // needs its own check. With side a now 1, the perimeter is 1 + 4 + 5 = 10.
  QTest::keyClick(child<QLineEdit>("sideA"), Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(child<QLabel>("perimeter")->text(), "10  cm");
}

void TestTriangleWindow::f1ShowsTheAboutWindow() {
  // The window only emits a signal for F1; showing the about window is left to whoever is
  // connected, so the spy is enough here.
  QSignalSpy about(form_.get(), &ombrix::TriangleWindow::aboutRequested);
  QTest::keyClick(child<QLineEdit>("sideA"), Qt::Key_F1);
  QCOMPARE(about.size(), 1);
  QVERIFY(form_->isVisible());
}

void TestTriangleWindow::computeButtonAndExitButton() {
  // The comma is the decimal separator for input and output alike: 3 * 2,5 = 7,5, and the area is
  // 6,25 times a quarter of the root of 3.
  typeSides("2,5", "2,5", "2,5");
  QTest::mouseClick(child<QToolButton>("computeButton"), Qt::LeftButton);
  QCOMPARE(child<QLabel>("perimeter")->text(), "7,5  cm");
  QCOMPARE(child<QLabel>("area")->text(), "2,70632938682637   cm²");
  // The buttons take no focus: typing goes on in the field.
  QVERIFY(child<QLineEdit>("sideC")->hasFocus());

  QTest::mouseClick(child<QToolButton>("exitButton"), Qt::LeftButton);
  QVERIFY(form_->isHidden());
  // Exit hides the window without clearing it, so the last result is still there when it returns.
  form_->show();
  QCOMPARE(child<QLabel>("perimeter")->text(), "7,5  cm");
}

void TestTriangleWindow::resultsSizeThemselves() {
  typeSides("1", "1", "1");
  QTest::keyClick(child<QLineEdit>("sideC"), Qt::Key_Return);
  auto* area = child<QLabel>("area");
  QCOMPARE(area->size(), area->sizeHint());
  // Three sides of 1 give an area of about 0,433. The label has to be wider than the digits alone,
  // as the unit follows them.
  QVERIFY(area->width() > area->fontMetrics().horizontalAdvance("0,43301270189222"));
}

void TestTriangleWindow::mouseMoveZeroesTheIdleFields_data() {
  QTest::addColumn<QString>("over");
  QTest::addColumn<bool>("zeroed");

  QTest::newRow("the window's surface") << "surface" << true;
  QTest::newRow("the triangle picture") << "triangleShape" << false;
  QTest::newRow("a label") << "perimeterCaption" << false;
  QTest::newRow("a field") << "sideA" << false;
  QTest::newRow("a button") << "computeButton" << false;
}

void TestTriangleWindow::mouseMoveZeroesTheIdleFields() {
  QFETCH(QString, over);
  QFETCH(bool, zeroed);
  // The order matters: sides b and c must be filled before Ctrl+2 disables them, and the height
  // can be filled only after Ctrl+2 has enabled it.
  type(child<QLineEdit>("sideB"), "4");
  type(child<QLineEdit>("sideC"), "5");
  QTest::keyClick(child<QLineEdit>("sideC"), Qt::Key_2, Qt::ControlModifier);
  type(child<QLineEdit>("height"), "6");

  auto* surface = form_->centralWidget();
  auto* target = over == "surface" ? surface : form_->findChild<QWidget*>(over);
  // A spot of the target that no other control covers.
  const QPoint spot = over == "surface"         ? QPoint(500, 330)
                      : over == "triangleShape" ? QPoint(20, 200)
                                                : QPoint(target->width() - 3, target->height() / 2);
  // Guards the test itself: childAt() returns null where no child covers the surface. If a layout
  // change put another control over the spot, this would fail instead of the move silently testing
  // the wrong target.
  QVERIFY(surface->childAt(target->mapTo(surface, spot)) == (over == "surface" ? nullptr : target));
  QTest::mouseMove(target, spot);

  // In height mode the idle fields are b and c. The height is in use, so it keeps its 6 even when
  // the pointer crosses the surface.
  QCOMPARE(child<QLineEdit>("sideB")->text(), zeroed ? "0" : "4");
  QCOMPARE(child<QLineEdit>("sideC")->text(), zeroed ? "0" : "5");
  QCOMPARE(child<QLineEdit>("height")->text(), "6");

  // Back in Heron's mode it is the height that reads 0 again.
  QTest::keyClick(child<QLineEdit>("height"), Qt::Key_1, Qt::ControlModifier);
  // Ten pixels away from the earlier surface spot, so that the pointer really moves in the row
  // that already left it there.
  QTest::mouseMove(surface, QPoint(500, 340));
  QCOMPARE(child<QLineEdit>("height")->text(), "0");
}

// Switching to height mode disables side b but leaves its "x", and computing still converts it.
// The error lasts until a pointer move over the surface sets the idle sides to 0.
void TestTriangleWindow::leftoverTextInAnIdleFieldFailsUntilThePointerCrosses() {
  type(child<QLineEdit>("sideA"), "4");
  type(child<QLineEdit>("sideB"), "x");
  QTest::keyClick(child<QLineEdit>("sideB"), Qt::Key_2, Qt::ControlModifier);
  type(child<QLineEdit>("height"), "3");
  // A marker: if it is still there afterwards, the failed computation did not touch the area
  // label.
  child<QLabel>("area")->setText("earlier");

  // Has to exist before Return is pressed, as it is what answers the box. It records the text and
  // clicks the default button so that the box closes.
  const NextReportAnswer answer([this](QMessageBox& box) {
    reports_ << box.text();
    box.defaultButton()->click();
  });
  QTest::keyClick(child<QLineEdit>("height"), Qt::Key_Return);
  QCOMPARE(reports_, QStringList{ombrix::errorReportText("\"x\" is an invalid float")});
  QCOMPARE(child<QLabel>("area")->text(), "earlier");
  // The offscreen platform does not hand the activation back by itself.
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));

  QTest::mouseMove(form_->centralWidget(), QPoint(500, 330));
  QCOMPARE(child<QLineEdit>("sideB")->text(), "0");
  QTest::keyClick(child<QLineEdit>("height"), Qt::Key_Return);
  // Side a and the height give 4 * 3 / 2 = 6. The report count below stays at 1, so this second
  // attempt raised no error.
  QCOMPARE(child<QLabel>("area")->text(), "6  cm²");
  QCOMPARE(reports_.size(), 1);
}

// Unlike bad text in an idle side, bad text in the height is handled quietly: the area becomes
// empty, the perimeter keeps its earlier text and no report box opens. No answer is prepared,
// since none should be needed.
void TestTriangleWindow::heightFailureEmptiesTheAreaWithoutReport() {
  QTest::keyClick(child<QLineEdit>("sideA"), Qt::Key_2, Qt::ControlModifier);
  type(child<QLineEdit>("sideA"), "4");
  type(child<QLineEdit>("height"), "x");
  child<QLabel>("perimeter")->setText("earlier");
  child<QLabel>("area")->setText("earlier");
  QTest::keyClick(child<QLineEdit>("height"), Qt::Key_Return);
  QCOMPARE(child<QLabel>("area")->text(), "");
  QCOMPARE(child<QLabel>("perimeter")->text(), "earlier");
  QVERIFY(!QApplication::activeModalWidget());
}

// A field keeps at most 32767 characters (a line edit's limit): a longer
// paste is cut there, and the conversion error names the text the field
// holds, exactly.
void TestTriangleWindow::pasteBeyondTheFieldLimit_data() {
  QTest::addColumn<QString>("pasted");
  QTest::addColumn<QString>("kept");
  // The phrase has 10 characters, so 10,000 copies make 100,000, of which the field keeps the
  // first 32,767.
  const QString page = QString("12,5 abc; ").repeated(10'000);
  QTest::newRow("100 kB") << page << page.left(32767);
  // One character outside the basic plane, stored by QString as two UTF-16 units. After 32,766
  // letters only its first unit fits below the limit, which is why the kept text ends in
  // emoji.front().
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  QTest::newRow("a character in two halves at the limit")
      << QString(32766, u'a') + emoji + "b" << QString(32766, u'a') + emoji.front();
}

void TestTriangleWindow::pasteBeyondTheFieldLimit() {
  QFETCH(QString, pasted);
  QFETCH(QString, kept);
  auto* a = child<QLineEdit>("sideA");
  QApplication::clipboard()->setText(pasted);
  a->setFocus();
  // The pasted text must replace the initial 0; left in place, that 0 would use up one of the
  // 32,767 places.
  a->selectAll();
  QTest::keySequence(a, QKeySequence::Paste);
  // Comparing the sizes first gives a short, readable failure; the plain equality check after it
  // does not print the long texts.
  QCOMPARE(a->text().size(), kept.size());
  QVERIFY(a->text() == kept);

  const NextReportAnswer answer([this](QMessageBox& box) {
    reports_ << box.text();
    box.defaultButton()->click();
  });
  QTest::keyClick(a, Qt::Key_Return);
  QCOMPARE(reports_.size(), 1);
  // The name must match the data row's tag exactly for the expectation to apply. It covers only
  // the next check, and Continue lets the test run on after it.
  QEXPECT_FAIL("a character in two halves at the limit",
               "the line edit cuts between the two halves of a character; the lone half has no "
               "UTF-8 form and reaches the report as \"?\"",
               Continue);
  QVERIFY(reports_.front() == ombrix::errorReportText("\"" + kept + "\" is an invalid float"));
}

QTEST_MAIN(TestTriangleWindow)
#include "tst_trianglewindow.moc"
