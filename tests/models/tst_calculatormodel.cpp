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
void press(ombrix::CalculatorModel& m, QChar key) {
  using ombrix::Operation;
  if (key >= u'0' && key <= u'9') return m.enterDigit(key.unicode() - u'0');
  switch (key.unicode()) {
    case ',': return m.enterComma();
    case 'C': return m.reset();
    case '+': return m.operate(Operation::Plus);
    case '-': return m.operate(Operation::Minus);
    case '*': return m.operate(Operation::Times);
    case '/': return m.operate(Operation::Divide);
    case '=': return m.equals();
  }
  QFAIL(qPrintable(QStringLiteral("no key '%1'").arg(key)));
}

QString errorClass(const numtext::Exception& e) {
  if (typeid(e) == typeid(numtext::EConvertError)) return "EConvertError";
  if (typeid(e) == typeid(numtext::EDivByZero)) return "EDivByZero";
  if (typeid(e) == typeid(numtext::EInvalidOp)) return "EInvalidOp";
  if (typeid(e) == typeid(numtext::EOverflow)) return "EOverflow";
  return typeid(e).name();
}

// Presses the keys one by one as the window does: an error ends its key only,
// the next key goes on from the display it left. Returns the errors in order.
QStringList pressAll(ombrix::CalculatorModel& m, const QString& keys) {
  QStringList errors;
  for (QChar key : keys) {
    try {
      press(m, key);
    } catch (const numtext::Exception& e) {
      errors << errorClass(e) + ": " + QString::fromUtf8(e.what());
    }
  }
  return errors;
}

// The display as [firstOperand | operation | secondOperand | answer], an
// empty field shown as "—".
QString shown(const ombrix::CalculatorDisplay& d) {
  QStringList fields;
  for (const std::string* f : {&d.firstOperand, &d.operation, &d.secondOperand, &d.answer})
    fields << (f->empty() ? QStringLiteral("—") : QString::fromStdString(*f));
  return "[" + fields.join(" | ") + "]";
}

QString invalid(const QString& text) { return "EConvertError: \"" + text + "\" is an invalid float"; }

const QString kDivByZero = "EDivByZero: Division by zero";
const QString kInvalidOp = "EInvalidOp: Invalid floating point operation";
const QString kOverflow = "EOverflow: Floating point overflow";

}  // namespace

class TestCalculatorModel : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before and cleanup after each data row, so a row starts with a newly built
  // format object, also when the row before it changed the number format.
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
void TestCalculatorModel::keys_data() {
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
  QTest::newRow("a failed equals keeps the answer") << "6+3*=" << "[9 | * | — | 9]" << QStringList{invalid("")};
  QTest::newRow("- on a carried result empties the answer")
      << "6+3*-" << "[9 | * | — | —]" << QStringList{invalid("")};
  QTest::newRow("* on a carried result empties the answer")
      << "6+3**" << "[9 | * | — | —]" << QStringList{invalid("")};
  QTest::newRow("/ on a carried result empties the answer")
      << "6+3*/" << "[9 | * | — | —]" << QStringList{invalid("")};
  QTest::newRow("+ on a carried result changes nothing") << "6+3*+" << "[9 | * | — | 9]" << QStringList{invalid("")};
  QTest::newRow("digits after + on a carried result still do nothing")
      << "6+3*+2" << "[9 | * | — | 9]" << QStringList{invalid("")};
  QTest::newRow("digits go to the second operand again after a failed -")
      << "6+3*-2=" << "[9 | * | 2 | 18]" << QStringList{invalid("")};
  // The chain starts from the digits written into the first operand, not from
  // the exact third.
  QTest::newRow("chain continues from the written text")
      << "1/3**3=" << "[0,33333333333333 | * | 3 | 0,99999999999999]" << QStringList{invalid("")};

  // Empty and malformed operands.
  QTest::newRow("empty first operand") << "+5=" << "[— | + | 5 | —]" << QStringList{invalid("")};
  QTest::newRow("a second sign on an empty display") << "+-" << "[— | + | — | —]" << QStringList{invalid("")};
  QTest::newRow("empty second operand keeps the pending sign")
      << "5+*" << "[5 | + | — | —]" << QStringList{invalid("")};
  QTest::newRow("empty second operand on equals") << "5+=" << "[5 | + | — | —]" << QStringList{invalid("")};
  QTest::newRow("both operands bad names the first operand first")
      << ",,+,,=" << "[,, | + | ,, | —]" << QStringList{invalid(",,")};
  QTest::newRow("two-comma second operand") << "1+2,5,1=" << "[1 | + | 2,5,1 | —]" << QStringList{invalid("2,5,1")};
  QTest::newRow("lone comma") << ",+1=" << "[, | + | 1 | —]" << QStringList{invalid(",")};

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
    errors << invalid("");
  }
  errors << kOverflow;
  QTest::newRow("overflow beyond the extended range")
      << keys << "[1E4750 | * | " + e250 + " | —]" << errors;
}
// clang-format on

void TestCalculatorModel::keys() {
  QFETCH(QString, keys);
  QFETCH(QString, display);
  QFETCH(QStringList, errors);

  ombrix::CalculatorModel m;
  QCOMPARE(pressAll(m, keys), errors);
  QCOMPARE(shown(m.display()), display);
}

// The comma key types "," whatever the decimal separator, so with the point
// as separator an operand holding a comma is not a number.
// clang-format off
void TestCalculatorModel::pointSeparator_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QStringList>("errors");

  QTest::newRow("comma operand rejected") << "1,5+1=" << "[1,5 | + | 1 | —]" << QStringList{invalid("1,5")};
  QTest::newRow("restart still types 0,") << "1+1=," << "[0, | — | — | —]" << QStringList{};
  QTest::newRow("results use the point") << "1/4=" << "[1 | / | 4 | 0.25]" << QStringList{};
}
// clang-format on

void TestCalculatorModel::pointSeparator() {
  QFETCH(QString, keys);
  QFETCH(QString, display);
  QFETCH(QStringList, errors);

  numtext::setNumberFormat({U'.', U'\u00A0'});
  ombrix::CalculatorModel m;
  QCOMPARE(pressAll(m, keys), errors);
  QCOMPARE(shown(m.display()), display);
}

void TestCalculatorModel::notADigit_data() {
  QTest::addColumn<int>("digit");
  QTest::newRow("-1") << -1;
  QTest::newRow("10") << 10;
}

// A number that is no digit is the caller's fault, not a key: it types nothing.
void TestCalculatorModel::notADigit() {
  QFETCH(int, digit);
  ombrix::CalculatorModel m;
  pressAll(m, "12+3");
  QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.enterDigit(digit));
  QCOMPARE(shown(m.display()), "[12 | + | 3 | —]");
}

QTEST_GUILESS_MAIN(TestCalculatorModel)
#include "tst_calculatormodel.moc"
