#include <optional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "errors/errorreport.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"
#include "support/pointer.h"
#include "support/reportdriver.h"
#include "widgets/gradientbutton.h"
#include "windows/trig/trigwindow.h"

namespace {

// The dialog text of the error report for a message.
QString report(const QString& message) {
  return message + "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

}  // namespace

class TestTrigWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void createdIdle();
  void menuEntriesNameTheFunction_data();
  void menuEntriesNameTheFunction();
  void onlyTheBodyOpensTheMenu();
  void okComputesTheLine();
  void lineShowsWhole_data();
  void lineShowsWhole();
  void enterComputesOnceAndSelectsTheText();
  void focusToAnotherControlComputes();
  void errorsAreReported_data();
  void errorsAreReported();

 private:
  void choose(const QString& entry);

  std::optional<CommaFormat> format_;
  // Every report, expected or not, is answered with OK and kept, so a stray
  // second report shows up here instead of blocking the test.
  std::optional<ReportCatcher> reports_;
  bool terminated_ = false;
  ombrix::TrigWindow* w_ = nullptr;
  ombrix::GradientButton* functionButton_ = nullptr;
  ombrix::GradientButton* okButton_ = nullptr;
  QLabel* functionName_ = nullptr;
  QLineEdit* angle_ = nullptr;
  QLabel* resultLine_ = nullptr;
};

void TestTrigWindow::init() {
  format_.emplace();
  reports_.emplace();
  terminated_ = false;
  ombrix::setReportTermination([this] { terminated_ = true; });

  w_ = new ombrix::TrigWindow;
  functionButton_ = w_->findChild<ombrix::GradientButton*>("functionButton");
  okButton_ = w_->findChild<ombrix::GradientButton*>("okButton");
  functionName_ = w_->findChild<QLabel*>("functionName");
  angle_ = w_->findChild<QLineEdit*>("angle");
  resultLine_ = w_->findChild<QLabel*>("resultLine");
  QVERIFY(functionButton_ && okButton_ && functionName_ && angle_ && resultLine_);
  w_->show();
  QVERIFY(QTest::qWaitForWindowActive(w_));
}

void TestTrigWindow::cleanup() {
  delete w_;
  w_ = nullptr;
  ombrix::setReportTermination({});
  reports_.reset();
  format_.reset();
}

// Picks a function like a user: the button's body, then the menu entry.
void TestTrigWindow::choose(const QString& entry) {
  pointAndClick(functionButton_, QPoint(20, functionButton_->height() / 2));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QAction* action = w_->findChild<QAction*>(entry);
  QVERIFY(action);
  pointAndClick(menu, menu->actionGeometry(action).center());
  QVERIFY(!QApplication::activePopupWidget());
}

void TestTrigWindow::createdIdle() {
  QCOMPARE(w_->objectName(), "TrigWindow");
  QVERIFY(w_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(functionName_->text(), "");
  QCOMPARE(resultLine_->text(), "");
  QCOMPARE(angle_->text(), "0");
  // The angle is the one control that takes the focus, with its text selected.
  QCOMPARE(QApplication::focusWidget(), angle_);
  QCOMPARE(angle_->selectedText(), "0");

  // No function chosen: the angle is read, then nothing happens.
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(resultLine_->text(), "");
  QCOMPARE(reports_->texts(), QStringList());
  QCOMPARE(QApplication::focusWidget(), angle_);
}

// clang-format off
void TestTrigWindow::menuEntriesNameTheFunction_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("name");
  QTest::newRow("sinus writes sin") << "sineEntry" << "sinus" << "sin";
  QTest::newRow("cos") << "cosineEntry" << "cos" << "cos";
  QTest::newRow("tg") << "tangentEntry" << "tg" << "tg";
  QTest::newRow("ctg") << "cotangentEntry" << "ctg" << "ctg";
}
// clang-format on

void TestTrigWindow::menuEntriesNameTheFunction() {
  QFETCH(QString, entry);
  QFETCH(QString, caption);
  QFETCH(QString, name);
  QCOMPARE(w_->findChild<QAction*>(entry)->text(), caption);
  choose(entry);
  QCOMPARE(functionName_->text(), name);
  // Choosing does not compute.
  QCOMPARE(resultLine_->text(), "");
}

void TestTrigWindow::onlyTheBodyOpensTheMenu() {
  const int y = functionButton_->height() / 2;
  const QPoint strip(functionButton_->width() - 8, y);
  pointAndClick(functionButton_, strip);
  QVERIFY(!QApplication::activePopupWidget());

  const QPoint body(functionButton_->width() - ombrix::GradientButton::kStripWidth - 2, y);
  pointAndClick(functionButton_, body);
  QWidget* popup = QApplication::activePopupWidget();
  QVERIFY(popup);
  QCOMPARE(popup->objectName(), "functionMenu");
  popup->close();
}

void TestTrigWindow::okComputesTheLine() {
  choose("sineEntry");
  angle_->setText("030");
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(resultLine_->text(), "sin(030) = 0,4997701026431");
  // The label sizes itself to its line.
  QCOMPARE(resultLine_->size(), resultLine_->sizeHint());

  // Another function leaves the line until the next computation.
  choose("cotangentEntry");
  QCOMPARE(resultLine_->text(), "sin(030) = 0,4997701026431");
  angle_->setText("180");
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(resultLine_->text(), "ctg(180) = -627,882397586868");
  QCOMPARE(reports_->texts(), QStringList());
}

// The line is drawn over the OK button and within the window: a line that
// fits keeps the window's font, a longer one shrinks until it fits.
// clang-format off
void TestTrigWindow::lineShowsWhole_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("shrunk");
  QTest::newRow("ctg(180) reaches the button") << "cotangentEntry" << "180" << "ctg(180) = -627,882397586868" << false;
  QTest::newRow("ctg(0,0000001) runs over the button")
      << "cotangentEntry" << "0,0000001" << "ctg(0,0000001) = 573248407,643312" << false;
  const QString zeros(90, u'0');
  QTest::newRow("an angle typed with 90 leading zeros is longer than the window")
      << "sineEntry" << zeros + "30" << "sin(" + zeros + "30) = 0,4997701026431" << true;
}
// clang-format on

void TestTrigWindow::lineShowsWhole() {
  QFETCH(QString, entry);
  QFETCH(QString, angle);
  QFETCH(QString, line);
  QFETCH(bool, shrunk);
  const QFont designed = resultLine_->font();
  choose(entry);
  angle_->setText(angle);
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(resultLine_->text(), line);
  QVERIFY2(resultLine_->width() >= resultLine_->fontMetrics().horizontalAdvance(line),
           "the label is narrower than its line");
  QVERIFY2(resultLine_->mapTo(w_, QPoint(resultLine_->width(), 0)).x() <= w_->width(),
           "the line runs past the window's edge");
  QCOMPARE(QFontInfo(resultLine_->font()).pixelSize() < QFontInfo(designed).pixelSize(), shrunk);
  const QObjectList& siblings = okButton_->parent()->children();
  QVERIFY2(siblings.indexOf(resultLine_) > siblings.indexOf(okButton_), "the line is drawn beneath the button");
}

void TestTrigWindow::enterComputesOnceAndSelectsTheText() {
  choose("tangentEntry");
  QTest::keyClicks(angle_, "45");  // replaces the selected "0"
  QTest::keyClick(angle_, Qt::Key_Return);
  QCOMPARE(resultLine_->text(), "tg(45) = 0,99920399010504");
  QCOMPARE(angle_->selectedText(), "45");
  QTest::keyClicks(angle_, "90");
  QTest::keyClick(angle_, Qt::Key_Enter);
  QCOMPARE(resultLine_->text(), "tg(90) = 1255,7655915007");

  // One Enter, one run: the report of a failed run is the only one, and the
  // focus it takes away does not run the handler again (a second report
  // under the first would end the program).
  QTest::keyClicks(angle_, "abc");
  QTest::keyClick(angle_, Qt::Key_Return);
  QCOMPARE(reports_->texts(), QStringList{report("\"abc\" is an invalid float.")});
  QVERIFY(!terminated_);
  QCOMPARE(resultLine_->text(), "tg(90) = 1255,7655915007");
  QCOMPARE(angle_->selectedText(), "abc");
}

void TestTrigWindow::focusToAnotherControlComputes() {
  // The window has no second focusable control of its own; one is added here.
  auto* other = new QLineEdit(w_->findChild<QWidget*>("background"));
  other->show();
  choose("cosineEntry");
  QCOMPARE(QApplication::focusWidget(), angle_);

  // A pop-up menu taking the focus is not the end of the editing.
  angle_->setText("abc");
  pointAndClick(functionButton_, QPoint(20, functionButton_->height() / 2));
  QVERIFY(QApplication::activePopupWidget());
  QApplication::activePopupWidget()->close();
  QCOMPARE(reports_->texts(), QStringList());

  angle_->setText("60");
  other->setFocus(Qt::TabFocusReason);
  QCOMPARE(resultLine_->text(), "cos(60) = 0,50045968900821");
}

// clang-format off
void TestTrigWindow::errorsAreReported_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("report");
  QTest::newRow("not a number, no function chosen")
      << "" << "abc" << report("\"abc\" is an invalid float.");
  QTest::newRow("beyond double") << "sineEntry" << "1e400" << report("Floating point overflow.");
  QTest::newRow("ctg of 0") << "cotangentEntry" << "0" << report("Division by zero.");
}
// clang-format on

void TestTrigWindow::errorsAreReported() {
  QFETCH(QString, entry);
  QFETCH(QString, angle);
  QFETCH(QString, report);
  // A line from before the error stays.
  choose("sineEntry");
  angle_->setText("0");
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(resultLine_->text(), "sin(0) = 0");

  if (entry.isEmpty())
    functionName_->clear();
  else
    choose(entry);
  angle_->setText(angle);
  QTest::mouseClick(okButton_, Qt::LeftButton);
  QCOMPARE(reports_->texts(), QStringList{report});
  QCOMPARE(resultLine_->text(), "sin(0) = 0");
  QVERIFY(!terminated_);
}

QTEST_MAIN(TestTrigWindow)
#include "tst_trigwindow.moc"
