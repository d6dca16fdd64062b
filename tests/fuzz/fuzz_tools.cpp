// The four tool models fed arbitrary field texts. The first byte picks the
// tool, the number format and the triangle's mode; the texts follow, split at
// the byte 0xFF. Promises:
//  - the power tool raises nothing at all: a result or the empty text;
//  - the trigonometric, quadratic and triangle tools raise only our errors;
//  - a trigonometric line starts with its function and the angle as typed;
//  - the triangle's a*h mode never touches the perimeter.

#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "models/powermodel.h"
#include "models/quadraticmodel.h"
#include "models/trianglemodel.h"
#include "models/trigmodel.h"
#include "numtext/numtext.h"

namespace {

void power(fuzz::Fields& in) {
  const std::string base = in.next();
  const std::string exponent = in.next();
  const std::string power = ombrix::powerText(base, exponent);
  if (power.empty()) return;
  try {
    numtext::parseDecimal(power);
  } catch (const numtext::Exception&) {
    fuzz::broken("a power is a number", power);
  }
}

void trig(fuzz::Fields& in) {
  const std::string function = in.next();
  const std::string angle = in.next();
  try {
    const std::optional<std::string> line = ombrix::trigLine(function, angle);
    if (line) {
      fuzz::require(line->starts_with(function + "(" + angle + ") = "),
                    "the line names the function and the angle as typed", *line);
    }
  } catch (const numtext::Exception&) {
  }
}

void quadratic(fuzz::Fields& in) {
  ombrix::QuadraticForm form;
  for (std::string* text :
       {&form.signA, &form.signB, &form.signC, &form.coefficientA, &form.coefficientB, &form.coefficientC}) {
    *text = in.next();
  }
  try {
    ombrix::solve(form);
  } catch (const numtext::Exception&) {
  }
}

void triangle(fuzz::Fields& in, bool heightMode) {
  ombrix::TriangleForm form;
  for (std::string* text : {&form.sideA, &form.sideB, &form.sideC, &form.height, &form.perimeter}) {
    *text = in.next();
  }
  form.heightEnabled = heightMode;
  const std::string perimeter = form.perimeter;
  try {
    ombrix::compute(form);
  } catch (const numtext::Exception&) {
  }
  if (heightMode) fuzz::require(form.perimeter == perimeter, "the a*h mode leaves the perimeter", perimeter);
  ombrix::zeroIdleFields(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  numtext::setNumberFormat(fuzz::kFormats[(choice / 4) % fuzz::kFormatCount].numbers);
  fuzz::Fields in(data + 1, size - 1);
  switch (choice % 4) {
    case 0: power(in); break;
    case 1: trig(in); break;
    case 2: quadratic(in); break;
    default: triangle(in, (choice / 12) % 2); break;
  }
  return 0;
}
