/*
 * Looks the function name up in a small table, applies the matching entry to the angle in radians
 * and builds the result line from the text as typed.
 */
#include "models/trigmodel.h"

#include <array>

#include "numtext/numtext.h"

namespace ombrix {

namespace {

using numtext::Extended;

Extended cotangent(Extended r) { return Extended(1) / numtext::tangent(r); }

struct Function {
  std::string_view name;
  Extended (*apply)(Extended);
};

// The order of comparison; the name is also the line's prefix.
constexpr std::array<Function, 4> kFunctions{{
    {"sin", numtext::sine},
    {"cos", numtext::cosine},
    {"tg", numtext::tangent},
    {"ctg", cotangent},
}};

}  // namespace

std::optional<std::string> trigLine(std::string_view function, std::string_view angleText) {
  const double x = numtext::toDouble(numtext::parseDecimal(angleText));
  for (const Function& f : kFunctions) {
    if (function == f.name) {
      // Dividing as Extended keeps the quotient in extended precision: 30 degrees becomes about
      // 0.523333, which is 30 · 3.14 / 180.
      const Extended y = f.apply(Extended(x) / kDegreesPerRadian);
      std::string line(f.name);
      line += '(';
      line += angleText;
      line += ") = ";
      line += numtext::formatDecimal(y);
      return line;
    }
  }
  return std::nullopt;
}

}  // namespace ombrix
