#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

// Degrees per radian as the trigonometric tool counts them: 180 / 3.14 to 16
// significant digits, held at extended precision. It is deliberately not
// 180 / pi; rounded to double instead, tg(90) would end in ...50055 rather
// than ...5007.
inline constexpr long double kDegreesPerRadian = 57.32484076433121L;

// The result line of the trigonometric tool for the chosen function name
// ("sin", "cos", "tg", "ctg", compared exactly) and the angle text in
// degrees, e.g. ("sin", "30") -> "sin(30) = 0,4997701026431". The angle is
// repeated as typed: ("sin", "030") -> "sin(030) = ...".
//
// The angle is parsed first and stored at double precision, whatever the
// function: EConvertError for text that is not a number, EOverflow beyond
// the double range. Then, when the function name is none of the four (no
// function chosen yet), nullopt: nothing is to change. "ctg" of a zero
// angle raises EDivByZero.
std::optional<std::string> trigLine(std::string_view function, std::string_view angleText);

}  // namespace ombrix
