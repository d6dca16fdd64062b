#include "models/trianglemodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

Extended Length(const std::string& text) { return numtext::ToDouble(numtext::ParseDecimal(text)); }

}  // namespace

void Compute(TriangleForm& form) {
  const Extended a = Length(form.sideA);
  const Extended b = Length(form.sideB);
  const Extended c = Length(form.sideC);
  const Extended s = numtext::ToDouble((b + a + c) / 2);

  // From here on a failure is never reported: the area is left empty instead.
  if (!form.heightEnabled) {
    try {
      form.perimeter = numtext::FormatDecimal(numtext::ToDouble(b + a + c)) + "  cm";
      Extended q = (s - a) * s;
      q = q * (s - b);
      q = q * (s - c);
      form.area = numtext::FormatDecimal(numtext::Sqrt(q)) + "   cm²";
    } catch (const numtext::Exception&) {
      form.area.clear();
    }
  } else {
    try {
      const Extended h = Length(form.height);
      form.area = numtext::FormatDecimal(numtext::ToDouble(h * a / 2)) + "  cm²";
    } catch (const numtext::Exception&) {
      form.area.clear();
    }
  }
}

void ZeroIdleFields(TriangleForm& form) {
  if (form.heightEnabled) {
    form.sideB = "0";
    form.sideC = "0";
  } else {
    form.height = "0";
  }
}

}  // namespace ombrix
