/*
 * Checks how the decimal and thousand separators are taken from a locale's symbols: from given
 * strings, from named locales, and from the system locale at start-up. The program has two roles:
 * normally it runs the tests, and with --print-format it applies the regional settings, prints the
 * two separators and ends. The start-up test runs the program in that second role as a child
 * process and compares what it prints.
 */
#include <cstdio>

#include <QLocale>
#include <QProcess>
#include <QTest>

#include "numtext/numtext.h"
#include "startup/regionalsettings.h"

class TestRegionalSettings : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test and each row; the number format is shared by the whole process, so it is
  // set back to its default.
  void cleanup() { numtext::setNumberFormat({}); }

  // clang-format off
  void symbols_data() {
    QTest::addColumn<QString>("decimalPoint");
    QTest::addColumn<QString>("groupSeparator");
    QTest::addColumn<uint>("decimalSeparator");
    QTest::addColumn<uint>("thousandSeparator");
    QTest::newRow("Ukrainian: comma and no-break space") << "," << "\u00A0" << uint(U',') << uint(0xA0);
    QTest::newRow("English: point and comma") << "." << "," << uint(U'.') << uint(U',');
    QTest::newRow("only the first character counts") << ",." << "'x" << uint(U',') << uint(U'\'');
    QTest::newRow("three characters are still read") << "abc" << "xyz" << uint(U'a') << uint(U'x');
    // A symbol longer than three characters is not cut but replaced, by a point or a comma.
    QTest::newRow("more than three characters: defaults") << "abcd" << "wxyz" << uint(U'.') << uint(U',');
    QTest::newRow("empty symbols: defaults") << "" << "" << uint(U'.') << uint(U',');
    // Characters are counted as code points: the second symbol has three of them but four UTF-16
    // units, and is still read.
    QTest::newRow("a code point beyond 16 bits is one character")
        << QString::fromUcs4(U"\U0001D7D8") << QString::fromUcs4(U"\U0001F600ab") << uint(0x1D7D8) << uint(0x1F600);
  }
  // clang-format on
  void symbols() {
    QFETCH(QString, decimalPoint);
    QFETCH(QString, groupSeparator);
    QFETCH(uint, decimalSeparator);
    QFETCH(uint, thousandSeparator);
    const numtext::NumberFormat format = ombrix::numberFormatFromSymbols(decimalPoint, groupSeparator);
    // Compared as numbers, so that a failure shows the code of a separator that may be invisible,
    // such as 0xA0.
    QCOMPARE(uint(format.decimalSeparator), decimalSeparator);
    QCOMPARE(uint(format.thousandSeparator), thousandSeparator);
  }

  // What the desktop's locales give, read through the same function.
  void locales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<uint>("decimalSeparator");
    QTest::addColumn<uint>("thousandSeparator");
    QTest::newRow("uk_UA") << "uk_UA" << uint(U',') << uint(0xA0);
    QTest::newRow("en_US") << "en_US" << uint(U'.') << uint(U',');
    QTest::newRow("de_DE") << "de_DE" << uint(U',') << uint(U'.');
  }
  void locales() {
    QFETCH(QString, locale);
    QFETCH(uint, decimalSeparator);
    QFETCH(uint, thousandSeparator);
    const QLocale l(locale);
    const numtext::NumberFormat format = ombrix::numberFormatFromSymbols(l.decimalPoint(), l.groupSeparator());
    QCOMPARE(uint(format.decimalSeparator), decimalSeparator);
    QCOMPARE(uint(format.thousandSeparator), thousandSeparator);
  }

  // QLocale::system() is read from the environment of the process, so each
  // row starts this test program anew with its numeric locale.
  void startUpReadsTheSystemLocale_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QByteArray>("printed");
    // The two codes in hex, decimal separator first: 2c is a comma, a0 the no-break space, 2e a
    // point.
    QTest::newRow("uk_UA") << "uk_UA.UTF-8" << QByteArray("2c a0");
    QTest::newRow("en_US") << "en_US.UTF-8" << QByteArray("2e 2c");
    QTest::newRow("C") << "C" << QByteArray("2e 2c");
  }
  void startUpReadsTheSystemLocale() {
    QFETCH(QString, lcAll);
    QFETCH(QByteArray, printed);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LC_NUMERIC and LANG, so whatever the child inherits of those does not
    // matter.
    env.insert("LC_ALL", lcAll);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--print-format"});
    // Also false when the child could not be started.
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.readAllStandardOutput(), printed);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Taken only as the sole argument; any other command line goes on to QTest.
  if (argc == 2 && QByteArray(argv[1]) == "--print-format") {
    ombrix::applyRegionalSettings();
    const numtext::NumberFormat& format = numtext::currentNumberFormat();
    // No newline, because the parent compares the output byte for byte. Returning from main
    // flushes it.
    std::printf("%x %x", unsigned(format.decimalSeparator), unsigned(format.thousandSeparator));
    return 0;
  }
  TestRegionalSettings test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_regionalsettings.moc"
