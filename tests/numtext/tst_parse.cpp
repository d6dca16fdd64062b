/*
 * Checks how parseDecimal turns text into a long double: which texts it takes, which it refuses
 * with EConvertError, and which are well formed but too large and give EOverflow. Calls without a
 * format use the program-wide one, set to the comma before each row by init; separators() passes
 * its own instead. Exactness is measured against strtold on random numbers, and the last test
 * feeds in very long texts and random bytes.
 */
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include <QTest>

#include "numtext/numtext.h"
#include "support/commaformat.h"

using numtext::parseDecimal;

Q_DECLARE_METATYPE(long double)

namespace {

// Plain equality takes 0 and -0 for the same value, so the sign bit is compared as well; the rows
// that expect -0.0 depend on it.
bool sameValue(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }
}  // namespace

class TestParse : public QObject {
  Q_OBJECT

 private slots:
  void init() { numtext::setNumberFormat(kCommaFormat); }
  void cleanup() { numtext::setNumberFormat({}); }

  void accepted_data() {
    // The texts are byte arrays because some of the rejected ones hold a NUL or invalid UTF-8,
    // which a QString would not carry unchanged.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<long double>("value");
    QTest::newRow("comma as the point") << QByteArray("2,5") << 2.5L;
    QTest::newRow("blanks around") << QByteArray(" 2,5 ") << 2.5L;
    QTest::newRow("tabs and newlines around") << QByteArray("\t2,5\r\n") << 2.5L;
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1f7"
    // would be read as one escape.
    QTest::newRow("control characters around") << QByteArray(
                                                      "\x01\x1f"
                                                      "7\x1f")
                                               << 7.0L;
    QTest::newRow("plus sign") << QByteArray("+2,5") << 2.5L;
    // Digits on one side of the separator are enough, as the next row shows for the other side; a
    // lone separator is refused.
    QTest::newRow("nothing after the point") << QByteArray("5,") << 5.0L;
    QTest::newRow("nothing before the point") << QByteArray(",5") << 0.5L;
    QTest::newRow("exponent") << QByteArray("1e3") << 1000.0L;
    QTest::newRow("fraction and negative exponent") << QByteArray("1,5E-3") << 1.5e-3L;
    QTest::newRow("exponent with plus") << QByteArray("2E+2") << 200.0L;
    QTest::newRow("leading zeros") << QByteArray("007") << 7.0L;
    QTest::newRow("negative") << QByteArray("-12,75") << -12.75L;
    QTest::newRow("negative zero") << QByteArray("-0") << -0.0L;
    // Too small a value is not an error: it becomes zero and keeps its sign, unlike too large a
    // value, which throws.
    QTest::newRow("below the range") << QByteArray("1e-5000") << 0.0L;
    // The exponent has twenty digits and is beyond 64 bits, so it must not wrap round to a small
    // or positive number.
    QTest::newRow("far below the range") << QByteArray("1e-99999999999999999999") << 0.0L;
    QTest::newRow("negative, far below the range") << QByteArray("-1e-99999999999999999999") << -0.0L;
    // A zero mantissa stays zero whatever the exponent, so this must not be reported as an
    // overflow.
    QTest::newRow("zero with a huge exponent") << QByteArray("0e99999") << 0.0L;
    QTest::newRow("zero with an endless exponent") << QByteArray("0,000e99999999999999999999999") << 0.0L;
    QTest::newRow("largest power of ten") << QByteArray("1e4932") << 1e4932L;
    QTest::newRow("scaled in two steps") << QByteArray("1e4931") << 1e4931L;
    // 254 zeros and the 5 make 255 characters, the longest number accepted.
    QTest::newRow("255 characters") << QByteArray(254, '0') + "5" << 5.0L;
  }
  void accepted() {
    QFETCH(QByteArray, text);
    QFETCH(long double, value);
    QVERIFY(sameValue(parseDecimal(text.toStdString()), value));
  }

  void rejected_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blank") << QByteArray(" ");
    QTest::newRow("lone separator") << QByteArray(",");
    QTest::newRow("lone sign") << QByteArray("-");
    QTest::newRow("the point is not the separator") << QByteArray("2.5");
    QTest::newRow("two separators") << QByteArray("2,5,1");
    QTest::newRow("blank inside") << QByteArray("1 000");
    QTest::newRow("thousands separator") << QByteArray("1\u00A0000");
    QTest::newRow("exponent without digits") << QByteArray("1e");
    QTest::newRow("exponent with a sign only") << QByteArray("1e+");
    QTest::newRow("exponent without mantissa") << QByteArray("e3");
    QTest::newRow("separator and exponent only") << QByteArray(",e3");
    QTest::newRow("letters") << QByteArray("abc");
    QTest::newRow("letter after the number") << QByteArray("12x");
    QTest::newRow("two signs") << QByteArray("--5");
    QTest::newRow("sign after blank") << QByteArray("- 5");
    // As a number, 256 ones would fit the range easily; it is the length that is refused.
    QTest::newRow("256 digits") << QByteArray(256, '1');
    // The length is given because the constructor would otherwise stop at the NUL, and the literal
    // is split because "\02" would be a single octal escape.
    QTest::newRow("embedded NUL") << QByteArray(
        "1\0"
        "2",
        3);
    QTest::newRow("invalid UTF-8") << QByteArray(
        "\xff\xfe"
        "1");
    // strtold would accept this text and the next, so they show that the grammar here is narrower.
    QTest::newRow("hex") << QByteArray("0x10");
    QTest::newRow("infinity") << QByteArray("inf");
  }
  void rejected() {
    QFETCH(QByteArray, text);
    const std::string s = text.toStdString();
    try {
      parseDecimal(s);
      // QFAIL leaves the function at once, so a text that is wrongly accepted cannot pass.
      QFAIL("accepted");
    } catch (const numtext::EConvertError& e) {
      // The message quotes the text as it was passed in, blanks and unreadable bytes included.
      QCOMPARE(e.message(), "\"" + s + "\" is an invalid float");
    }
  }

  void overflow_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("beyond the range") << QByteArray("1e5000");
    // The largest extended is about 1,19E4932, so 1,2E4932 is only just too large.
    QTest::newRow("just beyond the largest") << QByteArray("1,2e4932");
    QTest::newRow("endless exponent") << QByteArray("1e99999999999999999999");
    QTest::newRow("negative") << QByteArray("-1e5000");
    // Mantissa and exponent each fit on their own, but together they make about 1E5000.
    QTest::newRow("many digits and a large exponent") << QByteArray(200, '9') + "e4800";
  }
  // The class matters: these texts are valid numbers, so EConvertError would be the wrong answer.
  void overflow() {
    QFETCH(QByteArray, text);
    QVERIFY_THROWS_EXCEPTION(numtext::EOverflow, parseDecimal(text.toStdString()));
  }

  void separators_data() {
    QTest::addColumn<uint>("decimal");
    QTest::addColumn<uint>("thousands");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::newRow("point format takes the point") << uint('.') << uint(',') << QByteArray("2.5") << true << 2.5;
    QTest::newRow("point format refuses the comma") << uint('.') << uint(',') << QByteArray("2,5") << false << 0.0;
    // When both separators are the same character it counts as the decimal one; refusing it as a
    // thousands separator would make every fraction invalid.
    QTest::newRow("same separators skip the thousands rule")
        << uint(',') << uint(',') << QByteArray("2,5") << true << 2.5;
    QTest::newRow("non-ASCII decimal separator")
        << uint(0x066B) << uint(0x066C) << QByteArray("2\u066B5") << true << 2.5;
    QTest::newRow("non-ASCII thousands separator")
        << uint(0x066B) << uint(0x066C) << QByteArray("1\u066C000") << false << 0.0;
    QTest::newRow("second separator stays")
        << uint(0x066B) << uint(0x066C) << QByteArray("2\u066B5\u066B") << false << 0.0;
    // Formats whose separators are read in the text as it stands, and those
    // that need the rules step by step: blanks, the point and pattern
    // characters as separators.
    QTest::newRow("apostrophe as the separator") << uint('\'') << uint(',') << QByteArray("2'5") << true << 2.5;
    // A blank that separates thousands is refused like any other thousands separator, even at the
    // ends, where blanks are otherwise skipped.
    QTest::newRow("blank thousands separator refuses blanks around")
        << uint(',') << uint(' ') << QByteArray(" 2,5 ") << false << 0.0;
    QTest::newRow("blank thousands separator takes a bare number")
        << uint(',') << uint(' ') << QByteArray("2,5") << true << 2.5;
    QTest::newRow("point as thousands separator") << uint(',') << uint('.') << QByteArray("2.5") << false << 0.0;
    QTest::newRow("blank as the decimal separator") << uint(' ') << uint(',') << QByteArray("2 5") << true << 2.5;
    // The first e is the separator and the second starts the exponent: 1.5 times 10 gives 15.
    QTest::newRow("letter e as the decimal separator") << uint('e') << uint('x') << QByteArray("1e5e1") << true << 15.0;
    // The limit counts characters, not bytes: 253 zeros, the separator and the 5 are 255
    // characters in 256 bytes. One more zero, in the next row, is too many.
    QTest::newRow("two-byte separator, 255 characters")
        << uint(0x066B) << uint(0x066C) << QByteArray(253, '0') + "\u066B5" << true << 0.5;
    QTest::newRow("two-byte separator, 256 characters")
        << uint(0x066B) << uint(0x066C) << QByteArray(254, '0') + "\u066B5" << false << 0.0;
  }
  void separators() {
    QFETCH(uint, decimal);
    QFETCH(uint, thousands);
    QFETCH(QByteArray, text);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    // Given as the argument; the program's current format stays the comma.
    const numtext::NumberFormat format{char32_t(decimal), char32_t(thousands)};
    if (accepted) {
      // QCOMPARE allows doubles a small relative difference; exact results are the business of
      // accepted() and nearestValue().
      QCOMPARE(double(parseDecimal(text.toStdString(), format)), value);
    } else {
      QVERIFY_THROWS_EXCEPTION(numtext::EConvertError, parseDecimal(text.toStdString(), format));
    }
  }

  // Up to 19 significant digits scaled by at most 10^27 the result is the
  // nearest extended value; glibc's strtold is correctly rounded.
  void nearestValue() {
    numtext::setNumberFormat({});
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
      // Nineteen digits stay below 10^19 and so below 2^64, which means the digits fit the 64-bit
      // significand without rounding.
      const int digits = 1 + int(random() % 19);
      std::string text;
      for (int d = 0; d < digits; ++d) text += char('0' + random() % 10);
      // The scale runs from -27 to 27. 10^27 is 5^27 times a power of two, and 5^27 fits 64 bits,
      // so the power is exact as well and one multiplication or division rounds only once.
      const int scale = int(random() % 55) - 27;
      text += "e" + std::to_string(scale);
      const long double expected = std::strtold(text.c_str(), nullptr);
      QVERIFY2(parseDecimal(text) == expected, text.c_str());
    }
  }

  // Hostile input neither crashes nor hangs: texts of any length and content.
  void hostileInput() {
    // A megabyte of blanks on each side must not count towards the length limit.
    const std::string padded = std::string(1 << 20, ' ') + "42" + std::string(1 << 20, '\n');
    QCOMPARE(double(parseDecimal(padded)), 42.0);
    // A text of a million digits is refused for its length, as EConvertError and not as EOverflow.
    QVERIFY_THROWS_EXCEPTION(numtext::EConvertError, parseDecimal(std::string(1 << 20, '7')));
    std::string noise;
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
      noise.assign(random() % 40, '\0');
      // Every byte value can occur, including NUL and bytes that are not valid UTF-8.
      for (char& c : noise) c = char(random() % 256);
      try {
        // Either a value or one of the library's own exceptions will do; an exception of another
        // type would escape and fail the test.
        parseDecimal(noise);
      } catch (const numtext::Exception&) {
      }
    }
  }
};

QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"
