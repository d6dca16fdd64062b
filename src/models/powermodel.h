#pragma once

#include <string>
#include <string_view>

namespace ombrix {

// The power base^exponent as the power window shows it:
// exp(exponent * ln base) in extended precision, written with formatDecimal.
// It exists only for base > 0, so every failure (base or exponent not a
// number, base <= 0, a result beyond the extended range) gives the empty text
// instead of an error; a result below the extended range is no failure and
// comes out as 0 or a tiny number.
//
// With the separator ",": ("2", "10") -> "1024", ("2", "0,5") ->
// "1,4142135623731", ("10", "-5000") -> "0"; ("0", "2"), ("-8", "3"),
// ("10", "5000"), ("", "1") -> "".
std::string powerText(std::string_view base, std::string_view exponent);

}  // namespace ombrix
