#pragma once

// formatDecimal with its shortcuts turned off: every rounding done in the
// big integers of biguint.h. Internal to numtext; it writes exactly what
// formatDecimal writes, and exists so that tests and fuzzers can hold the
// 64- and 128-bit shortcuts to that.

#include <string>

#include "numtext/numtext.h"

namespace numtext::detail {

std::string formatDecimalExact(long double v, const NumberFormat& format);
std::string formatDecimalExact(double v, const NumberFormat& format);

}  // namespace numtext::detail
