/*
 * Checks ombrix::trigLine, which turns a function name and an angle in degrees into a line such as
 * "cos(60) = 0,50045968900821". It can end in three ways, tested apart: a line, an empty optional
 * for an unknown name, or a numtext exception. The angle is read and stored as a double before the
 * name is looked at, so a bad angle wins over an unknown name. The expected digits rest on
 * kDegreesPerRadian, which takes pi as 3,14.
 */
#include <optional>
#include <string>

#include <QTest>

#include "models/trigmodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

namespace {

std::optional<std::string> lineOf(const QString& function, const QString& angle) {
  return ombrix::trigLine(function.toStdString(), angle.toStdString());
}

// Drops all before " = ", because the line repeats the angle as typed and two different angle
// texts would never compare equal.
QString resultOf(const QString& angle) {
  const std::string line = lineOf("sin", angle).value();
  return QString::fromStdString(line.substr(line.find(" = ")));
}

}  // namespace

class TestTrigModel : public QObject {
  Q_OBJECT

 private slots:
  void init() { format_.emplace(); }
  void cleanup() { format_.reset(); }

  void degreesPerRadianIsTheNearestExtended();
  void line_data();
  void line();
  void noFunctionChosen_data();
  void noFunctionChosen();
  void angleIsStoredAtDoublePrecision();
  void errors_data();
  void errors();

 private:
  std::optional<CommaFormat> format_;
};

void TestTrigModel::degreesPerRadianIsTheNearestExtended() {
  // 180 / 3,14 = 57,3248407643312..., compared without tolerance. The text has a decimal comma, so
  // it can be read only while the comma format is in force.
  QVERIFY(ombrix::kDegreesPerRadian == numtext::parseDecimal("57,32484076433121"));
}

// clang-format off
void TestTrigModel::line_data() {
  QTest::addColumn<QString>("function");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("expected");

  QTest::newRow("sin 30 with pi as 3.14") << "sin" << "30" << "sin(30) = 0,4997701026431";
  QTest::newRow("cos 60") << "cos" << "60" << "cos(60) = 0,50045968900821";
  QTest::newRow("tg 45") << "tg" << "45" << "tg(45) = 0,99920399010504";
  // Only an exactly held K gives these last digits.
  QTest::newRow("tg 90 is finite") << "tg" << "90" << "tg(90) = 1255,7655915007";
  // 180 degrees become 3,14 radians, about 0,00159 short of pi, so the result is near -1 / 0,00159
  // and nothing is divided by zero.
  QTest::newRow("ctg 180 is finite") << "ctg" << "180" << "ctg(180) = -627,882397586868";
  QTest::newRow("sin 0") << "sin" << "0" << "sin(0) = 0";
  QTest::newRow("cos 0") << "cos" << "0" << "cos(0) = 1";
  QTest::newRow("angle repeated as typed") << "sin" << "030" << "sin(030) = 0,4997701026431";
  QTest::newRow("blanks repeated as typed") << "sin" << " 30 " << "sin( 30 ) = 0,4997701026431";
}
// clang-format on

void TestTrigModel::line() {
  QFETCH(QString, function);
  QFETCH(QString, angle);
  QFETCH(QString, expected);
  const std::optional<std::string> result = lineOf(function, angle);
  // QVERIFY returns from the method when it fails, so an empty optional is not dereferenced below.
  QVERIFY(result.has_value());
  QCOMPARE(QString::fromStdString(*result), expected);
}

void TestTrigModel::noFunctionChosen_data() {
  QTest::addColumn<QString>("function");
  QTest::newRow("empty caption") << "";
  QTest::newRow("comparison is case-sensitive") << "Sin";
  QTest::newRow("the menu caption is not the name") << "sinus";
}

void TestTrigModel::noFunctionChosen() {
  QFETCH(QString, function);
  QVERIFY(!lineOf(function, "30").has_value());
}

void TestTrigModel::angleIsStoredAtDoublePrecision() {
  // 12345678901234567168 is the double nearest to 12345678901234567891; held
  // at extended precision the two angles would be 723 degrees apart.
  QCOMPARE(resultOf("12345678901234567891"), resultOf("12345678901234567168"));
  // Doubles of this size lie 2048 apart. The angle ending in 8614 is 1446 above the one ending in
  // 7168, past the midpoint of 1024, so it rounds to the next double and the sine must change.
  // This shows that the equality above is not due to the angle being ignored.
  QVERIFY(resultOf("12345678901234567891") != resultOf("12345678901234568614"));
}

// clang-format off
void TestTrigModel::errors_data() {
  QTest::addColumn<QString>("function");
  QTest::addColumn<QString>("angle");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("message");

  // The angle is read before the function is looked at.
  QTest::newRow("not a number, no function chosen")
      << "" << "abc" << "EConvertError" << "\"abc\" is an invalid float";
  QTest::newRow("empty angle") << "sin" << "" << "EConvertError" << "\"\" is an invalid float";
  QTest::newRow("point instead of comma")
      << "cos" << "2.5" << "EConvertError" << "\"2.5\" is an invalid float";
  // 1e400 can be read as an extended but exceeds the double limit of about 1,8e308, so it is the
  // storing that overflows.
  QTest::newRow("beyond double, within extended")
      << "sin" << "1e400" << "EOverflow" << "Floating point overflow";
  QTest::newRow("beyond double, no function chosen")
      << "" << "-1e400" << "EOverflow" << "Floating point overflow";
  // 0 degrees are exactly 0 radians, so the sine below the cotangent is a true zero, unlike at
  // 180.
  QTest::newRow("ctg of 0") << "ctg" << "0" << "EDivByZero" << "Division by zero";
  QTest::newRow("ctg of -0") << "ctg" << "-0" << "EDivByZero" << "Division by zero";
}
// clang-format on

void TestTrigModel::errors() {
  QFETCH(QString, function);
  QFETCH(QString, angle);
  QFETCH(QString, kind);
  QFETCH(QString, message);
  QString caughtKind;
  QString caughtMessage;
  try {
    // The returned line is dropped: if nothing is raised, both strings stay empty, and no row
    // expects an empty kind.
    lineOf(function, angle);
  } catch (const numtext::EConvertError& e) {
    caughtKind = "EConvertError";
    caughtMessage = e.what();
  } catch (const numtext::EOverflow& e) {
    caughtKind = "EOverflow";
    caughtMessage = e.what();
  } catch (const numtext::EDivByZero& e) {
    caughtKind = "EDivByZero";
    caughtMessage = e.what();
  }
  QCOMPARE(caughtKind, kind);
  QCOMPARE(caughtMessage, message);
}

QTEST_GUILESS_MAIN(TestTrigModel)
#include "tst_trigmodel.moc"
