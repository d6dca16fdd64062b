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

void Power(fuzz::Fields& in) {
  const std::string base = in.Next();
  const std::string exponent = in.Next();
  const std::string power = ombrix::PowerText(base, exponent);
  if (power.empty()) return;
  try {
    numtext::ParseDecimal(power);
  } catch (const numtext::Exception&) {
    fuzz::Broken("a power is a number", power);
  }
}

void Trig(fuzz::Fields& in) {
  const std::string function = in.Next();
  const std::string angle = in.Next();
  try {
    const std::optional<std::string> line = ombrix::TrigLine(function, angle);
    if (line) {
      fuzz::Require(line->starts_with(function + "(" + angle + ") = "),
                    "the line names the function and the angle as typed", *line);
    }
  } catch (const numtext::Exception&) {
  }
}

void Quadratic(fuzz::Fields& in) {
  ombrix::QuadraticForm form;
  for (std::string* text :
       {&form.signA, &form.signB, &form.signC, &form.coefficientA, &form.coefficientB, &form.coefficientC}) {
    *text = in.Next();
  }
  try {
    ombrix::Solve(form);
  } catch (const numtext::Exception&) {
  }
}

void Triangle(fuzz::Fields& in, bool heightMode) {
  ombrix::TriangleForm form;
  for (std::string* text : {&form.sideA, &form.sideB, &form.sideC, &form.height, &form.perimeter}) {
    *text = in.Next();
  }
  form.heightEnabled = heightMode;
  const std::string perimeter = form.perimeter;
  try {
    ombrix::Compute(form);
  } catch (const numtext::Exception&) {
  }
  if (heightMode) fuzz::Require(form.perimeter == perimeter, "the a*h mode leaves the perimeter", perimeter);
  ombrix::ZeroIdleFields(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  numtext::SetNumberFormat(fuzz::kFormats[(choice / 4) % fuzz::kFormatCount].numbers);
  fuzz::Fields in(data + 1, size - 1);
  switch (choice % 4) {
    case 0: Power(in); break;
    case 1: Trig(in); break;
    case 2: Quadratic(in); break;
    default: Triangle(in, (choice / 12) % 2); break;
  }
  return 0;
}
