/*
 * Parses the three sides, then computes the area by one of two methods, chosen by whether the
 * height field is enabled. The sides are parsed outside the try blocks, so their errors reach the
 * caller.
 */
#include "models/trianglemodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

Extended length(const std::string& text) { return numtext::toDouble(numtext::parseDecimal(text)); }

}  // namespace

void compute(TriangleForm& form) {
  const Extended a = length(form.sideA);
  const Extended b = length(form.sideB);
  const Extended c = length(form.sideC);
  const Extended s = numtext::toDouble((b + a + c) / 2);

  // From here on a failure is never reported: the area is left empty instead.
  if (!form.heightEnabled) {
    try {
      form.perimeter = numtext::formatDecimal(numtext::toDouble(b + a + c)) + "  cm";
      Extended q = (s - a) * s;
      q = q * (s - b);
      q = q * (s - c);
      // For 1, 1, 5, s is 3.5 and s - c is -1.5, so q is negative and squareRoot throws after the
      // perimeter is written.
      form.area = numtext::formatDecimal(numtext::squareRoot(q)) + "   cm²";
    } catch (const numtext::Exception&) {
      form.area.clear();
    }
  } else {
    try {
      const Extended h = length(form.height);
      form.area = numtext::formatDecimal(numtext::toDouble(h * a / 2)) + "  cm²";
    } catch (const numtext::Exception&) {
      form.area.clear();
    }
  }
}

void zeroIdleFields(TriangleForm& form) {
  if (form.heightEnabled) {
    // compute parses b and c in this mode too, so they must hold numbers.
    form.sideB = "0";
    form.sideC = "0";
  } else {
    form.height = "0";
  }
}

}  // namespace ombrix
