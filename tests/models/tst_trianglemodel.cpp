/*
 * Checks the two ways ombrix::compute works out a triangle: from three sides by Heron's formula,
 * or from side a and the height when heightEnabled is set. Inputs and outputs share one form,
 * which is seeded with earlier results, so each row shows whether perimeter and area were
 * replaced, emptied or left. A side that cannot be read raises an exception and changes neither
 * result, while a bad height or an impossible triangle only empties the area. zeroIdleFields is
 * tested apart; it sets the fields the current mode does not use to 0.
 */
#include <optional>

#include <QTest>

#include "models/trianglemodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

namespace {

// Results of an earlier compute, to see what a failing one leaves alone.
constexpr char kEarlierPerimeter[] = "12  cm";
constexpr char kEarlierArea[] = "6   cm²";

}  // namespace

class TestTriangleModel : public QObject {
  Q_OBJECT

 private slots:
  void init() { format_.emplace(); }
  void cleanup() { format_.reset(); }

  void compute_data();
  void compute();
  void zeroIdleFields_data();
  void zeroIdleFields();

 private:
  std::optional<CommaFormat> format_;
};

// clang-format off
void TestTriangleModel::compute_data() {
  QTest::addColumn<bool>("heightMode");
  QTest::addColumn<QString>("a");
  QTest::addColumn<QString>("b");
  QTest::addColumn<QString>("c");
  QTest::addColumn<QString>("h");
  QTest::addColumn<QString>("perimeter");
  QTest::addColumn<QString>("area");
  QTest::addColumn<QString>("error");

  const QString earlierP = QString::fromUtf8(kEarlierPerimeter);
  const QString earlierA = QString::fromUtf8(kEarlierArea);

  QTest::newRow("Heron 3 4 5") << false << "3" << "4" << "5" << "0" << "12  cm" << "6   cm²" << "";
  QTest::newRow("Heron unit sides") << false << "1" << "1" << "1" << "0"
                                    << "3  cm" << "0,43301270189222   cm²" << "";
  QTest::newRow("Heron sides 2,5") << false << "2,5" << "2,5" << "2,5" << "0"
                                   << "7,5  cm" << "2,70632938682637   cm²" << "";
  QTest::newRow("Heron sides 0,1: the perimeter in the double form")
      << false << "0,1" << "0,1" << "0,1" << "0" << "0,3  cm" << "0,00433012701892   cm²" << "";
  QTest::newRow("Heron flat triangle") << false << "1" << "2" << "3" << "0"
                                       << "6  cm" << "0   cm²" << "";
  // The semi-perimeter is 3,5, and 3,5 · 2,5 · 2,5 · -1,5 is negative and has no root. The
  // perimeter 7 is written all the same.
  QTest::newRow("Heron no triangle: area emptied, no error")
      << false << "1" << "1" << "5" << "0" << "7  cm" << "" << "";
  // The semi-perimeter is 3, and 3 · 6 · -1 · -2 = 36: the two negative factors cancel, so the
  // area is 6 and no error is raised.
  QTest::newRow("Heron negative side") << false << "-3" << "4" << "5" << "0"
                                       << "6  cm" << "6   cm²" << "";
  QTest::newRow("Heron ignores the height") << false << "3" << "4" << "5" << "x"
                                            << "12  cm" << "6   cm²" << "";
  // The sum 3e308 exceeds the double limit of about 1,8e308, while the semi-perimeter 1,5e308
  // still fits. The call ends without an exception, with the old perimeter kept.
  QTest::newRow("Heron perimeter beyond the double range: area emptied")
      << false << "1e308" << "1e308" << "1e308" << "0" << earlierP << "" << "";

  // 4 · 3 / 2 = 6. This mode leaves the perimeter alone and puts two blanks before the unit where
  // Heron puts three, so the text differs from the earlier area.
  QTest::newRow("a*h") << true << "4" << "0" << "0" << "3" << earlierP << "6  cm²" << "";
  QTest::newRow("a*h fractional") << true << "2,5" << "0" << "0" << "1,5"
                                  << earlierP << "1,875  cm²" << "";
  QTest::newRow("a*h h not a number: area emptied, no error")
      << true << "4" << "0" << "0" << "x" << earlierP << "" << "";
  QTest::newRow("a*h h beyond the double range") << true << "4" << "0" << "0" << "1e309"
                                                 << earlierP << "" << "";
  QTest::newRow("a*h area beyond the double range") << true << "1e308" << "0" << "0" << "10"
                                                    << earlierP << "" << "";

  // a, b and c are read unprotected in both modes, in this order.
  QTest::newRow("a not a number") << false << "x" << "4" << "5" << "0" << earlierP << earlierA
                                  << "\"x\" is an invalid float";
  QTest::newRow("empty field") << false << "3" << "" << "5" << "0" << earlierP << earlierA
                               << "\"\" is an invalid float";
  // The message repeats the field as typed, leading blank included, and names b although c is bad
  // as well.
  QTest::newRow("the first bad field is named") << false << "3" << " 4.0" << "y" << "0"
                                                << earlierP << earlierA
                                                << "\" 4.0\" is an invalid float";
  QTest::newRow("a*h still reads b") << true << "4" << "x" << "0" << "3" << earlierP << earlierA
                                     << "\"x\" is an invalid float";
  QTest::newRow("side beyond the double range") << false << "3" << "4" << "1e309" << "0"
                                                << earlierP << earlierA << "Floating point overflow";
  // Half the sum, 2,25e308, is itself too large for a double, and that raises before either result
  // is touched.
  QTest::newRow("semi-perimeter beyond the double range")
      << false << "1,5e308" << "1,5e308" << "1,5e308" << "0" << earlierP << earlierA
      << "Floating point overflow";
}
// clang-format on

void TestTriangleModel::compute() {
  QFETCH(bool, heightMode);
  QFETCH(QString, a);
  QFETCH(QString, b);
  QFETCH(QString, c);
  QFETCH(QString, h);
  QFETCH(QString, perimeter);
  QFETCH(QString, area);
  QFETCH(QString, error);

  ombrix::TriangleForm f;
  f.sideA = a.toStdString();
  f.sideB = b.toStdString();
  f.sideC = c.toStdString();
  f.height = h.toStdString();
  f.heightEnabled = heightMode;
  f.perimeter = kEarlierPerimeter;
  f.area = kEarlierArea;

  QString raised;
  try {
    ombrix::compute(f);
  } catch (const numtext::Exception& e) {
    raised = QString::fromUtf8(e.what());
  }
  QCOMPARE(raised, error);
  QCOMPARE(QString::fromStdString(f.perimeter), perimeter);
  QCOMPARE(QString::fromStdString(f.area), area);
  // The fields are inputs only.
  QCOMPARE(QString::fromStdString(f.sideA), a);
  QCOMPARE(QString::fromStdString(f.sideB), b);
  QCOMPARE(QString::fromStdString(f.sideC), c);
  QCOMPARE(QString::fromStdString(f.height), h);
}

// clang-format off
void TestTriangleModel::zeroIdleFields_data() {
  QTest::addColumn<bool>("heightMode");
  QTest::addColumn<QString>("fields");    // a b c h before
  QTest::addColumn<QString>("expected");  // a b c h after

  QTest::newRow("Heron zeroes h") << false << "3 4 5 7" << "3 4 5 0";
  // The x in b must not raise here: zeroing works on text that is no number, and it leaves
  // compute() a field it can read in this mode.
  QTest::newRow("a*h zeroes b and c") << true << "3 x 5 7" << "3 0 0 7";
  QTest::newRow("already zero") << true << "1 0 0 2" << "1 0 0 2";
}
// clang-format on

void TestTriangleModel::zeroIdleFields() {
  QFETCH(bool, heightMode);
  QFETCH(QString, fields);
  QFETCH(QString, expected);

  // A row needs four fields, none holding a blank: a blank would shift the later ones, and a
  // missing field would put in[3] out of range.
  const QStringList in = fields.split(' ');
  ombrix::TriangleForm f;
  f.sideA = in[0].toStdString();
  f.sideB = in[1].toStdString();
  f.sideC = in[2].toStdString();
  f.height = in[3].toStdString();
  f.heightEnabled = heightMode;
  ombrix::zeroIdleFields(f);
  const QStringList out = {QString::fromStdString(f.sideA), QString::fromStdString(f.sideB),
                           QString::fromStdString(f.sideC), QString::fromStdString(f.height)};
  QCOMPARE(out.join(' '), expected);
}

QTEST_GUILESS_MAIN(TestTriangleModel)
#include "tst_trianglemodel.moc"
