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
#include "support/reportdriver.h"
#include "widgets/gradientbutton.h"
#include "windows/trig/trigwindow.h"

namespace {

// The dialog text of the error report for a message.
QString Report(const QString& message) {
  return message + "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

}  // namespace

class TrigWindowTest : public QObject {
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
  void Choose(const QString& entry);

  std::optional<CommaFormat> format_;
  // Every report, expected or not, is answered with OK and kept, so a stray
  // second report shows up here instead of blocking the test.
  std::optional<ReportCatcher> reports_;
  bool terminated_ = false;
  ombrix::TrigWindow* w_ = nullptr;
  ombrix::GradientButton* button_ = nullptr;
  ombrix::GradientButton* ok_ = nullptr;
  QLabel* tf_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QLabel* line_ = nullptr;
};

void TrigWindowTest::init() {
  format_.emplace();
  reports_.emplace();
  terminated_ = false;
  ombrix::SetReportTermination([this] { terminated_ = true; });

  w_ = new ombrix::TrigWindow;
  button_ = w_->findChild<ombrix::GradientButton*>("BGRAButton2");
  ok_ = w_->findChild<ombrix::GradientButton*>("asd");
  tf_ = w_->findChild<QLabel*>("tf");
  edit_ = w_->findChild<QLineEdit*>("Edit1");
  line_ = w_->findChild<QLabel*>("Label1");
  QVERIFY(button_ && ok_ && tf_ && edit_ && line_);
  w_->show();
  QVERIFY(QTest::qWaitForWindowActive(w_));
}

void TrigWindowTest::cleanup() {
  delete w_;
  w_ = nullptr;
  ombrix::SetReportTermination({});
  reports_.reset();
  format_.reset();
}

// Picks a function like a user: the button's body, then the menu entry.
void TrigWindowTest::Choose(const QString& entry) {
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(20, button_->height() / 2));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QAction* action = w_->findChild<QAction*>(entry);
  QVERIFY(action);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  QVERIFY(!QApplication::activePopupWidget());
}

void TrigWindowTest::createdIdle() {
  QCOMPARE(w_->objectName(), "TrigWindow");
  QVERIFY(w_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(tf_->text(), "");
  QCOMPARE(line_->text(), "");
  QCOMPARE(edit_->text(), "0");
  // Edit1 is the one control that takes the focus, with its text selected.
  QCOMPARE(QApplication::focusWidget(), edit_);
  QCOMPARE(edit_->selectedText(), "0");

  // No function chosen: the angle is read, then nothing happens.
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(line_->text(), "");
  QCOMPARE(reports_->texts(), QStringList());
  QCOMPARE(QApplication::focusWidget(), edit_);
}

void TrigWindowTest::menuEntriesNameTheFunction_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("name");
  QTest::newRow("sinus writes sin") << "sinus" << "sinus" << "sin";
  QTest::newRow("cosinus") << "cosinus" << "cos" << "cos";
  QTest::newRow("tangens") << "tangens" << "tg" << "tg";
  QTest::newRow("cotangens") << "cotangens" << "ctg" << "ctg";
}

void TrigWindowTest::menuEntriesNameTheFunction() {
  QFETCH(QString, entry);
  QFETCH(QString, caption);
  QFETCH(QString, name);
  QCOMPARE(w_->findChild<QAction*>(entry)->text(), caption);
  Choose(entry);
  QCOMPARE(tf_->text(), name);
  // Choosing does not compute.
  QCOMPARE(line_->text(), "");
}

void TrigWindowTest::onlyTheBodyOpensTheMenu() {
  const int y = button_->height() / 2;
  const QPoint strip(button_->width() - 8, y);
  QTest::mouseMove(button_, strip);
  QTest::mouseClick(button_, Qt::LeftButton, {}, strip);
  QVERIFY(!QApplication::activePopupWidget());

  const QPoint body(button_->width() - ombrix::GradientButton::kStripWidth - 2, y);
  QTest::mouseMove(button_, body);
  QTest::mouseClick(button_, Qt::LeftButton, {}, body);
  QWidget* popup = QApplication::activePopupWidget();
  QVERIFY(popup);
  QCOMPARE(popup->objectName(), "PopupMenu1");
  popup->close();
}

void TrigWindowTest::okComputesTheLine() {
  Choose("sinus");
  edit_->setText("030");
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(line_->text(), "sin(030) = 0,4997701026431");
  // The label sizes itself to its line.
  QCOMPARE(line_->size(), line_->sizeHint());

  // Another function leaves the line until the next computation.
  Choose("cotangens");
  QCOMPARE(line_->text(), "sin(030) = 0,4997701026431");
  edit_->setText("180");
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(line_->text(), "ctg(180) = -627,882397586868");
  QCOMPARE(reports_->texts(), QStringList());
}

// The line is drawn over the OK button and within the window: a line that
// fits keeps the window's font, a longer one shrinks until it fits.
void TrigWindowTest::lineShowsWhole_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("shrunk");
  QTest::newRow("ctg(180) reaches the button") << "cotangens" << "180" << "ctg(180) = -627,882397586868" << false;
  QTest::newRow("ctg(0,0000001) runs over the button")
      << "cotangens" << "0,0000001" << "ctg(0,0000001) = 573248407,643312" << false;
  const QString zeros(90, u'0');
  QTest::newRow("an angle typed with 90 leading zeros is longer than the window")
      << "sinus" << zeros + "30" << "sin(" + zeros + "30) = 0,4997701026431" << true;
}

void TrigWindowTest::lineShowsWhole() {
  QFETCH(QString, entry);
  QFETCH(QString, angle);
  QFETCH(QString, line);
  QFETCH(bool, shrunk);
  const QFont designed = line_->font();
  Choose(entry);
  edit_->setText(angle);
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(line_->text(), line);
  QVERIFY2(line_->width() >= line_->fontMetrics().horizontalAdvance(line), "the label is narrower than its line");
  QVERIFY2(line_->mapTo(w_, QPoint(line_->width(), 0)).x() <= w_->width(), "the line runs past the window's edge");
  QCOMPARE(QFontInfo(line_->font()).pixelSize() < QFontInfo(designed).pixelSize(), shrunk);
  const QObjectList& siblings = ok_->parent()->children();
  QVERIFY2(siblings.indexOf(line_) > siblings.indexOf(ok_), "the line is drawn beneath the button");
}

void TrigWindowTest::enterComputesOnceAndSelectsTheText() {
  Choose("tangens");
  QTest::keyClicks(edit_, "45");  // replaces the selected "0"
  QTest::keyClick(edit_, Qt::Key_Return);
  QCOMPARE(line_->text(), "tg(45) = 0,99920399010504");
  QCOMPARE(edit_->selectedText(), "45");
  QTest::keyClicks(edit_, "90");
  QTest::keyClick(edit_, Qt::Key_Enter);
  QCOMPARE(line_->text(), "tg(90) = 1255,7655915007");

  // One Enter, one run: the report of a failed run is the only one, and the
  // focus it takes away does not run the handler again (a second report
  // under the first would end the program).
  QTest::keyClicks(edit_, "abc");
  QTest::keyClick(edit_, Qt::Key_Return);
  QCOMPARE(reports_->texts(), QStringList{Report("\"abc\" is an invalid float.")});
  QVERIFY(!terminated_);
  QCOMPARE(line_->text(), "tg(90) = 1255,7655915007");
  QCOMPARE(edit_->selectedText(), "abc");
}

void TrigWindowTest::focusToAnotherControlComputes() {
  // The window has no second focusable control of its own; one is added here.
  auto* other = new QLineEdit(w_->findChild<QWidget*>("BGRAPanel1"));
  other->show();
  Choose("cosinus");
  QCOMPARE(QApplication::focusWidget(), edit_);

  // A pop-up menu taking the focus is not the end of the editing.
  edit_->setText("abc");
  QTest::mouseClick(button_, Qt::LeftButton, {}, QPoint(20, button_->height() / 2));
  QVERIFY(QApplication::activePopupWidget());
  QApplication::activePopupWidget()->close();
  QCOMPARE(reports_->texts(), QStringList());

  edit_->setText("60");
  other->setFocus(Qt::TabFocusReason);
  QCOMPARE(line_->text(), "cos(60) = 0,50045968900821");
}

void TrigWindowTest::errorsAreReported_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("report");
  QTest::newRow("not a number, no function chosen")
      << "" << "abc" << Report("\"abc\" is an invalid float.");
  QTest::newRow("beyond double") << "sinus" << "1e400" << Report("Floating point overflow.");
  QTest::newRow("ctg of 0") << "cotangens" << "0" << Report("Division by zero.");
}

void TrigWindowTest::errorsAreReported() {
  QFETCH(QString, entry);
  QFETCH(QString, angle);
  QFETCH(QString, report);
  // A line from before the error stays.
  Choose("sinus");
  edit_->setText("0");
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(line_->text(), "sin(0) = 0");

  if (entry.isEmpty())
    tf_->clear();
  else
    Choose(entry);
  edit_->setText(angle);
  QTest::mouseClick(ok_, Qt::LeftButton);
  QCOMPARE(reports_->texts(), QStringList{report});
  QCOMPARE(line_->text(), "sin(0) = 0");
  QVERIFY(!terminated_);
}

QTEST_MAIN(TrigWindowTest)
#include "tst_trigwindow.moc"
