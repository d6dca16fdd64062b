/*
 * Checks ombrix::powerText, which takes a base and an exponent as text and returns the power as
 * text. Each row of power_data() goes through one call in power(), and failure is expected as an
 * empty text, not as an exception, be it unreadable input, a base of zero or below, or an
 * overflow. The numbers are written with a decimal comma, so a CommaFormat object lives from
 * init() to cleanup() around each row.
 */
#include <optional>

#include <QTest>

#include "models/powermodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

class TestPowerModel : public QObject {
  Q_OBJECT

 private slots:
  void init() { format_.emplace(); }
  void cleanup() { format_.reset(); }

  void power_data();
  void power();

 private:
  std::optional<CommaFormat> format_;
};

// clang-format off
void TestPowerModel::power_data() {
  QTest::addColumn<QString>("base");
  QTest::addColumn<QString>("exponent");
  QTest::addColumn<QString>("power");

  QTest::newRow("2 to the 10") << "2" << "10" << "1024";
  QTest::newRow("any base to the 0 is 1") << "5" << "0" << "1";
  QTest::newRow("1 to a fractional power") << "1" << "123,45" << "1";
  QTest::newRow("1 to a negative power") << "1" << "-7" << "1";
  QTest::newRow("square root of 4") << "4" << "0,5" << "2";
  // 1,41421356237309505 rounded to 15 digits ends in 310, and the closing zero is dropped.
  QTest::newRow("square root of 2") << "2" << "0,5" << "1,4142135623731";
  QTest::newRow("negative power") << "10" << "-2" << "0,01";
  QTest::newRow("fractional base") << "0,5" << "3" << "0,125";

  // ln base has no value for base <= 0, even where base^exponent would.
  QTest::newRow("zero base") << "0" << "2" << "";
  QTest::newRow("negative zero base") << "-0" << "3" << "";
  QTest::newRow("negative base, even power") << "-2" << "2" << "";
  QTest::newRow("negative base, odd power") << "-8" << "3" << "";

  QTest::newRow("base empty") << "" << "2" << "";
  QTest::newRow("exponent empty") << "2" << "" << "";
  QTest::newRow("base not a number") << "abc" << "2" << "";
  QTest::newRow("exponent not a number") << "2" << "1x" << "";
  QTest::newRow("point instead of comma") << "2" << "0.5" << "";
  QTest::newRow("base beyond the extended range") << "1e5000" << "1" << "";

  QTest::newRow("overflow") << "10" << "5000" << "";
  // 10^-5000 lies below the smallest extended value, near 1E-4951, and comes out as "0", so the
  // empty text stays the mark of failure.
  QTest::newRow("underflow is 0, not a failure") << "10" << "-5000" << "0";
}
// clang-format on

void TestPowerModel::power() {
  QFETCH(QString, base);
  QFETCH(QString, exponent);
  QFETCH(QString, power);
  QCOMPARE(QString::fromStdString(ombrix::powerText(base.toStdString(), exponent.toStdString())), power);
}

QTEST_GUILESS_MAIN(TestPowerModel)
#include "tst_powermodel.moc"
