/*
 * Works the quadratic equation window by pointer and keyboard: signs picked from pop-up menus,
 * coefficients typed or stepped in spin fields, then a click on the solve button. The tests
 * compare which result labels are visible, what they hold and which error was reported, and they
 * pin down what the spin fields accept and how they step. init() builds and shows a new window for
 * each row, so a row that needs earlier results first solves an equation with two roots. Reports
 * are answered by a handler installed just before the click.
 */
#include <optional>

#include <QAbstractSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "errors/errorreport.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"
#include "support/control.h"
#include "support/pointer.h"
#include "support/reportdriver.h"
#include "widgets/gradientbutton.h"
#include "windows/quadratic/quadraticwindow.h"
#include "windows/quadratic/spinfield.h"

namespace {

// shownResults() walks this list in order, so the strings it is compared with must name the labels
// in the same order. kAllResults is this list joined by blanks; change both together.
constexpr const char* kResults[] = {"root1Caption", "root2Caption", "discriminantCaption",
                                    "root1",        "root2",        "discriminant"};
constexpr char kAllResults[] = "root1Caption root2Caption discriminantCaption root1 root2 discriminant";

}  // namespace

// Drives the quadratic window like a user: signs from the pop-up menus,
// numbers typed or stepped into the spin fields, the solve button clicked.
class TestQuadraticWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void createdWithResultsHidden();
  void signMenus_data();
  void signMenus();
  void solve_data();
  void solve();
  void spinFieldTyping_data();
  void spinFieldTyping();
  void spinFieldKeepsTypedTextOnFocusOut();
  void arrowsStopAtTheEnds_data();
  void arrowsStopAtTheEnds();
  void keysStepByOne_data();
  void keysStepByOne();

 private:
  template <typename T>
  T* child(const char* name) {
    return control<T>(*form_, name);
  }
  void chooseSign(const char* button, const QString& sign);
  void typeInto(const char* spin, const QString& text);
  QString shownResults();
  void clickArrow(ombrix::SpinField* spin, QStyle::SubControl arrow);

  std::unique_ptr<ombrix::QuadraticWindow> form_;
  std::optional<CommaFormat> format_;
  QStringList reports_;
};

void TestQuadraticWindow::init() {
  format_.emplace();
  // No test here expects the program to be ended from a report, so a call to this handler fails
  // the run. cleanup() takes it out again.
  ombrix::setReportTermination([] { QFAIL("the run must not end"); });
  reports_.clear();
  form_ = std::make_unique<ombrix::QuadraticWindow>();
  form_->show();
  // Focus changes and pop-up menus need an active window.
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void TestQuadraticWindow::cleanup() {
  form_.reset();
  ombrix::setReportTermination(nullptr);
  format_.reset();
}

// Picks "+(плюс)" or "-(Мінус)" from the button's pop-up menu; "" leaves the
// sign as it is.
void TestQuadraticWindow::chooseSign(const char* button, const QString& sign) {
  if (sign.isEmpty()) return;
  pointAndClick(child<ombrix::GradientButton>(button));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  // The menu holds plus, a separator and minus, so minus has index 2 and not 1.
  QAction* entry = menu->actions().at(sign == "+" ? 0 : 2);
  pointAndClick(menu, menu->actionGeometry(entry).center());
  // The menu must be gone before the next step, or it would catch the following clicks.
  QTRY_VERIFY(!menu->isVisible());
}

void TestQuadraticWindow::typeInto(const char* spin, const QString& text) {
  auto* field = child<ombrix::SpinField>(spin);
  // Clears the field and types key by key, so the text passes through the field's own input
  // filter, which setting it directly could bypass. An empty text leaves the field empty.
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

QString TestQuadraticWindow::shownResults() {
  QStringList shown;
  for (const char* name : kResults) {
    // isVisible() is true only while the window is shown too, so this is usable only after init()
    // has shown the form.
    if (child<QLabel>(name)->isVisible()) shown << name;
  }
  return shown.join(' ');
}

void TestQuadraticWindow::clickArrow(ombrix::SpinField* spin, QStyle::SubControl arrow) {
  // The arrows are no widgets of their own, so the style is asked where it draws them. The option
  // has to carry the field's real frame and button symbols, or the computed area could miss the
  // arrow.
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_All;
  option.frame = spin->hasFrame();
  option.buttonSymbols = spin->buttonSymbols();
  const QRect area = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
  QTest::mouseClick(spin, Qt::LeftButton, {}, area.center());
}

void TestQuadraticWindow::createdWithResultsHidden() {
  QCOMPARE(form_->objectName(), "QuadraticWindow");
  QCOMPARE(form_->size(), QSize(480, 235));
  QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(shownResults(), "");
  for (const char* sign : {"signA", "signB", "signC"}) {
    QCOMPARE(child<ombrix::GradientButton>(sign)->text(), "");
    QVERIFY(child<ombrix::GradientButton>(sign)->isVisible());
    QVERIFY(child<ombrix::GradientButton>(sign)->toolTip().isEmpty());  // kept, not displayed
  }
  QCOMPARE(child<ombrix::GradientButton>("signA")->statusTip(), "знак а");
  QCOMPARE(child<ombrix::GradientButton>("signB")->statusTip(), "знак b");
  QCOMPARE(child<ombrix::GradientButton>("signC")->statusTip(), "знак c");
  for (const char* spin : {"coefficientA", "coefficientB", "coefficientC"})
    QCOMPARE(child<ombrix::SpinField>(spin)->text(), "0");
  QCOMPARE(child<ombrix::SpinField>("coefficientA")->toolTip(), "1 коефецієнт квадратного рівняння(а)");
  QCOMPARE(child<ombrix::SpinField>("coefficientC")->toolTip(), "3 коефецієнт квадратного рівняння(с)");
  QCOMPARE(child<ombrix::GradientButton>("solveButton")->text(), "Визначити X1, X2 i D");
  // The exponent sits higher than its X: y grows downwards.
  QVERIFY(child<QLabel>("squareExponent")->y() < child<QLabel>("squareX")->y());
}

// clang-format off
void TestQuadraticWindow::signMenus_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QStringList>("entries");

  QTest::newRow("signA") << "signA" << "signMenuA" << QStringList{"plusA", "separatorA", "minusA"};
  QTest::newRow("signB") << "signB" << "signMenuB" << QStringList{"plusB", "separatorB", "minusB"};
  QTest::newRow("signC") << "signC" << "signMenuC" << QStringList{"plusC", "separatorC", "minusC"};
}
// clang-format on

void TestQuadraticWindow::signMenus() {
  QFETCH(QString, button);
  QFETCH(QString, menu);
  QFETCH(QStringList, entries);
  // The column holds a QString, while child() takes a const char*. The temporary byte array lives
  // until the end of the call, which is long enough for the lookup.
  auto* sign = child<ombrix::GradientButton>(button.toLatin1());
  auto* popup = child<QMenu>(menu.toLatin1());

  QStringList names, captions;
  for (QAction* entry : popup->actions()) {
    names << entry->objectName();
    captions << (entry->isSeparator() ? "separator" : entry->text());
  }
  QCOMPARE(names, entries);
  QCOMPARE(captions, (QStringList{"+(плюс)", "separator", "-(Мінус)"}));

  // A point off the centre, so that opening at the pointer can be told apart from opening at the
  // middle or a corner of the button.
  const QPoint click(5, 7);
  pointAndClick(sign, click);
  QTRY_VERIFY(popup->isVisible());
  QCOMPARE(popup->pos(), sign->mapToGlobal(click));  // opened where the pointer is
  pointAndClick(popup, popup->actionGeometry(popup->actions()[2]).center());
  QTRY_VERIFY(!popup->isVisible());
  QCOMPARE(sign->text(), "-");

  // Picks the other sign with one already set, which shows that the choice replaces the text and
  // doesn't add to it.
  chooseSign(button.toLatin1(), "+");
  QCOMPARE(sign->text(), "+");
}

void TestQuadraticWindow::solve_data() {
  // When true, solve() first solves an equation with two roots, so the row starts with all results
  // shown and filled.
  QTest::addColumn<bool>("afterTwoRoots");
  QTest::addColumn<QStringList>("coefficients");  // sign, text for a, b, c
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QStringList>("values");  // discriminant, root1, root2
  QTest::addColumn<QString>("error");

  // Which result controls show.
  const QString all = kAllResults;
  // The sets of labels a solve can leave visible. Each lists its names in the order of kResults.
  const QString oneRoot = "root1Caption discriminantCaption root1 discriminant";
  const QString allButRoot2 = "root1Caption root2Caption discriminantCaption root1 discriminant";
  const QString firstCaptions = "root1Caption discriminantCaption";

  // a = 1, b = -3, c = 2: D = 9 - 8 = 1, so the roots are (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1.
  QTest::newRow("two roots") << false << QStringList{"", "1", "-", "3", "", "2"} << all << QStringList{"1", "2", "1"}
                             << "";
  // D = 0 - 4 = -4. The second root's text is emptied, but its labels stay visible from the solve
  // before.
  QTest::newRow("no roots after two roots: X2 = stays")
      << true << QStringList{"", "1", "", "0", "", "1"} << all << QStringList{"-4", "Рівняння коренів немає", ""} << "";
  // D = 4 - 4 = 0 and the root is -2 / 2 = -1. From the start state the second root's labels have
  // never been shown.
  QTest::newRow("double root") << false << QStringList{"", "1", "", "2", "", "1"} << oneRoot
                               << QStringList{"0", "-1", ""} << "";
  // D = 0 is written and the second root emptied before the division 0 / 0 fails, so the first
  // root keeps the "x1v" it was created with.
  QTest::newRow("start state: D written, then 0 / 0")
      << false << QStringList{"", "0", "", "0", "", "0"} << oneRoot << QStringList{"0", "x1v", ""}
      << "Invalid floating point operation";
  // D = 4 - 0 = 4 leads to the two-root case, where (2 + 2) / 0 fails. Neither root has been
  // written by then, and the second root's label is still hidden.
  QTest::newRow("a = 0 and b < 0") << false << QStringList{"", "0", "-", "2", "", "5"} << allButRoot2
                                   << QStringList{"4", "x1v", "BGRALabel1"} << "Division by zero";
  // The sign is put in front of the typed text, giving "--5". This fails before D is computed, so
  // no value label changes.
  QTest::newRow("typed minus after the sign minus: only X1 = and D = shown")
      << false << QStringList{"-", "-5", "", "1", "", "1"} << firstCaptions
      << QStringList{"BGRALabel1", "x1v", "BGRALabel1"} << "\"--5\" is an invalid float";
  // Reading the empty coefficient fails first, so the earlier values 1, 2 and 1 are all still
  // there.
  QTest::newRow("empty spin text after two roots changes nothing")
      << true << QStringList{"", "", "", "1", "", "1"} << all << QStringList{"1", "2", "1"}
      << "\"\" is an invalid float";
  // D = 0 - 4 * (-5) * 5 = 100, and the divisor is -10: the first root is 10 / -10 = -1 and the
  // second -10 / -10 = 1. With a negative a, the first root is the smaller.
  QTest::newRow("typed minus in front of 5")
      << false << QStringList{"", "-5", "", "0", "", "5"} << all << QStringList{"100", "-1", "1"} << "";
}

void TestQuadraticWindow::solve() {
  QFETCH(bool, afterTwoRoots);
  QFETCH(QStringList, coefficients);
  QFETCH(QString, shown);
  QFETCH(QStringList, values);
  QFETCH(QString, error);
  auto* solveButton = child<ombrix::GradientButton>("solveButton");

  // Solves a = 1, b = -3, c = 2 beforehand and makes sure that everything is visible.
  if (afterTwoRoots) {
    chooseSign("signB", "-");
    typeInto("coefficientA", "1");
    typeInto("coefficientB", "3");
    typeInto("coefficientC", "2");
    QTest::mouseClick(solveButton, Qt::LeftButton);
    QCOMPARE(shownResults(), kAllResults);
    // The menu offers no way back to an empty sign, so plus is the neutral choice for a row that
    // leaves b's sign alone.
    chooseSign("signB", "+");
  }
  // The list holds pairs: even places are signs, where "" means untouched, and odd places are the
  // texts to type.
  chooseSign("signA", coefficients[0]);
  typeInto("coefficientA", coefficients[1]);
  chooseSign("signB", coefficients[2]);
  typeInto("coefficientB", coefficients[3]);
  chooseSign("signC", coefficients[4]);
  typeInto("coefficientC", coefficients[5]);

  // Has to be in place before the click, because the report comes up while the click is being
  // handled. It records the text and then presses the default button.
  const NextReportAnswer answer([this](QMessageBox& box) {
    reports_ << box.text();
    box.defaultButton()->click();
  });
  QTest::mouseClick(solveButton, Qt::LeftButton);

  // A row with an empty error expects no report at all, so an unexpected one fails here too.
  QCOMPARE(reports_, error.isEmpty() ? QStringList{} : QStringList{ombrix::errorReportText(error)});
  QCOMPARE(shownResults(), shown);
  QCOMPARE((QStringList{child<QLabel>("discriminant")->text(), child<QLabel>("root1")->text(),
                        child<QLabel>("root2")->text()}),
           values);
}

// clang-format off
void TestQuadraticWindow::spinFieldTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");

  QTest::newRow("digits") << "57" << "57";
  QTest::newRow("minus in front") << "-5" << "-5";
  QTest::newRow("plus in front") << "+5" << "+5";
  // Signs are accepted at any place, so the field can hold text that is no number.
  QTest::newRow("signs after digits are kept as typed") << "5+-" << "5+-";
  // The range of 0 to 100 is not enforced while typing; it takes effect on stepping.
  QTest::newRow("beyond the range is kept as typed") << "250" << "250";
  // Only the refused character is dropped and typing goes on, so "1,5" ends as 15.
  QTest::newRow("comma refused") << "1,5" << "15";
  QTest::newRow("point refused") << "1.5" << "15";
  QTest::newRow("letters and blanks refused") << "a 7e" << "7";
}
// clang-format on

void TestQuadraticWindow::spinFieldTyping() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  typeInto("coefficientB", typed);
  QCOMPARE(child<ombrix::SpinField>("coefficientB")->text(), text);
}

void TestQuadraticWindow::spinFieldKeepsTypedTextOnFocusOut() {
  typeInto("coefficientA", "-5");
  // Return and leaving the field are the moments when a stock spin box corrects its text. Here -5,
  // which is below the range, must survive both.
  QTest::keyClick(child<ombrix::SpinField>("coefficientA"), Qt::Key_Return);
  QTest::keyClick(child<ombrix::SpinField>("coefficientA"), Qt::Key_Tab);
  // Waits for the focus to arrive, which proves that the field really was left before its text is
  // compared.
  QTRY_VERIFY(child<ombrix::SpinField>("coefficientB")->hasFocus());
  QCOMPARE(child<ombrix::SpinField>("coefficientA")->text(), "-5");
}

void TestQuadraticWindow::arrowsStopAtTheEnds_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QString>("text");

  QTest::newRow("down from 0 stays 0") << "0" << false << "0";
  QTest::newRow("up from 100 stays 100") << "100" << true << "100";
  QTest::newRow("up from 99") << "99" << true << "100";
  QTest::newRow("down from 1") << "1" << false << "0";
  QTest::newRow("up from 7") << "7" << true << "8";
  // -5 is first raised to 0 and then stepped to 1; a plain step would give -4.
  QTest::newRow("up from a typed -5 enters the range") << "-5" << true << "1";
  // 250 is lowered to 100 and then stepped to 99.
  QTest::newRow("down from a typed 250 enters the range") << "250" << false << "99";
  // Empty text counts as 0 when stepping.
  QTest::newRow("up from an empty text") << "" << true << "1";
  // A typed number outside the range is brought into it, then stepped.
  QTest::newRow("up from a typed 150 stops at 100") << "150" << true << "100";
  // This number doesn't fit a 32-bit int, yet it must be held at the upper end and not wrap round
  // or count as 0.
  QTest::newRow("up from a typed 99999999999 stops at 100") << "99999999999" << true << "100";
  QTest::newRow("down from a typed 99999999999 enters the range") << "99999999999" << false << "99";
  QTest::newRow("down from a typed -5 stops at 0") << "-5" << false << "0";
  // The same at the lower end: held at 0, where the step down has no effect.
  QTest::newRow("down from a typed -99999999999 stops at 0") << "-99999999999" << false << "0";
}

void TestQuadraticWindow::arrowsStopAtTheEnds() {
  QFETCH(QString, typed);
  QFETCH(bool, up);
  QFETCH(QString, text);
  auto* spin = child<ombrix::SpinField>("coefficientC");
  typeInto("coefficientC", typed);
  clickArrow(spin, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
  QCOMPARE(spin->text(), text);
}

// The keys step as the arrows do, by one: Page Up and Page Down too, which
// step by ten in Qt's own spin boxes.
void TestQuadraticWindow::keysStepByOne_data() {
  QTest::addColumn<QString>("typed");
  // Stored as int, so the rows convert the key and keysStepByOne() converts it back.
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("text");
  QTest::newRow("Up") << "50" << int(Qt::Key_Up) << "51";
  QTest::newRow("Down") << "50" << int(Qt::Key_Down) << "49";
  QTest::newRow("Page Up") << "50" << int(Qt::Key_PageUp) << "51";
  QTest::newRow("Page Down") << "50" << int(Qt::Key_PageDown) << "49";
  QTest::newRow("Page Up at 100") << "100" << int(Qt::Key_PageUp) << "100";
  QTest::newRow("Page Down at 0") << "0" << int(Qt::Key_PageDown) << "0";
  // Brought down to 100 first, where the step up has nowhere to go, as with the arrow.
  QTest::newRow("Page Up from a typed 150") << "150" << int(Qt::Key_PageUp) << "100";
}

void TestQuadraticWindow::keysStepByOne() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, text);
  auto* spin = child<ombrix::SpinField>("coefficientB");
  typeInto("coefficientB", typed);
  // typeInto() has left the focus in this field, so the key goes where a user's would.
  QTest::keyClick(spin, Qt::Key(key));
  QCOMPARE(spin->text(), text);
}

QTEST_MAIN(TestQuadraticWindow)
#include "tst_quadraticwindow.moc"
