/*
 * Runs ombrix::solve on a form and checks what it leaves behind: the message raised, the three
 * result texts and which of the six result controls are visible. The form is both input and
 * output, so whatever a call does not write survives from before; rows therefore start from
 * created() or from formAfterTwoRoots(). Together they pin down the order of work: the captions of
 * X1 and D are shown, the coefficients are read, D is written, then the roots are divided out. A
 * failure stops solve() at its place in that order and the earlier steps stay.
 */
#include <optional>

#include <QTest>

#include "models/quadraticmodel.h"
#include "numtext/numtext.h"
#include "support/commaformat.h"

namespace {

// The names of the shown result controls, in a fixed order, e.g.
// "root1Caption discriminantCaption discriminant".
QString shownText(const ombrix::QuadraticForm& f) {
  // The names are compared as one joined string, so the order here must match the order in the
  // constants of solve_data().
  const std::pair<const char*, const ombrix::QuadraticResult*> controls[] = {
      {"root1Caption", &f.root1Caption},
      {"root2Caption", &f.root2Caption},
      {"discriminantCaption", &f.discriminantCaption},
      {"root1", &f.root1},
      {"root2", &f.root2},
      {"discriminant", &f.discriminant}};
  QStringList shown;
  for (const auto& [name, control] : controls) {
    if (control->visible) shown << name;
  }
  return shown.join(' ');
}

// The window right after its creation: stored captions, results hidden.
ombrix::QuadraticForm created() {
  ombrix::QuadraticForm f;
  f.coefficientA = f.coefficientB = f.coefficientC = "0";
  f.root1Caption.text = "X1 = ";
  f.root2Caption.text = "X2 = ";
  f.discriminantCaption.text = "D = ";
  // These three texts are no numbers, so a row that finds one of them again shows that solve()
  // left the field alone.
  f.root1.text = "x1v";
  f.root2.text = "BGRALabel1";
  f.discriminant.text = "BGRALabel1";
  return f;
}

// The window after solving x² − 3x + 2 = 0: everything shown.
ombrix::QuadraticForm formAfterTwoRoots() {
  ombrix::QuadraticForm f = created();
  f.signB = "-";
  f.coefficientA = "1";
  f.coefficientB = "3";
  f.coefficientC = "2";
  // D = 9 - 8 = 1, so X1 = (3 + 1) / 2 = 2 and X2 = (3 - 1) / 2 = 1. Rows that start here find
  // these values again wherever the second solve() writes nothing.
  ombrix::solve(f);
  return f;
}

}  // namespace

class TestQuadraticModel : public QObject {
  Q_OBJECT

 private slots:
  void init() { format_.emplace(); }
  void cleanup() { format_.reset(); }

  void solve_data();
  void solve();

 private:
  std::optional<CommaFormat> format_;
};

// clang-format off
void TestQuadraticModel::solve_data() {
  QTest::addColumn<bool>("afterTwoRoots");
  QTest::addColumn<QString>("signA");
  QTest::addColumn<QString>("coefficientA");
  QTest::addColumn<QString>("signB");
  QTest::addColumn<QString>("coefficientB");
  QTest::addColumn<QString>("signC");
  QTest::addColumn<QString>("coefficientC");
  QTest::addColumn<QString>("discriminant");
  QTest::addColumn<QString>("root1");
  QTest::addColumn<QString>("root2");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("error");

  // Which result controls show.
  const QString all = "root1Caption root2Caption discriminantCaption root1 root2 discriminant";
  const QString oneRoot = "root1Caption discriminantCaption root1 discriminant";
  // With D > 0 the X2 caption is shown before X1 is divided, the X2 value only after it, so a
  // failed division leaves this set.
  const QString allButRoot2 = "root1Caption root2Caption discriminantCaption root1 discriminant";
  const QString firstCaptions = "root1Caption discriminantCaption";
  const QString noRoots = QString::fromUtf8(ombrix::kNoRootsText);

  QTest::newRow("two roots") << false << "" << "1" << "-" << "3" << "" << "2"
                             << "1" << "2" << "1" << all << "";
  QTest::newRow("double root") << false << "" << "1" << "" << "2" << "" << "1"
                               << "0" << "-1" << "" << oneRoot << "";
  // With D = 0 the X2 text is emptied but its controls are not hidden: they keep the visibility
  // they had before the call.
  QTest::newRow("double root after two roots leaves X2 = shown")
      << true << "" << "1" << "" << "2" << "" << "1" << "0" << "-1" << "" << all << "";
  QTest::newRow("no roots") << false << "" << "1" << "" << "0" << "" << "1"
                            << "-4" << noRoots << "" << oneRoot << "";
  QTest::newRow("no roots after two roots leaves X2 = shown")
      << true << "" << "1" << "" << "0" << "" << "1" << "-4" << noRoots << "" << all << "";
  // D = 25 - 16 = 9, X1 = (-5 + 3) / 4 = -0,5 and X2 = (-5 - 3) / 4 = -2: X1 takes the plus before
  // the root.
  QTest::newRow("fractional root") << false << "" << "2" << "" << "5" << "" << "2"
                                   << "9" << "-0,5" << "-2" << all << "";
  QTest::newRow("double root of x² is a negative zero")
      << false << "" << "1" << "" << "0" << "" << "0" << "0" << "-0" << "" << oneRoot << "";
  // D = 0 + 16, and the divisor 2·a is -2, so X1 = 4 / -2 = -2.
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
      << false << "" << "0" << "" << "0" << "" << "0" << "0" << "x1v" << "" << oneRoot
      << "Invalid floating point operation";
  // D = 0 takes the single-root path: X2 is emptied before the division and X1 would be written
  // only after it, so the earlier 2 survives.
  QTest::newRow("a = 0 after two roots keeps the earlier X1")
      << true << "" << "0" << "" << "0" << "" << "0" << "0" << "2" << "" << all
      << "Invalid floating point operation";
  QTest::newRow("a = -0") << false << "-" << "0" << "" << "0" << "" << "0" << "0" << "x1v" << ""
                          << oneRoot << "Invalid floating point operation";
  // D = 4 and -b + √D = 2 + 2 = 4, so 4 / 0 is a division by zero. With b = 2 the sum is -2 + 2 =
  // 0, and 0 / 0 is an invalid operation instead.
  QTest::newRow("a = 0, b < 0: non-zero / 0")
      << false << "" << "0" << "-" << "2" << "" << "5" << "4" << "x1v" << "BGRALabel1"
      << allButRoot2 << "Division by zero";
  QTest::newRow("a = 0, b > 0: -b + √D is 0")
      << false << "" << "0" << "" << "2" << "" << "5" << "4" << "x1v" << "BGRALabel1"
      << allButRoot2 << "Invalid floating point operation";

  // A coefficient that is no number: only "X1 = " and "D = " have been shown.
  QTest::newRow("empty spin text")
      << false << "" << "1" << "" << "" << "" << "1" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << firstCaptions << "\"\" is an invalid float";
  // Sign and field are joined as text before they are read: "-" and "-5" make "--5".
  QTest::newRow("sign minus before a typed minus")
      << false << "-" << "-5" << "" << "1" << "" << "1" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << firstCaptions << "\"--5\" is an invalid float";
  QTest::newRow("the first bad coefficient is named")
      << false << "" << "1" << "+" << "5-" << "" << "" << "BGRALabel1" << "x1v" << "BGRALabel1"
      << firstCaptions << "\"+5-\" is an invalid float";
  QTest::newRow("bad coefficient after two roots changes nothing")
      << true << "" << "1" << "" << "1" << "" << "1+" << "1" << "2" << "1" << all
      << "\"1+\" is an invalid float";
  // Typed digits alone cannot get there (309 digits exceed the longest number
  // text), but the model must still refuse to store it.
  QTest::newRow("beyond the double range")
      << false << "" << "1" << "" << "1e309" << "" << "1" << "BGRALabel1" << "x1v"
      << "BGRALabel1" << firstCaptions << "Floating point overflow";
}
// clang-format on

void TestQuadraticModel::solve() {
  QFETCH(bool, afterTwoRoots);
  QFETCH(QString, signA);
  QFETCH(QString, coefficientA);
  QFETCH(QString, signB);
  QFETCH(QString, coefficientB);
  QFETCH(QString, signC);
  QFETCH(QString, coefficientC);
  QFETCH(QString, discriminant);
  QFETCH(QString, root1);
  QFETCH(QString, root2);
  QFETCH(QString, shown);
  QFETCH(QString, error);

  // Built outside the try block, so an exception from the preparing solve() is not mistaken for
  // the error the row expects.
  ombrix::QuadraticForm f = afterTwoRoots ? formAfterTwoRoots() : created();
  f.signA = signA.toStdString();
  f.coefficientA = coefficientA.toStdString();
  f.signB = signB.toStdString();
  f.coefficientB = coefficientB.toStdString();
  f.signC = signC.toStdString();
  f.coefficientC = coefficientC.toStdString();

  // Stays empty when nothing is raised, as rows with an empty error column require. The form is
  // compared after a raise too, because the half-done state is part of what callers see.
  QString raised;
  try {
    ombrix::solve(f);
  } catch (const numtext::Exception& e) {
    raised = QString::fromUtf8(e.what());
  }
  QCOMPARE(raised, error);
  QCOMPARE(QString::fromStdString(f.discriminant.text), discriminant);
  QCOMPARE(QString::fromStdString(f.root1.text), root1);
  QCOMPARE(QString::fromStdString(f.root2.text), root2);
  QCOMPARE(shownText(f), shown);
  // The labels beside the values are never rewritten.
  QCOMPARE(f.root1Caption.text, "X1 = ");
  QCOMPARE(f.root2Caption.text, "X2 = ");
  QCOMPARE(f.discriminantCaption.text, "D = ");
}

QTEST_GUILESS_MAIN(TestQuadraticModel)
#include "tst_quadraticmodel.moc"
