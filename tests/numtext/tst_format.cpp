/*
 * Checks the text FormatDecimal gives for long double and double values, and that ParseDecimal
 * reads such text back without changing it. The data slots hold pairs of value and expected text,
 * and the slot of the same name compares one pair per run. The separator is program-wide state:
 * init sets the comma before each row and cleanup restores the default, so no row depends on the
 * one before. The two number types have separate tables because the same number can give different
 * texts in each.
 */
#include <cfloat>
#include <cmath>
#include <limits>
#include <QTest>

#include "numtext/numtext.h"
#include "support/commaformat.h"

using numtext::FormatDecimal;

// QFETCH and addColumn carry values through Qt's metatype system, which does not know long double
// by itself.
Q_DECLARE_METATYPE(long double)

class FormatTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { numtext::SetNumberFormat(kCommaFormat); }
  void cleanup() { numtext::SetNumberFormat({}); }

  void extendedForm_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0L << "0";
    QTest::newRow("negative zero") << -0.0L << "-0";
    QTest::newRow("two and a half") << 2.5L << "2,5";
    QTest::newRow("negative") << -2.5L << "-2,5";
    QTest::newRow("one third: fourteen 3s") << 1.0L / 3 << "0,33333333333333";
    QTest::newRow("two thirds round up") << 2.0L / 3 << "0,66666666666667";
    QTest::newRow("ten thirds") << 10.0L / 3 << "3,33333333333333";
    QTest::newRow("hundred thirds") << 100.0L / 3 << "33,3333333333333";
    QTest::newRow("one seventh") << 1.0L / 7 << "0,14285714285714";
    // 1.41421356237309505 rounds to 1.41421356237310 at fifteen digits; the closing zero of the
    // fraction is then dropped.
    QTest::newRow("root of two drops its trailing zero") << std::sqrt(2.0L) << "1,4142135623731";
    QTest::newRow("short fraction") << 123456.789L << "123456,789";
    // The fixed form reaches down to 0.00001; the next row, slightly smaller, already takes the
    // exponent form.
    QTest::newRow("smallest fixed value") << 0.00001L << "0,00001";
    QTest::newRow("just below the fixed range") << 0.0000099999L << "9,9999E-6";
    QTest::newRow("one millionth") << 0.000001L << "1E-6";
    QTest::newRow("small with fraction") << 1.5e-7L << "1,5E-7";
    QTest::newRow("negative small") << -1.5e-7L << "-1,5E-7";
    QTest::newRow("fifteen digits") << 123456789012345.0L << "123456789012345";
    // These zeros belong to the integer part, so they are not trimmed as those of a fraction are.
    // 1E14 fills the fifteen digits of the fixed form, and 1E15 in the next row needs an exponent.
    QTest::newRow("integer zeros stay") << 1e14L << "100000000000000";
    QTest::newRow("ten to the fifteen") << 1e15L << "1E15";
    QTest::newRow("sixteen digits round up") << 1234567890123456.0L << "1,23456789012346E15";
    // Fifteen digits are kept: 1,23456789012345 followed by a dropped 5 becomes ...346, while a
    // dropped 4 in the next row leaves ...345.
    QTest::newRow("first dropped digit 5 rounds up") << 1234567890123455.0L << "1,23456789012346E15";
    QTest::newRow("first dropped digit 4 rounds down") << 1234567890123454.0L << "1,23456789012345E15";
    QTest::newRow("large carry to a new digit") << 9999999999999995.0L << "1E16";
    QTest::newRow("ten to the twenty") << 1e20L << "1E20";
    // The value is below 1E15, so it is written in the fixed form, and it keeps that form although
    // rounding carries it to sixteen digits. Compare 1E15 itself above.
    QTest::newRow("carried into sixteen digits") << 999999999999999.5L << "1000000000000000";
    QTest::newRow("carry in the exponent form") << 9.9999999999999999e-6L << "1E-5";
    QTest::newRow("carry of the fraction") << 9.99999999999999999L << "10";
    QTest::newRow("sum of tenths") << 0.1L + 0.2L << "0,3";
    QTest::newRow("largest extended") << LDBL_MAX << "1,18973149535723E4932";
    QTest::newRow("smallest subnormal") << std::numeric_limits<long double>::denorm_min()
                                        << "3,64519953188247E-4951";
    QTest::newRow("negative largest") << -LDBL_MAX << "-1,18973149535723E4932";
    QTest::newRow("just below 2^64 with fraction bits") << 1099511627775.5L << "1099511627775,5";
    // The double nearest to 0.123456789012345 lies 0.00026 units of the last
    // place below the tie: the extended enlargement is too small to lift it.
    QTest::newRow("tie below half stays") << (long double)0.123456789012345 << "0,12345678901234";
    // Infinity carries a sign in both directions, even the plus that ordinary numbers go without;
    // not-a-number has none.
    QTest::newRow("infinity") << std::numeric_limits<long double>::infinity() << "+Inf";
    QTest::newRow("negative infinity") << -std::numeric_limits<long double>::infinity() << "-Inf";
    QTest::newRow("not a number") << std::numeric_limits<long double>::quiet_NaN() << "Nan";
  }
  void extendedForm() {
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatDecimal(value)), text);
  }

  void doubleForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one third") << 1.0 / 3 << "0,33333333333333";
    QTest::newRow("a half") << 0.5 << "0,5";
    // This number is exact in both types, yet the extended table expects 1000000000000000 for it.
    // Passing a double through the long double overload would therefore change the text.
    QTest::newRow("carried in the first rounding") << 999999999999999.5 << "1E15";
    QTest::newRow("largest double") << DBL_MAX << "1,79769313486232E308";
    QTest::newRow("negative zero") << -0.0 << "-0";
    // The double enlargement, 2^-52 of the fraction, lifts this near-tie.
    QTest::newRow("tie below half rounds away") << 0.123456789012345 << "0,12345678901235";
    QTest::newRow("perimeter") << 7.5 << "7,5";
  }
  void doubleForm() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FormatDecimal(value)), text);
  }

  // The separator of the format given, whatever the program's current one
  // (the comma, here); without one, the current one.
  void separatorFollowsTheFormat_data() {
    QTest::addColumn<uint>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("point") << uint('.') << "-1.5E-7";
    QTest::newRow("arabic decimal separator") << uint(0x066B) << "-1\u066B5E-7";
  }
  void separatorFollowsTheFormat() {
    QFETCH(uint, decimal);
    QFETCH(QString, text);
    // The code point travels through the table as a plain uint and becomes a char32_t here.
    const numtext::NumberFormat format{char32_t(decimal), U'\u00A0'};
    QCOMPARE(QString::fromStdString(FormatDecimal(-1.5e-7L, format)), text);
    QCOMPARE(QString::fromStdString(FormatDecimal(-1.5e-7, format)), text);
    // The calls above were given their own format; the current one must still be the comma
    // afterwards.
    QCOMPARE(QString::fromStdString(FormatDecimal(-1.5e-7L)), QStringLiteral("-1,5E-7"));
  }

  // What FormatDecimal writes, ParseDecimal reads back to the same text.
  void roundTrip() {
    // The texts are compared, not the values: fifteen digits cannot hold all bits of 1/3, so the
    // number read back may differ from v while its text may not.
    for (long double v : {1.0L / 3, 123456.789L, 1e-300L, 9.87654321e100L, -2.5e-6L}) {
      const std::string text = FormatDecimal(v);
      QCOMPARE(FormatDecimal(numtext::ParseDecimal(text)), text);
    }
  }
};

// Needs no display: this main sets up a core application without the GUI.
QTEST_GUILESS_MAIN(FormatTest)
#include "tst_format.moc"
