#include "models/trianglemodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

Extended Length(const std::string& text) {
  return numtext::ToDouble(numtext::ParseDecimal(text));
}

}  // namespace

void Compute(TriangleForm& form) {
  const Extended a = Length(form.Edit2);
  const Extended b = Length(form.Edit3);
  const Extended c = Length(form.Edit1);
  const Extended s = numtext::ToDouble((b + a + c) / 2);

  // From here on a failure is never reported: the area is left empty instead.
  if (!form.edit4Enabled) {
    try {
      form.Label7 = numtext::FormatDecimal(numtext::ToDouble(b + a + c)) + "  cm";
      Extended q = (s - a) * s;
      q = q * (s - b);
      q = q * (s - c);
      form.Label8 = numtext::FormatDecimal(numtext::Sqrt(q)) + "   cm²";
    } catch (const numtext::Exception&) {
      form.Label8.clear();
    }
  } else {
    try {
      const Extended h = Length(form.Edit4);
      form.Label8 = numtext::FormatDecimal(numtext::ToDouble(h * a / 2)) + "  cm²";
    } catch (const numtext::Exception&) {
      form.Label8.clear();
    }
  }
}

void ZeroIdleFields(TriangleForm& form) {
  if (form.edit4Enabled) {
    form.Edit3 = "0";
    form.Edit1 = "0";
  } else {
    form.Edit4 = "0";
  }
}

}  // namespace ombrix
