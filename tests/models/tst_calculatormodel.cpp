#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <QStringList>
#include <QTest>

#include "models/calculatormodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

namespace {

// Key sequences are written with one character per key: the digits, "," for
// the comma key, the four signs, "=" and "C" for reset.
void Press(ombrix::CalculatorModel& m, QChar key) {
  using ombrix::Operation;
  if (key >= u'0' && key <= u'9') return m.EnterDigit(key.unicode() - u'0');
  switch (key.unicode()) {
    case ',': return m.EnterComma();
    case 'C': return m.Reset();
    case '+': return m.Operate(Operation::Plus);
    case '-': return m.Operate(Operation::Minus);
    case '*': return m.Operate(Operation::Times);
    case '/': return m.Operate(Operation::Divide);
    case '=': return m.Equals();
  }
  QFAIL(qPrintable(QStringLiteral("no key '%1'").arg(key)));
}

QString ErrorClass(const numtext::Exception& e) {
  if (typeid(e) == typeid(numtext::EConvertError)) return "EConvertError";
  if (typeid(e) == typeid(numtext::EDivByZero)) return "EDivByZero";
  if (typeid(e) == typeid(numtext::EInvalidOp)) return "EInvalidOp";
  if (typeid(e) == typeid(numtext::EOverflow)) return "EOverflow";
  return typeid(e).name();
}

// Presses the keys one by one as the window does: an error ends its key only,
// the next key goes on from the display it left. Returns the errors in order.
QStringList PressAll(ombrix::CalculatorModel& m, const QString& keys) {
  QStringList errors;
  for (QChar key : keys) {
    try {
      Press(m, key);
    } catch (const numtext::Exception& e) {
      errors << ErrorClass(e) + ": " + QString::fromUtf8(e.what());
    }
  }
  return errors;
}

// The display as [firstOperand | operation | secondOperand | answer], an
// empty field shown as "—".
QString Shown(const ombrix::CalculatorDisplay& d) {
  QStringList fields;
  for (const std::string* f : {&d.firstOperand, &d.operation, &d.secondOperand, &d.answer})
    fields << (f->empty() ? QStringLiteral("—") : QString::fromStdString(*f));
  return "[" + fields.join(" | ") + "]";
}

QString Invalid(const QString& text) { return "EConvertError: \"" + text + "\" is an invalid float"; }

const QString kDivByZero = "EDivByZero: Division by zero";
const QString kInvalidOp = "EInvalidOp: Invalid floating point operation";
const QString kOverflow = "EOverflow: Floating point overflow";

}  // namespace

class CalcModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { format_.emplace(); }
  void cleanup() { format_.reset(); }

  void keys_data();
  void keys();
  void pointSeparator_data();
  void pointSeparator();
  void notADigit_data();
  void notADigit();

 private:
  std::optional<CommaFormat> format_;
};

// clang-format off
void CalcModelTest::keys_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("errors");

  const QStringList none;

  // Entry keys.
  QTest::newRow("digits append to the first operand") << "12" << "[12 | — | — | —]" << none;
  QTest::newRow("every digit key types its digit") << "1234567890" << "[1234567890 | — | — | —]" << none;
  QTest::newRow("leading zeros stay") << "007" << "[007 | — | — | —]" << none;
  QTest::newRow("comma on an empty operand has no zero") << ",5" << "[,5 | — | — | —]" << none;
  QTest::newRow("comma twice") << ",," << "[,, | — | — | —]" << none;
  QTest::newRow("digits go to the second operand while a sign is pending") << "12+34" << "[12 | + | 34 | —]" << none;
  QTest::newRow("a sign on an empty display, digits go to the second operand") << "+5" << "[— | + | 5 | —]" << none;
  QTest::newRow("minus is never a number's sign") << "-5" << "[— | - | 5 | —]" << none;
  QTest::newRow("digit over a shown answer restarts") << "7+5=4" << "[4 | — | — | —]" << none;
  QTest::newRow("comma over a shown answer restarts with 0,") << "7+5=," << "[0, | — | — | —]" << none;
  QTest::newRow("restart then carry on typing") << "7+5=,5+1=" << "[0,5 | + | 1 | 1,5]" << none;
  QTest::newRow("digits do nothing on a carried result") << "6+3*12,0" << "[9 | * | — | 9]" << none;
  QTest::newRow("reset while typing") << "12+3C" << "[— | — | — | —]" << none;
  QTest::newRow("reset on a shown answer") << "7+5=C" << "[— | — | — | —]" << none;
  QTest::newRow("reset on a carried result") << "6+3*C" << "[— | — | — | —]" << none;
  QTest::newRow("reset then type") << "6+3*C4" << "[4 | — | — | —]" << none;

  // Equals.
  QTest::newRow("7+5=") << "7+5=" << "[7 | + | 5 | 12]" << none;
  QTest::newRow("equals again does not repeat the operation") << "7+5==" << "[7 | + | 5 | 12]" << none;
  QTest::newRow("negative answer") << "7-9=" << "[7 | - | 9 | -2]" << none;
  QTest::newRow("decimal comma operand") << "1,5*2=" << "[1,5 | * | 2 | 3]" << none;
  QTest::newRow("quarter") << "1/4=" << "[1 | / | 4 | 0,25]" << none;
  QTest::newRow("third") << "1/3=" << "[1 | / | 3 | 0,33333333333333]" << none;
  QTest::newRow("0,1+0,2") << "0,1+0,2=" << "[0,1 | + | 0,2 | 0,3]" << none;
  QTest::newRow("equals with no sign does nothing") << "12=" << "[12 | — | — | —]" << none;
  QTest::newRow("equals on an empty display does nothing") << "=" << "[— | — | — | —]" << none;
  QTest::newRow("trailing comma is a number") << "5,+1=" << "[5, | + | 1 | 6]" << none;

  // Operation keys carry out the pending operation.
  QTest::newRow("carry 6+3 into *") << "6+3*" << "[9 | * | — | 9]" << none;
  QTest::newRow("carry a shown answer into -") << "6+3=-" << "[9 | - | — | 9]" << none;
  QTest::newRow("the new sign replaces -") << "5-2*" << "[3 | * | — | 3]" << none;
  QTest::newRow("the new sign replaces *") << "5*2*" << "[10 | * | — | 10]" << none;
  QTest::newRow("the new sign replaces /") << "8/2+" << "[4 | + | — | 4]" << none;
  // A result beyond the double range shows the arithmetic is extended.
  QTest::newRow("result beyond double range") << "1" + QString(200, '0') + "*1" + QString(200, '0') + "*"
                                              << "[1E400 | * | — | 1E400]" << none;

  // Failed operation keys after a carried result: +, unlike the others, keeps
  // the answer.
  QTest::newRow("a failed equals keeps the answer") << "6+3*=" << "[9 | * | — | 9]" << QStringList{Invalid("")};
  QTest::newRow("- on a carried result empties the answer")
      << "6+3*-" << "[9 | * | — | —]" << QStringList{Invalid("")};
  QTest::newRow("* on a carried result empties the answer")
      << "6+3**" << "[9 | * | — | —]" << QStringList{Invalid("")};
  QTest::newRow("/ on a carried result empties the answer")
      << "6+3*/" << "[9 | * | — | —]" << QStringList{Invalid("")};
  QTest::newRow("+ on a carried result changes nothing") << "6+3*+" << "[9 | * | — | 9]" << QStringList{Invalid("")};
  QTest::newRow("digits after + on a carried result still do nothing")
      << "6+3*+2" << "[9 | * | — | 9]" << QStringList{Invalid("")};
  QTest::newRow("digits go to the second operand again after a failed -")
      << "6+3*-2=" << "[9 | * | 2 | 18]" << QStringList{Invalid("")};
  // The chain starts from the digits written into the first operand, not from
  // the exact third.
  QTest::newRow("chain continues from the written text")
      << "1/3**3=" << "[0,33333333333333 | * | 3 | 0,99999999999999]" << QStringList{Invalid("")};

  // Empty and malformed operands.
  QTest::newRow("empty first operand") << "+5=" << "[— | + | 5 | —]" << QStringList{Invalid("")};
  QTest::newRow("a second sign on an empty display") << "+-" << "[— | + | — | —]" << QStringList{Invalid("")};
  QTest::newRow("empty second operand keeps the pending sign")
      << "5+*" << "[5 | + | — | —]" << QStringList{Invalid("")};
  QTest::newRow("empty second operand on equals") << "5+=" << "[5 | + | — | —]" << QStringList{Invalid("")};
  QTest::newRow("both operands bad names the first operand first")
      << ",,+,,=" << "[,, | + | ,, | —]" << QStringList{Invalid(",,")};
  QTest::newRow("two-comma second operand") << "1+2,5,1=" << "[1 | + | 2,5,1 | —]" << QStringList{Invalid("2,5,1")};
  QTest::newRow("lone comma") << ",+1=" << "[, | + | 1 | —]" << QStringList{Invalid(",")};

  // Arithmetic faults.
  QTest::newRow("division by zero on equals") << "5/0=" << "[5 | / | 0 | —]" << QStringList{kDivByZero};
  QTest::newRow("division by zero on +") << "5/0+" << "[5 | / | 0 | —]" << QStringList{kDivByZero};
  QTest::newRow("division by zero on /, the answer already empty")
      << "5/0/" << "[5 | / | 0 | —]" << QStringList{kDivByZero};
  QTest::newRow("division by a zero written 0,0") << "5/0,0=" << "[5 | / | 0,0 | —]" << QStringList{kDivByZero};
  QTest::newRow("0/0") << "0/0=" << "[0 | / | 0 | —]" << QStringList{kInvalidOp};

  // Overflow: each round multiplies the carried result by 1E250 through the
  // failed * that reopens the second operand, until the product leaves the
  // extended range.
  const QString e250 = "1" + QString(250, '0');
  QString keys = e250 + "*" + e250 + "*";
  QStringList errors;
  for (int round = 0; round < 18; ++round) {
    keys += "*" + e250 + "*";
    errors << Invalid("");
  }
  errors << kOverflow;
  QTest::newRow("overflow beyond the extended range")
      << keys << "[1E4750 | * | " + e250 + " | —]" << errors;
}
// clang-format on

void CalcModelTest::keys() {
  QFETCH(QString, keys);
  QFETCH(QString, display);
  QFETCH(QStringList, errors);

  ombrix::CalculatorModel m;
  QCOMPARE(PressAll(m, keys), errors);
  QCOMPARE(Shown(m.display()), display);
}

// The comma key types "," whatever the decimal separator, so with the point
// as separator an operand holding a comma is not a number.
// clang-format off
void CalcModelTest::pointSeparator_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("errors");

  QTest::newRow("comma operand rejected") << "1,5+1=" << "[1,5 | + | 1 | —]" << QStringList{Invalid("1,5")};
  QTest::newRow("restart still types 0,") << "1+1=," << "[0, | — | — | —]" << QStringList{};
  QTest::newRow("results use the point") << "1/4=" << "[1 | / | 4 | 0.25]" << QStringList{};
}
// clang-format on

void CalcModelTest::pointSeparator() {
  QFETCH(QString, keys);
  QFETCH(QString, display);
  QFETCH(QStringList, errors);

  numtext::SetNumberFormat({U'.', U'\u00A0'});
  ombrix::CalculatorModel m;
  QCOMPARE(PressAll(m, keys), errors);
  QCOMPARE(Shown(m.display()), display);
}

void CalcModelTest::notADigit_data() {
  QTest::addColumn<int>("digit");
  QTest::newRow("-1") << -1;
  QTest::newRow("10") << 10;
}

// A number that is no digit is the caller's fault, not a key: it types nothing.
void CalcModelTest::notADigit() {
  QFETCH(int, digit);
  ombrix::CalculatorModel m;
  PressAll(m, "12+3");
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.EnterDigit(digit));
  QCOMPARE(Shown(m.display()), "[12 | + | 3 | —]");
}

QTEST_GUILESS_MAIN(CalcModelTest)
#include "tst_calculatormodel.moc"
