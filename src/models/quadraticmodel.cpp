/*
 * Reads three coefficients from the form's sign captions and spin texts, then lets the
 * discriminant's sign choose which result controls to fill. Numtext arithmetic throws on a fault,
 * so the order of assignments decides what a failed solve leaves on the form.
 */
#include "models/quadraticmodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

// The sign button's caption is the number's own sign: "-" and a typed "-5"
// make "--5", which is no number.
Extended coefficient(const std::string& sign, const std::string& text) {
  return numtext::toDouble(numtext::parseDecimal(sign + text));
}

}  // namespace

void solve(QuadraticForm& form) {
  form.root1Caption.visible = true;
  form.discriminantCaption.visible = true;
  const Extended a = coefficient(form.signA, form.coefficientA);
  const Extended b = coefficient(form.signB, form.coefficientB);
  const Extended c = coefficient(form.signC, form.coefficientC);
  form.discriminant.visible = true;

  const Extended D = b * b - (4 * a) * c;
  form.discriminant.text = numtext::formatDecimal(D);

  if (D < 0) {
    form.root1.visible = true;
    form.root2.text.clear();
    form.root1.text = kNoRootsText;
  } else if (D > 0) {
    form.root2Caption.visible = true;
    form.root1.visible = true;
    // With a = 0, D is b·b: b = 2 makes this 0 / 0 and raises EInvalidOp, b = -2 makes it 4 / 0
    // and raises EDivByZero.
    form.root1.text = numtext::formatDecimal((-b + numtext::squareRoot(D)) / (2 * a));
    form.root2.visible = true;
    form.root2.text = numtext::formatDecimal((-b - numtext::squareRoot(D)) / (2 * a));
  } else {
    form.root1.visible = true;
    form.root2.text.clear();
    form.root1.text = numtext::formatDecimal(numtext::toDouble(-b / (2 * a)));
  }
}

}  // namespace ombrix
