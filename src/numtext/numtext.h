#pragma once

// Decimal text and arithmetic faults: the one place where the tools turn the
// text of a control into a number and a number back into text.
//
// Numbers are 80-bit extended values (`long double` on x86-64). Every fault
// of the arithmetic is raised as an error before its result can be used, so
// no infinity and no NaN ever reaches a tool. Standard C++ only.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace numtext {

// ---------------------------------------------------------------------------
// Number format: the separators a text is read and written with. The
// conversions below take one, as an argument; the windows use the
// program's current one, filled once at start-up from the desktop's
// regional settings and constant afterwards.

struct NumberFormat {
  char32_t decimalSeparator = U'.';
  char32_t thousandSeparator = U',';
};

void setNumberFormat(const NumberFormat& format);
const NumberFormat& currentNumberFormat();

// ---------------------------------------------------------------------------
// Errors. Each carries a fixed message (the conversion error names its text),
// UTF-8; message() holds it whole, what() stops at an embedded NUL.

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Text that is not a number: "\"<text>\" is an invalid float".
class EConvertError : public Exception {
 public:
  explicit EConvertError(std::string_view text);
};

class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EInterror : public EExternal {
 public:
  using EExternal::EExternal;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

// "Division by zero": a non-zero number divided by zero, the logarithm of zero.
class EDivByZero : public EInterror {
 public:
  EDivByZero();
};

// "Invalid floating point operation": 0 / 0, the root or logarithm of a
// negative number.
class EInvalidOp : public EMathError {
 public:
  EInvalidOp();
};

// "Floating point overflow": a result beyond the range of its destination.
class EOverflow : public EMathError {
 public:
  EOverflow();
};

// ---------------------------------------------------------------------------
// parseDecimal: decimal text (UTF-8) to the extended value, in `format`
// (the program's current format when none is given).
//
// Accepted, once the decimal separator has become "." and the characters
// 0..32 are trimmed from both ends: an optional sign, digits, optionally the
// separator and digits, optionally "E" or "e" with an optional sign and at
// least one digit; at least one mantissa digit.
//
// Rejected with EConvertError (message naming `utf8Text` unchanged):
//  - any occurrence of the thousands separator (when it differs from the
//    decimal one);
//  - a "." when the decimal separator is something else;
//  - kMaxTextLength or more characters left after trimming;
//  - anything else that does not match the pattern above.
// EOverflow: a value beyond the extended range ("1e5000", also an exponent of
// any number of digits such as "1e99999999999999999999").
// A value below the normal range becomes subnormal or zero without error
// ("1e-5000" is 0; "0e99999" is 0; "-0" is a negative zero).
//
// The value is the nearest extended value for up to kExactDigits
// significant digits scaled by at most 10^kExactScale; beyond that it may
// differ in the last bit.
//
// With the separator ",": "2,5" -> 2.5, " +2,5 " -> 2.5, ",5" -> 0.5,
// "5," -> 5, "1,5E-3" -> 0.0015; "2.5", "2,5,1", "1 000" -> EConvertError.
long double parseDecimal(std::string_view utf8Text, const NumberFormat& format);
long double parseDecimal(std::string_view utf8Text);

inline constexpr std::size_t kMaxTextLength = 256;
inline constexpr int kExactDigits = 19;
inline constexpr int kExactScale = 27;

// ---------------------------------------------------------------------------
// formatDecimal: a value to the general decimal text, at most
// kFormatDigits significant digits, the decimal separator of `format` (the
// program's current format when none is given), trailing fractional zeros
// removed.
//
// Fixed form for 1E-5 <= |v| < 1E15 (after rounding); otherwise the exponent
// form d,dddddddddddddd E[-]x with trailing zeros removed.
// Rounding is half away from zero, decided exactly; below 1E15 the part
// being rounded is first enlarged by the relative amount 2^-63 (extended
// form) or 2^-52 (double form).
//
// Examples (separator ","): 1/3 -> "0,33333333333333", 2/3 ->
// "0,66666666666667", 0.0000099999 -> "9,9999E-6", 1E15 -> "1E15",
// 1234567890123456 -> "1,23456789012346E15", -0 -> "-0".
// Infinities and NaN (never produced by the checked arithmetic below) are
// written "+Inf", "-Inf" and "Nan". Raises nothing.
std::string formatDecimal(long double v, const NumberFormat& format);
std::string formatDecimal(long double v);

// The double form: `v` rounded to double first, and 15 instead of 17 digits
// in the first rounding, which carries 999999999999999.5 to "1E15".
std::string formatDecimal(double v, const NumberFormat& format);
std::string formatDecimal(double v);

inline constexpr int kFormatDigits = 15;

// ---------------------------------------------------------------------------
// Checked extended arithmetic. `Extended` is a long double whose operations
// raise the fault's error instead of producing an infinity or NaN, so tool
// code reads like its formula: `(-b + squareRoot(D)) / (2 * a)`. Underflow is no
// fault: tiny results become subnormal or zero.
//
//   x + y, x - y, x * y   EOverflow beyond the extended range
//   x / y                 EDivByZero for x != 0 and y == 0, EInvalidOp for
//                         0 / 0, EOverflow
//   squareRoot(x)               EInvalidOp for x < 0 (the root of -0 is -0)
//   naturalLog(x)                 EDivByZero for x == 0, EInvalidOp for x < 0
//   exponential(x)                EOverflow beyond the extended range
//   Sin, Cos, Tan         never fail for finite x
//   toDouble(x)           rounds to nearest; EOverflow beyond the double range
//
// Mixing with plain `double` arithmetic is the caller's risk: convert a
// stored double to Extended before it enters a formula.
class Extended {
 public:
  constexpr Extended(long double v = 0) : v_(v) {}  // NOLINT: a value type
  constexpr long double value() const { return v_; }
  constexpr Extended operator-() const { return Extended(-v_); }
  friend constexpr auto operator<=>(Extended, Extended) = default;
  friend constexpr bool operator==(Extended, Extended) = default;

  friend Extended operator+(Extended x, Extended y);
  friend Extended operator-(Extended x, Extended y);
  friend Extended operator*(Extended x, Extended y);
  friend Extended operator/(Extended x, Extended y);

 private:
  long double v_;
};

Extended squareRoot(Extended x);
Extended naturalLog(Extended x);
Extended exponential(Extended x);
Extended sine(Extended x);
Extended cosine(Extended x);
Extended tangent(Extended x);
double toDouble(Extended x);

inline std::string formatDecimal(Extended v) { return formatDecimal(v.value()); }

}  // namespace numtext
