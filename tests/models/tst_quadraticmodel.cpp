#include <optional>
#include <QTest>

#include "models/quadraticmodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

namespace {

// The names of the shown result controls, in a fixed order, e.g. "x1 d dv".
QString Shown(const ombrix::QuadraticForm& f) {
  const std::pair<const char*, const ombrix::QuadraticResult*> controls[] = {
      {"x1", &f.x1}, {"x2", &f.x2}, {"d", &f.d}, {"x1v", &f.x1v}, {"x2v", &f.x2v}, {"dv", &f.dv}};
  QStringList shown;
  for (const auto& [name, control] : controls) {
    if (control->visible) shown << name;
  }
  return shown.join(' ');
}

// The window right after its creation: stored captions, results hidden.
ombrix::QuadraticForm Created() {
  ombrix::QuadraticForm f;
  f.k1 = f.k2 = f.k3 = "0";
  f.x1.text = "X1 = ";
  f.x2.text = "X2 = ";
  f.d.text = "D = ";
  f.x1v.text = "x1v";
  f.x2v.text = "BGRALabel1";
  f.dv.text = "BGRALabel1";
  return f;
}

// The window after solving x² − 3x + 2 = 0: everything shown.
ombrix::QuadraticForm AfterTwoRoots() {
  ombrix::QuadraticForm f = Created();
  f.Z1 = "-";
  f.k1 = "1";
  f.k2 = "3";
  f.k3 = "2";
  ombrix::Solve(f);
  return f;
}

}  // namespace

class QuadraticModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    format_.emplace();
  }
  void cleanup() { format_.reset(); }

  void solve_data();
  void solve();

 private:
  std::optional<CommaFormat> format_;
};

void QuadraticModelTest::solve_data() {
  QTest::addColumn<bool>("afterTwoRoots");
  QTest::addColumn<QString>("z0");
  QTest::addColumn<QString>("k1");
  QTest::addColumn<QString>("Z1");
  QTest::addColumn<QString>("k2");
  QTest::addColumn<QString>("z2");
  QTest::addColumn<QString>("k3");
  QTest::addColumn<QString>("dv");
  QTest::addColumn<QString>("x1v");
  QTest::addColumn<QString>("x2v");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("error");

  const QString all = "x1 x2 d x1v x2v dv";
  const QString noRoots = QString::fromUtf8(ombrix::kNoRootsText);

  QTest::newRow("two roots") << false << "" << "1" << "-" << "3" << "" << "2"
                             << "1" << "2" << "1" << all << "";
  QTest::newRow("double root") << false << "" << "1" << "" << "2" << "" << "1"
                               << "0" << "-1" << "" << "x1 d x1v dv" << "";
  QTest::newRow("double root after two roots leaves X2 = shown")
      << true << "" << "1" << "" << "2" << "" << "1" << "0" << "-1" << "" << all << "";
  QTest::newRow("no roots") << false << "" << "1" << "" << "0" << "" << "1"
                            << "-4" << noRoots << "" << "x1 d x1v dv" << "";
  QTest::newRow("no roots after two roots leaves X2 = shown")
      << true << "" << "1" << "" << "0" << "" << "1" << "-4" << noRoots << "" << all << "";
  QTest::newRow("fractional root") << false << "" << "2" << "" << "5" << "" << "2"
                                   << "9" << "-0,5" << "-2" << all << "";
  QTest::newRow("double root of x² is a negative zero")
      << false << "" << "1" << "" << "0" << "" << "0" << "0" << "-0" << "" << "x1 d x1v dv" << "";
  QTest::newRow("X1 is the smaller root when a < 0")
      << false << "-" << "1" << "" << "0" << "" << "4" << "16" << "-2" << "2" << all << "";
  QTest::newRow("minus typed into the spin field")
      << false << "" << "-5" << "" << "0" << "" << "5" << "100" << "-1" << "1" << all << "";
  QTest::newRow("plus sign reads like the blank sign")
      << false << "+" << "1" << "-" << "3" << "+" << "2" << "1" << "2" << "1" << all << "";
  QTest::newRow("root of an irrational discriminant")
      << false << "" << "1" << "" << "0" << "-" << "2" << "8" << "1,4142135623731"
      << "-1,4142135623731" << all << "";

  // a = 0: D is written, then the division by 2·a fails.
  QTest::newRow("start state: 0 / 0")
      << false << "" << "0" << "" << "0" << "" << "0" << "0" << "x1v" << "" << "x1 d x1v dv"
      << "Invalid floating point operation";
  QTest::newRow("a = 0 after two roots keeps the earlier X1")
      << true << "" << "0" << "" << "0" << "" << "0" << "0" << "2" << "" << all
      << "Invalid floating point operation";
  QTest::newRow("a = -0") << false << "-" << "0" << "" << "0" << "" << "0" << "0" << "x1v" << ""
                          << "x1 d x1v dv" << "Invalid floating point operation";
  QTest::newRow("a = 0, b < 0: non-zero / 0")
      << false << "" << "0" << "-" << "2" << "" << "5" << "4" << "x1v" << "BGRALabel1"
      << "x1 x2 d x1v dv" << "Division by zero";
  QTest::newRow("a = 0, b > 0: -b + √D is 0")
      << false << "" << "0" << "" << "2" << "" << "5" << "4" << "x1v" << "BGRALabel1"
      << "x1 x2 d x1v dv" << "Invalid floating point operation";

  // A coefficient that is no number: only x1 and d have been shown.
  QTest::newRow("empty spin text")
      << false << "" << "1" << "" << "" << "" << "1" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << "x1 d" << "\"\" is an invalid float";
  QTest::newRow("sign minus before a typed minus")
      << false << "-" << "-5" << "" << "1" << "" << "1" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << "x1 d" << "\"--5\" is an invalid float";
  QTest::newRow("the first bad coefficient is named")
      << false << "" << "1" << "+" << "5-" << "" << "" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << "x1 d" << "\"+5-\" is an invalid float";
  QTest::newRow("bad coefficient after two roots changes nothing")
      << true << "" << "1" << "" << "1" << "" << "1+" << "1" << "2" << "1" << all
      << "\"1+\" is an invalid float";
  // Typed digits alone cannot get there (309 digits exceed the longest number
  // text), but the model must still refuse to store it.
  QTest::newRow("beyond the double range")
      << false << "" << "1" << "" << "1e309" << "" << "1" << "BGRALabel1" << "x1v"
      << "BGRALabel1" << "x1 d" << "Floating point overflow";
}

void QuadraticModelTest::solve() {
  QFETCH(bool, afterTwoRoots);
  QFETCH(QString, z0);
  QFETCH(QString, k1);
  QFETCH(QString, Z1);
  QFETCH(QString, k2);
  QFETCH(QString, z2);
  QFETCH(QString, k3);
  QFETCH(QString, dv);
  QFETCH(QString, x1v);
  QFETCH(QString, x2v);
  QFETCH(QString, shown);
  QFETCH(QString, error);

  ombrix::QuadraticForm f = afterTwoRoots ? AfterTwoRoots() : Created();
  f.z0 = z0.toStdString();
  f.k1 = k1.toStdString();
  f.Z1 = Z1.toStdString();
  f.k2 = k2.toStdString();
  f.z2 = z2.toStdString();
  f.k3 = k3.toStdString();

  QString raised;
  try {
    ombrix::Solve(f);
  } catch (const numtext::Exception& e) {
    raised = QString::fromUtf8(e.what());
  }
  QCOMPARE(raised, error);
  QCOMPARE(QString::fromStdString(f.dv.text), dv);
  QCOMPARE(QString::fromStdString(f.x1v.text), x1v);
  QCOMPARE(QString::fromStdString(f.x2v.text), x2v);
  QCOMPARE(Shown(f), shown);
  // The labels beside the values are never rewritten.
  QCOMPARE(f.x1.text, "X1 = ");
  QCOMPARE(f.x2.text, "X2 = ");
  QCOMPARE(f.d.text, "D = ");
}

QTEST_GUILESS_MAIN(QuadraticModelTest)
#include "tst_quadraticmodel.moc"
