/*
 * Builds the messages of four numtext errors and keeps the number format that formatDecimal uses
 * when none is passed.
 */
#include "numtext/numtext.h"

namespace numtext {

EConvertError::EConvertError(std::string_view text) : Exception("\"" + std::string(text) + "\" is an invalid float") {}

EDivByZero::EDivByZero() : EInterror("Division by zero") {}

EInvalidOp::EInvalidOp() : EMathError("Invalid floating point operation") {}

EOverflow::EOverflow() : EMathError("Floating point overflow") {}

namespace {
NumberFormat currentFormat;
}

void setNumberFormat(const NumberFormat& format) { currentFormat = format; }

// Returns a reference, so later setNumberFormat calls show through it.
const NumberFormat& currentNumberFormat() { return currentFormat; }

}  // namespace numtext
