/*
 * Drives the calculator window through its keypad buttons and through key presses, then reads back
 * the four display labels, the error reports, the menu tree and the layout. Table rows describe
 * input as space-separated tokens, which input() turns into clicks or keys; buttons() writes such
 * tokens from a short string like "7+5=". init() builds a fresh, active window for each row and
 * cleanup() takes it down, so no calculation carries over between rows.
 */
#include <algorithm>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "errors/errorreport.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"
#include "support/menubarlook.h"
#include "support/reportdriver.h"
#include "widgets/gradientlabel.h"
#include "windows/calculator/calculatorwindow.h"

namespace {

// Joins the four display labels into one string, so a single comparison covers the whole display.
// An empty label becomes a dash, which keeps it apart from a label showing 0: after typing 7 the
// result is "[7 | — | — | —]".
QString shown(const QWidget& w) {
  QStringList fields;
  for (const char* name : {"firstOperand", "operation", "secondOperand", "answer"}) {
    const QString text = w.findChild<QLabel*>(name)->text();
    fields << (text.isEmpty() ? QStringLiteral("—") : text);
  }
  return "[" + fields.join(" | ") + "]";
}

// The keypad buttons that type `keys`, written one character a key: the
// digits, "," for the comma, the four signs, "=" and "C" for reset.
QString buttons(const QString& keys) {
  // A character that is in neither this table nor the digits falls back to itself, and input()
  // would then treat it as a key sequence. For example "7+5=" becomes "digit7Button plusButton
  // digit5Button equalsButton".
  static const QHash<QChar, QString> kOthers = {{u',', "commaButton"}, {u'+', "plusButton"},   {u'-', "minusButton"},
                                                {u'*', "timesButton"}, {u'/', "divideButton"}, {u'=', "equalsButton"},
                                                {u'C', "resetButton"}};
  QStringList names;
  for (QChar key : keys)
    names << (key >= u'0' && key <= u'9' ? QStringLiteral("digit%1Button").arg(key) : kOthers.value(key, key));
  return names.join(' ');
}

// The menu tree as "caption [shortcut]" lines, submenus indented.
void describeMenu(const QList<QAction*>& actions, int depth, QStringList& out) {
  // Recurses into submenus with depth + 1, and each level adds two blanks. Shortcuts are written
  // as portable text so that the expected strings don't change with platform or translation.
  for (QAction* a : actions) {
    QString line = QString(depth * 2, ' ') + (a->isSeparator() ? "(separator)" : a->text());
    if (!a->shortcut().isEmpty()) line += " [" + a->shortcut().toString(QKeySequence::PortableText) + "]";
    out << line;
    if (a->menu()) describeMenu(a->menu()->actions(), depth + 1, out);
  }
}

}  // namespace

class TestCalculatorWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void inputs_data();
  void inputs();
  void numbersShowWhole_data();
  void numbersShowWhole();
  void aVeryLongOperandStaysReadable_data();
  void aVeryLongOperandStaysReadable();
  void escapeHidesAndKeepsDisplay();
  void exitEntryHides();
  void menuTree();
  void nothingTakesFocus();
  void geometry();
  void menuBarShowsEveryTitle_data();
  void menuBarShowsEveryTitle();
  void sizedForItsMenuBarBeforeItIsShown();

 private:
  // Each space-separated token is a click on the keypad button of that name or
  // else a key press written as a key sequence ("Num+7", "Enter", "7").
  void input(const QString& tokens);

  // Held in an optional so that init() and cleanup() can decide its lifetime for each test. It is
  // set up before the window and must outlast it.
  std::optional<CommaFormat> format_;
  std::unique_ptr<ombrix::CalculatorWindow> w_;
};

void TestCalculatorWindow::init() {
  format_.emplace();
  w_ = std::make_unique<ombrix::CalculatorWindow>();
  w_->show();
  // Waits until the window is active, since key presses and focus checks depend on that.
  QVERIFY(QTest::qWaitForWindowActive(w_.get()));
}

void TestCalculatorWindow::cleanup() {
  // The reverse of init(): the window goes first, while the number format it was built under is
  // still in place.
  w_.reset();
  format_.reset();
}

void TestCalculatorWindow::input(const QString& tokens) {
  for (const QString& token : tokens.split(' ', Qt::SkipEmptyParts)) {
    // Button names are tried first, so a token is read as a key sequence only when no button has
    // that name.
    if (auto* button = w_->findChild<QAbstractButton*>(token)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      // Only the first combination of the sequence is used. "Num+7" gives the key 7 with the
      // keypad modifier, while plain "7" gives the main keyboard's 7; the rows rely on that
      // difference.
      const QKeyCombination key = QKeySequence::fromString(token, QKeySequence::PortableText)[0];
      // Catches a misspelt button name or key, which would otherwise be sent as an unknown key and
      // look like input the window ignores.
      QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(token));
      // Keys go to the window itself, because none of its children takes the focus.
      QTest::keyClick(w_.get(), key.key(), key.keyboardModifiers());
    }
  }
}

// clang-format off
void TestCalculatorWindow::inputs_data() {
  QTest::addColumn<QString>("inputs");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("reports");

  const QStringList none;
  // Builds the message for text that is no number; invalid("") is the one for an operand still
  // empty.
  const auto invalid = [](const QString& text) { return "\"" + text + "\" is an invalid float"; };

  QTest::newRow("buttons 7 + 5 =") << buttons("7+5=") << "[7 | + | 5 | 12]" << none;
  QTest::newRow("numpad 7 + 5 Enter") << "Num+7 Num++ Num+5 Enter" << "[7 | + | 5 | 12]" << none;
  QTest::newRow("the main Enter key is Enter too") << "Num+7 Num++ Num+5 Return" << "[7 | + | 5 | 12]" << none;
  QTest::newRow("every digit button") << buttons("1234567890") << "[1234567890 | — | — | —]" << none;
  QTest::newRow("every numpad digit")
      << "Num+1 Num+2 Num+3 Num+4 Num+5 Num+6 Num+7 Num+8 Num+9 Num+0" << "[1234567890 | — | — | —]" << none;
  // 8 / 2 carried into *, the failed - reopens the second operand, 5 then +
  // carries 4 * 5.
  QTest::newRow("sign buttons") << buttons("8/2*-5+") << "[20 | + | — | 20]" << QStringList{invalid("")};
  QTest::newRow("numpad signs") << "Num+8 Num+/ Num+2 Num+* Num+- Num+5 Num++" << "[20 | + | — | 20]"
                                << QStringList{invalid("")};
  QTest::newRow("the static minus button subtracts") << buttons("7-9=") << "[7 | - | 9 | -2]" << none;
  QTest::newRow("comma button") << buttons("1,5") << "[1,5 | — | — | —]" << none;
  QTest::newRow("numpad decimal point types a comma") << "Num+1 Num+. Num+5" << "[1,5 | — | — | —]" << none;
  QTest::newRow("a numpad decimal key that types a comma") << "Num+1 Num+, Num+5" << "[1,5 | — | — | —]" << none;
  // These keys lack the keypad modifier, so not even the digits reach the display.
  QTest::newRow("main keyboard digits and signs do nothing") << "7 + 5 - * / , . = 0" << "[— | — | — | —]" << none;
  // The plain 5 is dropped and the keypad 5 is taken, so the second operand reads 5 and not 55.
  QTest::newRow("main keyboard keys do nothing mid-calculation")
      << "Num+7 Num++ 5 Num+5" << "[7 | + | 5 | —]" << none;
  QTest::newRow("reset button") << buttons("7+5=C") << "[— | — | — | —]" << none;
  QTest::newRow("Delete resets") << "Num+7 Num++ Num+5 Enter Del" << "[— | — | — | —]" << none;
  QTest::newRow("the numpad Delete resets") << "Num+7 Num++ Num+5 Num+Del" << "[— | — | — | —]" << none;
  QTest::newRow("5 / 0 = reports division by zero")
      << buttons("5/0=") << "[5 | / | 0 | —]" << QStringList{"Division by zero"};
  // 6 + 3 is carried into * as 9. The minus then finds no second operand: 9 and * stay, but the
  // answer is emptied.
  QTest::newRow("a failed minus leaves the answer emptied")
      << buttons("6+3*-") << "[9 | * | — | —]" << QStringList{invalid("")};
  // The * fails for want of a second operand, and + must still be the pending sign afterwards.
  QTest::newRow("a failed numpad key keeps the pending sign") << "Num+5 Num++ Num+*" << "[5 | + | — | —]"
                                                               << QStringList{invalid("")};
  // The reset in between clears what is left of 5 / 0, so 6 * 7 starts afresh and gives 42.
  QTest::newRow("typing goes on after a report")
      << buttons("5/0=C6*7=") << "[6 | * | 7 | 42]" << QStringList{"Division by zero"};
}
// clang-format on

void TestCalculatorWindow::inputs() {
  QFETCH(QString, inputs);
  QFETCH(QString, display);
  QFETCH(QStringList, reports);

  // Must exist before the input runs, since reports come up while the keys and clicks are being
  // handled.
  ReportCatcher catcher;
  input(inputs);
  QCOMPARE(shown(*w_), display);
  QStringList expected;
  // The rows hold the bare message; errorReportText() turns it into the full text the catcher
  // collects.
  for (const QString& message : reports) expected << ombrix::errorReportText(message);
  QCOMPARE(catcher.texts(), expected);
  QVERIFY(w_->isVisible());
}

// The answer reaches past the window's right edge, which cuts it off: every
// answer shows whole there, long ones in a font shrunk just enough.
// clang-format off
void TestCalculatorWindow::numbersShowWhole_data() {
  QTest::addColumn<QString>("inputs");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("number");
  // Tells whether the number must end up in a smaller font than the label was designed with. Rows
  // with false make sure that short numbers are left alone.
  QTest::addColumn<bool>("shrunk");

  QTest::newRow("a short answer keeps its font") << buttons("7+5=") << "answer" << "12" << false;
  QTest::newRow("1,21932631137022E43") << buttons("123456789012345678901*98765432109876543210987=") << "answer"
                                       << "1,21932631137022E43" << true;
  // Negative numbers are reached by subtracting from 0. The result has 16 digits and is shown
  // rounded to 15: 1,234567890123456 becomes 1,23456789012346.
  QTest::newRow("-1,23456789012346E15") << buttons("0-1234567890123456=") << "answer" << "-1,23456789012346E15"
                                        << true;
  QTest::newRow("-1,23456789012346E-15") << buttons("0-0,00000000000000123456789012346=") << "answer"
                                         << "-1,23456789012346E-15" << true;
  // The + works out the pending subtraction and carries it into the first operand, so the
  // shrinking is checked there for a computed number as well as a typed one.
  QTest::newRow("a carried result in the first operand")
      << buttons("0-1234567890123456+") << "firstOperand" << "-1,23456789012346E15" << true;
  QTest::newRow("a short first operand keeps its font") << buttons("77") << "firstOperand" << "77" << false;
  QTest::newRow("a long typed first operand") << buttons("123456789012345678901") << "firstOperand"
                                              << "123456789012345678901" << true;
  QTest::newRow("a long typed second operand")
      << buttons("2+98765432109876543210987") << "secondOperand" << "98765432109876543210987" << true;
}
// clang-format on

void TestCalculatorWindow::numbersShowWhole() {
  QFETCH(QString, inputs);
  QFETCH(QString, line);
  QFETCH(QString, number);
  QFETCH(bool, shrunk);
  auto* label = w_->findChild<QLabel*>(line);
  // Taken before any input, because typing may already shrink the font.
  const QFont designed = label->font();
  input(inputs);
  QCOMPARE(label->text(), number);

  // The line shows up to its own right edge or the window's, the nearer; its
  // text starts after the indent that keeps it off the left edge.
  const QRect contents(label->mapTo(w_.get(), label->contentsRect().topLeft()), label->contentsRect().size());
  // QRect::right() is the last pixel inside, so 1 is added to compare it with a width, which is
  // one past the last pixel.
  const int shownRight = std::min(contents.right() + 1, w_->width());
  // A QLabel indent is negative when left unset, and it counts as 0 here rather than pulling the
  // text to the left.
  const int textLeft = contents.left() + label->margin() + std::max(label->indent(), 0);
  const auto textRight = [&](int pixelSize) {
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    return textLeft + QFontMetrics(font).horizontalAdvance(number);
  };
  // QFontInfo reports the size really used, which is valid even when the font was set in points
  // and pixelSize() would give -1.
  const int size = QFontInfo(label->font()).pixelSize();
  QVERIFY2(textRight(size) < shownRight, "the number runs past the end of its line");
  QCOMPARE(size < QFontInfo(designed).pixelSize(), shrunk);
  // One pixel larger must reach the edge or come within 4 pixels of it. The slack allows for a
  // small reserve at the end of the line, but not for a font that is sizes too small.
  if (shrunk) QVERIFY2(textRight(size + 1) >= shownRight - 4, "shrunk more than needed");
}

// An operand too long to show whole at a readable size keeps that size and
// shows its end, where the digit just typed is.
void TestCalculatorWindow::aVeryLongOperandStaysReadable_data() {
  QTest::addColumn<QString>("inputs");
  QTest::addColumn<QString>("line");
  // Ten digits six times over give the 60 characters that the test counts in the label.
  const QString sixtyDigits = QString("1234567890").repeated(6);
  QTest::newRow("first operand") << buttons(sixtyDigits) << "firstOperand";
  QTest::newRow("second operand") << buttons("2+" + sixtyDigits) << "secondOperand";
}

void TestCalculatorWindow::aVeryLongOperandStaysReadable() {
  QFETCH(QString, inputs);
  QFETCH(QString, line);
  auto* label = w_->findChild<ombrix::GradientLabel*>(line);
  input(inputs);
  // The label keeps the full text; only what is painted is cut.
  QCOMPARE(label->text().size(), 60);
  // 10 pixels is the floor: at this length the font stops shrinking and the label shows its end
  // instead.
  QCOMPARE(QFontInfo(label->font()).pixelSize(), 10);
  QVERIFY(label->showsEnd());
}

void TestCalculatorWindow::escapeHidesAndKeepsDisplay() {
  input("Num+7 Num++ Num+5 Enter");
  // Hiding must not reset anything, so the same window is shown again and its display compared.
  input("Esc");
  QVERIFY(!w_->isVisible());
  w_->show();
  QCOMPARE(shown(*w_), "[7 | + | 5 | 12]");
}

void TestCalculatorWindow::exitEntryHides() {
  input("digit4Button");
  // Triggers the menu entry directly, so this path is checked apart from the Esc key.
  w_->findChild<QAction*>("exitEntry")->trigger();
  QVERIFY(!w_->isVisible());
  w_->show();
  QCOMPARE(shown(*w_), "[4 | — | — | —]");
}

void TestCalculatorWindow::menuTree() {
  QStringList tree;
  describeMenu(w_->findChild<QMenuBar*>("menuBar")->actions(), 0, tree);
  // Order, indentation and shortcuts all count. A separator would show up as "(separator)", so the
  // list also proves that there are none.
  const QStringList expected = {
      "Дії",           "  Числа",       "    1 [Num+1]",      "    2 [Num+2]", "    3 [Num+3]", "    4 [Num+4]",
      "    5 [Num+5]", "    6 [Num+6]", "    7 [Num+7]",      "    8 [Num+8]", "    9 [Num+9]", "    0 [Num+0]",
      "  Знаки",       "    + [Num++]", "    -. [Num+-]",     "    * [Num+*]", "    / [Num+/]", "    = [Enter]",
      "  Додатково",   "    , [Num+.]", "    очистити [Del]", "Опції",         "  Вихід [Esc]",
  };
  QCOMPARE(tree, expected);
}

void TestCalculatorWindow::nothingTakesFocus() {
  // A child with focus could swallow key presses meant for the window, for example Enter on a
  // button just clicked.
  for (QWidget* child : w_->findChildren<QWidget*>())
    QVERIFY2(child->focusPolicy() == Qt::NoFocus, qPrintable(child->objectName()));
  // Real clicks back up the policy check: after two of them the application must still have no
  // focus widget.
  input("digit7Button minusButton");
  QCOMPARE(QApplication::focusWidget(), nullptr);
}

void TestCalculatorWindow::geometry() {
  // The height is the 20 pixel menu bar plus the 367 pixel central area, which starts right below
  // it.
  QCOMPARE(w_->size(), QSize(189, 387));
  QCOMPARE(w_->centralWidget()->geometry(), QRect(0, 20, 189, 367));
  QVERIFY(w_->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(w_->windowTitle(), "Quillo calculator");
  // The display panel runs past the right edge and is cut off there.
  QVERIFY(w_->findChild<QWidget*>("display")->geometry().right() >= w_->centralWidget()->width());
}

void TestCalculatorWindow::menuBarShowsEveryTitle_data() { addMenuBarLooks(); }

// A desktop style may draw the bar's entries taller than the stored bar.
void TestCalculatorWindow::menuBarShowsEveryTitle() {
  // The look has to be applied before the check, as it may change the height the bar needs. The
  // size passed on is that of the central area without the bar, followed by the bar's stored
  // height.
  dressMenuBar(*w_->menuBar());
  verifyMenuBarWhole(*w_, QSize(189, 367), 20);
}

void TestCalculatorWindow::sizedForItsMenuBarBeforeItIsShown() {
  // Given the window type and not w_, because init() has already shown w_ and the point is the
  // size before any show.
  verifySizedForMenuBarBeforeShown<ombrix::CalculatorWindow>(QSize(189, 367), 20);
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculatorwindow.moc"
