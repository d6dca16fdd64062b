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
#include "support/reportdriver.h"
#include "widgets/gradientbutton.h"
#include "windows/quadratic/quadraticwindow.h"
#include "windows/quadratic/spinfield.h"

namespace {

constexpr const char* kResults[] = {"x1", "x2", "d", "x1v", "x2v", "dv"};

}  // namespace

// Drives the quadratic window like a user: signs from the pop-up menus,
// numbers typed or stepped into the spin fields, the solve button clicked.
class QuadraticWindowTest : public QObject {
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
    return Control<T>(*form_, name);
  }
  void chooseSign(const char* button, const QString& sign);
  void typeInto(const char* spin, const QString& text);
  QString shownResults();
  void clickArrow(ombrix::SpinField* spin, QStyle::SubControl arrow);

  std::unique_ptr<ombrix::QuadraticWindow> form_;
  std::optional<CommaFormat> format_;
  QStringList reports_;
};

void QuadraticWindowTest::init() {
  format_.emplace();
  ombrix::SetReportTermination([] { QFAIL("the run must not end"); });
  reports_.clear();
  form_ = std::make_unique<ombrix::QuadraticWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void QuadraticWindowTest::cleanup() {
  form_.reset();
  ombrix::SetReportTermination(nullptr);
  format_.reset();
}

// Picks "+(плюс)" or "-(Мінус)" from the button's pop-up menu; "" leaves the
// sign as it is.
void QuadraticWindowTest::chooseSign(const char* button, const QString& sign) {
  if (sign.isEmpty()) return;
  QTest::mouseClick(child<ombrix::GradientButton>(button), Qt::LeftButton);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QAction* entry = menu->actions().at(sign == "+" ? 0 : 2);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
  QTRY_VERIFY(!menu->isVisible());
}

void QuadraticWindowTest::typeInto(const char* spin, const QString& text) {
  auto* field = child<ombrix::SpinField>(spin);
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClicks(field, text);
}

QString QuadraticWindowTest::shownResults() {
  QStringList shown;
  for (const char* name : kResults) {
    if (child<QLabel>(name)->isVisible()) shown << name;
  }
  return shown.join(' ');
}

void QuadraticWindowTest::clickArrow(ombrix::SpinField* spin, QStyle::SubControl arrow) {
  QStyleOptionSpinBox option;
  option.initFrom(spin);
  option.subControls = QStyle::SC_All;
  option.frame = spin->hasFrame();
  option.buttonSymbols = spin->buttonSymbols();
  const QRect area = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin);
  QTest::mouseClick(spin, Qt::LeftButton, {}, area.center());
}

void QuadraticWindowTest::createdWithResultsHidden() {
  QCOMPARE(form_->objectName(), "QuadraticWindow");
  QCOMPARE(form_->size(), QSize(480, 235));
  QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(shownResults(), "");
  for (const char* sign : {"z0", "Z1", "z2"}) {
    QCOMPARE(child<ombrix::GradientButton>(sign)->text(), "");
    QVERIFY(child<ombrix::GradientButton>(sign)->isVisible());
    QVERIFY(child<ombrix::GradientButton>(sign)->toolTip().isEmpty());  // kept, not displayed
  }
  QCOMPARE(child<ombrix::GradientButton>("z0")->statusTip(), "знак а");
  QCOMPARE(child<ombrix::GradientButton>("Z1")->statusTip(), "знак b");
  QCOMPARE(child<ombrix::GradientButton>("z2")->statusTip(), "знак c");
  for (const char* spin : {"k1", "k2", "k3"}) QCOMPARE(child<ombrix::SpinField>(spin)->text(), "0");
  QCOMPARE(child<ombrix::SpinField>("k1")->toolTip(), "1 коефецієнт квадратного рівняння(а)");
  QCOMPARE(child<ombrix::SpinField>("k3")->toolTip(), "3 коефецієнт квадратного рівняння(с)");
  QCOMPARE(child<ombrix::GradientButton>("BGRAButton1")->text(), "Визначити X1, X2 i D");
  QVERIFY(child<QLabel>("BGRALabelFX2")->y() < child<QLabel>("BGRALabelFX1")->y());
}

void QuadraticWindowTest::signMenus_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QStringList>("entries");

  QTest::newRow("z0") << "z0" << "PopupMenu0" << QStringList{"plus0", "MenuItem4", "minus0"};
  QTest::newRow("Z1") << "Z1" << "PopupMenu1" << QStringList{"plus1", "MenuItem2", "minus1"};
  QTest::newRow("z2") << "z2" << "PopupMenu2" << QStringList{"plus2", "MenuItem3", "minus2"};
}

void QuadraticWindowTest::signMenus() {
  QFETCH(QString, button);
  QFETCH(QString, menu);
  QFETCH(QStringList, entries);
  auto* sign = child<ombrix::GradientButton>(button.toLatin1());
  auto* popup = child<QMenu>(menu.toLatin1());

  QStringList names, captions;
  for (QAction* entry : popup->actions()) {
    names << entry->objectName();
    captions << (entry->isSeparator() ? "separator" : entry->text());
  }
  QCOMPARE(names, entries);
  QCOMPARE(captions, (QStringList{"+(плюс)", "separator", "-(Мінус)"}));

  const QPoint click(5, 7);
  QCursor::setPos(sign->mapToGlobal(click));
  QTest::mouseClick(sign, Qt::LeftButton, {}, click);
  QTRY_VERIFY(popup->isVisible());
  QCOMPARE(popup->pos(), sign->mapToGlobal(click));  // opened where the pointer is
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(popup->actions()[2]).center());
  QTRY_VERIFY(!popup->isVisible());
  QCOMPARE(sign->text(), "-");

  chooseSign(button.toLatin1(), "+");
  QCOMPARE(sign->text(), "+");
}

void QuadraticWindowTest::solve_data() {
  QTest::addColumn<bool>("afterTwoRoots");
  QTest::addColumn<QStringList>("coefficients");  // sign, text for a, b, c
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QStringList>("values");  // dv, x1v, x2v
  QTest::addColumn<QString>("error");

  QTest::newRow("two roots") << false << QStringList{"", "1", "-", "3", "", "2"}
                             << "x1 x2 d x1v x2v dv" << QStringList{"1", "2", "1"} << "";
  QTest::newRow("no roots after two roots: X2 = stays")
      << true << QStringList{"", "1", "", "0", "", "1"} << "x1 x2 d x1v x2v dv"
      << QStringList{"-4", "Рівняння коренів немає", ""} << "";
  QTest::newRow("double root") << false << QStringList{"", "1", "", "2", "", "1"}
                               << "x1 d x1v dv" << QStringList{"0", "-1", ""} << "";
  QTest::newRow("start state: D written, then 0 / 0")
      << false << QStringList{"", "0", "", "0", "", "0"} << "x1 d x1v dv"
      << QStringList{"0", "x1v", ""} << "Invalid floating point operation";
  QTest::newRow("a = 0 and b < 0") << false << QStringList{"", "0", "-", "2", "", "5"}
                                   << "x1 x2 d x1v dv" << QStringList{"4", "x1v", "BGRALabel1"}
                                   << "Division by zero";
  QTest::newRow("typed minus after the sign minus: only x1 and d shown")
      << false << QStringList{"-", "-5", "", "1", "", "1"} << "x1 d"
      << QStringList{"BGRALabel1", "x1v", "BGRALabel1"} << "\"--5\" is an invalid float";
  QTest::newRow("empty spin text after two roots changes nothing")
      << true << QStringList{"", "", "", "1", "", "1"} << "x1 x2 d x1v x2v dv"
      << QStringList{"1", "2", "1"} << "\"\" is an invalid float";
  QTest::newRow("typed minus in front of 5") << false << QStringList{"", "-5", "", "0", "", "5"}
                                             << "x1 x2 d x1v x2v dv"
                                             << QStringList{"100", "-1", "1"} << "";
}

void QuadraticWindowTest::solve() {
  QFETCH(bool, afterTwoRoots);
  QFETCH(QStringList, coefficients);
  QFETCH(QString, shown);
  QFETCH(QStringList, values);
  QFETCH(QString, error);
  auto* solveButton = child<ombrix::GradientButton>("BGRAButton1");

  if (afterTwoRoots) {
    chooseSign("Z1", "-");
    typeInto("k1", "1");
    typeInto("k2", "3");
    typeInto("k3", "2");
    QTest::mouseClick(solveButton, Qt::LeftButton);
    QCOMPARE(shownResults(), "x1 x2 d x1v x2v dv");
    chooseSign("Z1", "+");
  }
  chooseSign("z0", coefficients[0]);
  typeInto("k1", coefficients[1]);
  chooseSign("Z1", coefficients[2]);
  typeInto("k2", coefficients[3]);
  chooseSign("z2", coefficients[4]);
  typeInto("k3", coefficients[5]);

  const NextReportAnswer answer([this](QMessageBox& box) {
    reports_ << box.text();
    box.defaultButton()->click();
  });
  QTest::mouseClick(solveButton, Qt::LeftButton);

  QCOMPARE(reports_, error.isEmpty() ? QStringList{} : QStringList{ombrix::ErrorReportText(error)});
  QCOMPARE(shownResults(), shown);
  QCOMPARE((QStringList{child<QLabel>("dv")->text(), child<QLabel>("x1v")->text(),
                        child<QLabel>("x2v")->text()}),
           values);
}

void QuadraticWindowTest::spinFieldTyping_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("text");

  QTest::newRow("digits") << "57" << "57";
  QTest::newRow("minus in front") << "-5" << "-5";
  QTest::newRow("plus in front") << "+5" << "+5";
  QTest::newRow("signs after digits are kept as typed") << "5+-" << "5+-";
  QTest::newRow("beyond the range is kept as typed") << "250" << "250";
  QTest::newRow("comma refused") << "1,5" << "15";
  QTest::newRow("point refused") << "1.5" << "15";
  QTest::newRow("letters and blanks refused") << "a 7e" << "7";
}

void QuadraticWindowTest::spinFieldTyping() {
  QFETCH(QString, typed);
  QFETCH(QString, text);
  typeInto("k2", typed);
  QCOMPARE(child<ombrix::SpinField>("k2")->text(), text);
}

void QuadraticWindowTest::spinFieldKeepsTypedTextOnFocusOut() {
  typeInto("k1", "-5");
  QTest::keyClick(child<ombrix::SpinField>("k1"), Qt::Key_Return);
  QTest::keyClick(child<ombrix::SpinField>("k1"), Qt::Key_Tab);
  QTRY_VERIFY(child<ombrix::SpinField>("k2")->hasFocus());
  QCOMPARE(child<ombrix::SpinField>("k1")->text(), "-5");
}

void QuadraticWindowTest::arrowsStopAtTheEnds_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("up");
  QTest::addColumn<QString>("text");

  QTest::newRow("down from 0 stays 0") << "0" << false << "0";
  QTest::newRow("up from 100 stays 100") << "100" << true << "100";
  QTest::newRow("up from 99") << "99" << true << "100";
  QTest::newRow("down from 1") << "1" << false << "0";
  QTest::newRow("up from 7") << "7" << true << "8";
  QTest::newRow("up from a typed -5 enters the range") << "-5" << true << "1";
  QTest::newRow("down from a typed 250 enters the range") << "250" << false << "99";
  QTest::newRow("up from an empty text") << "" << true << "1";
  // A typed number outside the range is brought into it, then stepped.
  QTest::newRow("up from a typed 150 stops at 100") << "150" << true << "100";
  QTest::newRow("up from a typed 99999999999 stops at 100") << "99999999999" << true << "100";
  QTest::newRow("down from a typed 99999999999 enters the range") << "99999999999" << false << "99";
  QTest::newRow("down from a typed -5 stops at 0") << "-5" << false << "0";
  QTest::newRow("down from a typed -99999999999 stops at 0") << "-99999999999" << false << "0";
}

void QuadraticWindowTest::arrowsStopAtTheEnds() {
  QFETCH(QString, typed);
  QFETCH(bool, up);
  QFETCH(QString, text);
  auto* spin = child<ombrix::SpinField>("k3");
  typeInto("k3", typed);
  clickArrow(spin, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
  QCOMPARE(spin->text(), text);
}

// The keys step as the arrows do, by one: Page Up and Page Down too, which
// step by ten in Qt's own spin boxes.
void QuadraticWindowTest::keysStepByOne_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("text");
  QTest::newRow("Up") << "50" << int(Qt::Key_Up) << "51";
  QTest::newRow("Down") << "50" << int(Qt::Key_Down) << "49";
  QTest::newRow("Page Up") << "50" << int(Qt::Key_PageUp) << "51";
  QTest::newRow("Page Down") << "50" << int(Qt::Key_PageDown) << "49";
  QTest::newRow("Page Up at 100") << "100" << int(Qt::Key_PageUp) << "100";
  QTest::newRow("Page Down at 0") << "0" << int(Qt::Key_PageDown) << "0";
  QTest::newRow("Page Up from a typed 150") << "150" << int(Qt::Key_PageUp) << "100";
}

void QuadraticWindowTest::keysStepByOne() {
  QFETCH(QString, typed);
  QFETCH(int, key);
  QFETCH(QString, text);
  auto* spin = child<ombrix::SpinField>("k2");
  typeInto("k2", typed);
  QTest::keyClick(spin, Qt::Key(key));
  QCOMPARE(spin->text(), text);
}

QTEST_MAIN(QuadraticWindowTest)
#include "tst_quadraticwindow.moc"
