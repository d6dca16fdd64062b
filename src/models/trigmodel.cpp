/*
 * Turns a function name and an angle in degrees into a result line: parse, look the name up in a
 * table, apply its function to the radians, format.
 */
#include "models/trigmodel.h"

#include <array>

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

// A zero tangent raises EDivByZero here.
Extended Cot(Extended r) { return Extended(1) / numtext::Tan(r); }

struct Function {
  std::string_view name;
  Extended (*apply)(Extended);
};

// The order of comparison; the name is also the line's prefix.
constexpr std::array<Function, 4> kFunctions{{
    {"sin", numtext::Sin},
    {"cos", numtext::Cos},
    {"tg", numtext::Tan},
    {"ctg", Cot},
}};

}  // namespace

std::optional<std::string> TrigLine(std::string_view function, std::string_view angleText) {
  const double x = numtext::ToDouble(numtext::ParseDecimal(angleText));
  for (const Function& f : kFunctions) {
    if (function == f.name) {
      // Widening x first keeps the quotient at extended precision: 30 becomes about 0.52333
      // radians.
      const Extended y = f.apply(Extended(x) / kDegreesPerRadian);
      std::string line(f.name);
      line += '(';
      line += angleText;
      line += ") = ";
      line += numtext::FormatDecimal(y);
      return line;
    }
  }
  return std::nullopt;
}

}  // namespace ombrix
