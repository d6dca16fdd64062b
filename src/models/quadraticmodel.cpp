#include "models/quadraticmodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

// The sign button's caption is the number's own sign: "-" and a typed "-5"
// make "--5", which is no number.
Extended Coefficient(const std::string& sign, const std::string& text) {
  return numtext::ToDouble(numtext::ParseDecimal(sign + text));
}

}  // namespace

void Solve(QuadraticForm& form) {
  form.x1.visible = true;
  form.d.visible = true;
  const Extended a = Coefficient(form.z0, form.k1);
  const Extended b = Coefficient(form.Z1, form.k2);
  const Extended c = Coefficient(form.z2, form.k3);
  form.dv.visible = true;

  const Extended D = b * b - (4 * a) * c;
  form.dv.text = numtext::FormatDecimal(D);

  if (D < 0) {
    form.x1v.visible = true;
    form.x2v.text.clear();
    form.x1v.text = kNoRootsText;
  } else if (D > 0) {
    form.x2.visible = true;
    form.x1v.visible = true;
    form.x1v.text = numtext::FormatDecimal((-b + numtext::Sqrt(D)) / (2 * a));
    form.x2v.visible = true;
    form.x2v.text = numtext::FormatDecimal((-b - numtext::Sqrt(D)) / (2 * a));
  } else {
    form.x1v.visible = true;
    form.x2v.text.clear();
    form.x1v.text = numtext::FormatDecimal(numtext::ToDouble(-b / (2 * a)));
  }
}

}  // namespace ombrix
