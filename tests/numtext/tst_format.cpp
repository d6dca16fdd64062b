/*
 * Checks the text formatDecimal writes for long double and double values, first against fixed
 * strings and then against formatDecimalExact, which serves as the reference for the faster paths.
 * The fixed rows pin the fifteen-digit rounding, the switch between fixed and exponent form, and
 * the special values. Most calls pass no format and so read the program-wide one, which init sets
 * to the comma before each row and cleanup resets. The edge values and the bit patterns assume the
 * 80-bit extended format, stored little-endian.
 */
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <QTest>

#include "numtext/exactformat.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

using numtext::formatDecimal;

// Lets long double travel through a test column, as it is not one of Qt's built-in metatypes.
Q_DECLARE_METATYPE(long double)

class TestFormat : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every data row, not just once per function. The format is shared state, so a test
  // that changes it does not affect the next one.
  void init() { numtext::setNumberFormat(kCommaFormat); }
  void cleanup() { numtext::setNumberFormat({}); }

  void extendedForm_data() {
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0L << "0";
    // The sign of zero is written, although -0.0 equals 0.0.
    QTest::newRow("negative zero") << -0.0L << "-0";
    QTest::newRow("two and a half") << 2.5L << "2,5";
    QTest::newRow("negative") << -2.5L << "-2,5";
    // The zero before the separator counts as one of the fifteen digits, which leaves fourteen
    // decimals. Ten thirds, with a digit other than zero in front, also gets fourteen decimals,
    // and hundred thirds gets thirteen.
    QTest::newRow("one third: fourteen 3s") << 1.0L / 3 << "0,33333333333333";
    QTest::newRow("two thirds round up") << 2.0L / 3 << "0,66666666666667";
    QTest::newRow("ten thirds") << 10.0L / 3 << "3,33333333333333";
    QTest::newRow("hundred thirds") << 100.0L / 3 << "33,3333333333333";
    QTest::newRow("one seventh") << 1.0L / 7 << "0,14285714285714";
    // The fifteen digits are 1,41421356237310; zeros at the end of the fraction are dropped.
    QTest::newRow("root of two drops its trailing zero") << std::sqrt(2.0L) << "1,4142135623731";
    QTest::newRow("short fraction") << 123456.789L << "123456,789";
    QTest::newRow("smallest fixed value") << 0.00001L << "0,00001";
    // Fixed form starts at 0,00001, and anything smaller takes the exponent form.
    QTest::newRow("just below the fixed range") << 0.0000099999L << "9,9999E-6";
    QTest::newRow("one millionth") << 0.000001L << "1E-6";
    QTest::newRow("small with fraction") << 1.5e-7L << "1,5E-7";
    QTest::newRow("negative small") << -1.5e-7L << "-1,5E-7";
    QTest::newRow("fifteen digits") << 123456789012345.0L << "123456789012345";
    QTest::newRow("integer zeros stay") << 1e14L << "100000000000000";
    QTest::newRow("ten to the fifteen") << 1e15L << "1E15";
    QTest::newRow("sixteen digits round up") << 1234567890123456.0L << "1,23456789012346E15";
    // The sixteenth digit decides: 1234567890123455 ends in 5 and goes up to ...346, while the
    // next row ends in 4 and stays at ...345.
    QTest::newRow("first dropped digit 5 rounds up") << 1234567890123455.0L << "1,23456789012346E15";
    QTest::newRow("first dropped digit 4 rounds down") << 1234567890123454.0L << "1,23456789012345E15";
    QTest::newRow("large carry to a new digit") << 9999999999999995.0L << "1E16";
    QTest::newRow("ten to the twenty") << 1e20L << "1E20";
    // The form follows from the value before rounding: this one is below 1E15, so it stays in
    // fixed form even though the carry gives it sixteen digits. 1E15 itself is written as 1E15.
    QTest::newRow("carried into sixteen digits") << 999999999999999.5L << "1000000000000000";
    // The same rule at the lower end: the value is below 0,00001, so the carry yields 1E-5 and not
    // 0,00001.
    QTest::newRow("carry in the exponent form") << 9.9999999999999999e-6L << "1E-5";
    QTest::newRow("carry of the fraction") << 9.99999999999999999L << "10";
    QTest::newRow("sum of tenths") << 0.1L + 0.2L << "0,3";
    QTest::newRow("largest extended") << LDBL_MAX << "1,18973149535723E4932";
    QTest::newRow("smallest subnormal") << std::numeric_limits<long double>::denorm_min() << "3,64519953188247E-4951";
    QTest::newRow("negative largest") << -LDBL_MAX << "-1,18973149535723E4932";
    QTest::newRow("just below 2^64 with fraction bits") << 1099511627775.5L << "1099511627775,5";
    QTest::newRow("2^127, integer part in 128 bits") << std::ldexp(1.0L, 127) << "1,70141183460469E38";
    QTest::newRow("2^128, integer part past 128 bits") << std::ldexp(1.0L, 128) << "3,40282366920938E38";
    // This value and LDBL_MIN in the next row differ only past the fifteenth digit, so both sides
    // of the change from subnormal to normal encoding must give the same text.
    QTest::newRow("largest denormal") << std::nextafter(LDBL_MIN, 0.0L) << "3,36210314311209E-4932";
    QTest::newRow("smallest normal") << LDBL_MIN << "3,36210314311209E-4932";
    // Fifteen integer digits leave no decimals, so the ,5 is an exact tie and goes away from zero.
    // Rounding half to even would give ...000 here and ,2 instead of ,3 in the next row.
    QTest::newRow("tie at the units place") << 100000000000000.5L << "100000000000001";
    QTest::newRow("tie at the first decimal") << 99999999999999.25L << "99999999999999,3";
    // The enlargement by 2^-63 lifts these fractions to exactly the half of
    // the last place, to the bit: it rounds them up.
    QTest::newRow("enlarged exactly to the half") << std::ldexp(9792382907642482271.0L, -64) << "0,5308461411138";
    // The integer needs all 64 bits of the significand, and ldexp only moves the exponent, so the
    // fraction is exact.
    QTest::newRow("enlarged exactly to the half, again")
        << std::ldexp(15938725499314696167.0L, -64) << "0,86404004065036";
    // The double nearest to 0.123456789012345 lies 0.00026 units of the last
    // place below the tie: the extended enlargement is too small to lift it.
    QTest::newRow("tie below half stays") << (long double)0.123456789012345 << "0,12345678901234";
    // The special values are words without a separator, and only the infinities carry a sign.
    QTest::newRow("infinity") << std::numeric_limits<long double>::infinity() << "+Inf";
    QTest::newRow("negative infinity") << -std::numeric_limits<long double>::infinity() << "-Inf";
    QTest::newRow("not a number") << std::numeric_limits<long double>::quiet_NaN() << "Nan";
  }
  void extendedForm() {
    QFETCH(long double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(formatDecimal(value)), text);
  }

  // The column is double so that the overload for double is chosen; a widened value would take the
  // extended form, which rounds some values differently.
  void doubleForm_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one third") << 1.0 / 3 << "0,33333333333333";
    QTest::newRow("a half") << 0.5 << "0,5";
    // The extended form writes this same value as 1000000000000000. Here the carry comes first, so
    // the form is chosen for 1E15.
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
    QCOMPARE(QString::fromStdString(formatDecimal(value)), text);
  }

  // The separator of the format given, whatever the program's current one
  // (the comma, here); without one, the current one.
  void separatorFollowsTheFormat_data() {
    QTest::addColumn<uint>("decimal");
    QTest::addColumn<QString>("text");
    QTest::newRow("point") << uint('.') << "-1.5E-7";
    // U+066B takes two bytes in UTF-8, so the separator cannot be written as a single char.
    QTest::newRow("arabic decimal separator") << uint(0x066B) << "-1\u066B5E-7";
  }
  void separatorFollowsTheFormat() {
    QFETCH(uint, decimal);
    QFETCH(QString, text);
    const numtext::NumberFormat format{char32_t(decimal), U'\u00A0'};
    QCOMPARE(QString::fromStdString(formatDecimal(-1.5e-7L, format)), text);
    QCOMPARE(QString::fromStdString(formatDecimal(-1.5e-7, format)), text);
    // Passing a format must not change the current one: without the argument the comma is back.
    QCOMPARE(QString::fromStdString(formatDecimal(-1.5e-7L)), QStringLiteral("-1,5E-7"));
  }

  // The roundings done in 64 and 128 bits give way to the big integers at
  // the edges of what those hold: integer parts from 2^128 on, and small
  // values from the 28th decimal on, where 5^d no longer fits 64 bits. On
  // both sides of each edge, and in both forms, they write what the big
  // integers alone write.
  void shortcutsAgreeWithExactPath_data() {
    QTest::addColumn<long double>("value");
    QTest::newRow("below 1E15") << std::nextafter(1e15L, 0.0L);
    QTest::newRow("carried into sixteen digits") << 999999999999999.5L;
    QTest::newRow("ten to the fifteen") << 1e15L;
    QTest::newRow("below 2^64") << 18446744073709551615.0L;
    QTest::newRow("2^64") << std::ldexp(1.0L, 64);
    // This is 2^128 - 2^64, the last extended value before 2^128, as the significand holds 64
    // bits.
    QTest::newRow("largest below 2^128") << std::ldexp(0xFFFFFFFFFFFFFFFFp0L, 64);
    QTest::newRow("2^128") << std::ldexp(1.0L, 128);
    QTest::newRow("above 2^128") << std::nextafter(std::ldexp(1.0L, 128), 1e39L);
    // The carry gives 1E38, still under 2^128, which is about 3.4E38; the next row carries far
    // beyond it.
    QTest::newRow("carry to 1E38, below 2^128") << 99999999999999950000000000000000000000.0L;
    QTest::newRow("carry to 1E301, beyond 2^128") << 9.9999999999999995e300L;
    QTest::newRow("below 1E-5") << std::nextafter(1e-5L, 0.0L);
    QTest::newRow("1E-5") << 1e-5L;
    QTest::newRow("1E-13, the last 64-bit power of five") << 1e-13L;
    // One step below 1E-13 the leading digit moves to the 14th decimal, so the fifteenth digit
    // falls on the 28th, where 5^28 exceeds 64 bits. At 1E-13 it is the 27th, and 5^27 still fits.
    QTest::newRow("below 1E-13") << std::nextafter(1e-13L, 0.0L);
    QTest::newRow("fifteen digits at 1E-13") << 1.23456789012345e-13L;
    QTest::newRow("fifteen digits at 1E-14") << 1.23456789012345e-14L;
    QTest::newRow("below 1E-14") << std::nextafter(1e-14L, 0.0L);
    QTest::newRow("one seventh at 1E-13") << 1e-13L / 7;
    QTest::newRow("tie at the units place") << 100000000000000.5L;
    QTest::newRow("tie at the first decimal") << 99999999999999.25L;
    QTest::newRow("enlarged exactly to the half") << std::ldexp(9792382907642482271.0L, -64);
    QTest::newRow("near-tie of the double form") << static_cast<long double>(0.123456789012345);
    QTest::newRow("smallest denormal") << std::numeric_limits<long double>::denorm_min();
    QTest::newRow("largest denormal") << std::nextafter(LDBL_MIN, 0.0L);
    QTest::newRow("smallest normal") << LDBL_MIN;
    QTest::newRow("smallest double") << static_cast<long double>(std::numeric_limits<double>::denorm_min());
    QTest::newRow("largest double") << static_cast<long double>(DBL_MAX);
    QTest::newRow("largest extended") << LDBL_MAX;
  }
  void shortcutsAgreeWithExactPath() {
    QFETCH(long double, value);
    const numtext::NumberFormat format = kCommaFormat;
    for (long double v : {value, -value}) {
      QCOMPARE(formatDecimal(v, format), numtext::detail::formatDecimalExact(v, format));
      // Converting a value beyond the range of double is undefined behaviour, so the larger rows
      // are compared in the extended form only. Tiny values may round to zero, which does no harm
      // because both functions receive the same d.
      if (std::fabs(v) <= DBL_MAX) {
        const double d = static_cast<double>(v);
        QCOMPARE(formatDecimal(d, format), numtext::detail::formatDecimalExact(d, format));
      }
    }
  }

  // The same over bit patterns of every exponent, so that each path meets
  // significands of every shape.
  void shortcutsAgreeOverAllExponents() {
    const numtext::NumberFormat format = kCommaFormat;
    // A fixed seed makes the run repeatable, so a failure comes back with the same values.
    std::mt19937_64 random(20240523);
    for (int i = 0; i < 20000; ++i) {
      std::uint64_t significand = random();
      // The remainder ends at 0x7FFE, which leaves out 0x7FFF, the exponent of infinities and
      // NaNs.
      const unsigned biased = static_cast<unsigned>(random() % 0x7FFF);
      // The 80-bit format stores its leading 1 explicitly in bit 63. With a nonzero exponent and
      // that bit clear, the pattern would not be a valid number.
      if (biased != 0) significand |= std::uint64_t{1} << 63;
      unsigned char bytes[sizeof(long double)] = {};
      std::memcpy(bytes, &significand, sizeof significand);
      // Bytes 8 and 9 hold the exponent with the sign as the top bit. That bit stays clear because
      // biased is below 0x8000, so these extended values are not negative.
      bytes[8] = static_cast<unsigned char>(biased);
      bytes[9] = static_cast<unsigned char>(biased >> 8);
      long double v;
      std::memcpy(&v, bytes, sizeof v);
      QCOMPARE(formatDecimal(v, format), numtext::detail::formatDecimalExact(v, format));
      // The same 64 bits are read again as a double. Bit 63 is the sign there, so nearly all of
      // these values are negative; infinities and NaNs are skipped.
      double d;
      std::memcpy(&d, &significand, sizeof d);
      if (std::isfinite(d)) QCOMPARE(formatDecimal(d, format), numtext::detail::formatDecimalExact(d, format));
    }
  }

  // What formatDecimal writes, parseDecimal reads back to the same text.
  void roundTrip() {
    // Texts are compared, not values: one third is cut to fourteen 3s, so the number read back
    // differs from v, but it must be written the same way.
    for (long double v : {1.0L / 3, 123456.789L, 1e-300L, 9.87654321e100L, -2.5e-6L}) {
      const std::string text = formatDecimal(v);
      QCOMPARE(formatDecimal(numtext::parseDecimal(text)), text);
    }
  }
};

// The number core needs no window system, so a main without a GUI application is enough.
QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
