// Checked extended arithmetic against the fault table. Plain C++: the number
// core links no Qt, and this test proves it.

#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <type_traits>

#include "numtext/numtext.h"

using namespace numtext;

// These derivations decide which handlers take a fault: main catches Exception alone, so
// EDivByZero reaches it through EInterror and EExternal. The checks run at compile time, and a
// changed base class stops the build.
static_assert(std::is_base_of_v<EInterror, EDivByZero> && std::is_base_of_v<EExternal, EInterror>);
static_assert(std::is_base_of_v<EMathError, EInvalidOp> && std::is_base_of_v<EMathError, EOverflow>);
static_assert(std::is_base_of_v<EExternal, EMathError> && std::is_base_of_v<Exception, EExternal>);
static_assert(std::is_base_of_v<Exception, EConvertError> && std::is_base_of_v<std::exception, Exception>);

namespace {

enum class Outcome { Value, DivByZero, InvalidOp, Overflow };

struct Case {
  const char* name;
  // Deferred in a lambda so that a fault is thrown inside main's try block. Computed while kCases
  // is being initialised, it would end the program before main starts.
  std::function<long double()> run;
  Outcome outcome;
  // Compared bit for sign as well as by value; in rows that expect a fault it is a mere filler and
  // is not looked at.
  long double value;  // when the outcome is a value
};

// The error's class and its exact message together.
bool matches(const Exception& e, Outcome outcome) {
  // Both the class and the text must fit: a right message on a wrong class fails, since
  // dynamic_cast on a pointer gives null instead of throwing.
  const std::string m = e.what();
  switch (outcome) {
    case Outcome::DivByZero: return dynamic_cast<const EDivByZero*>(&e) && m == "Division by zero";
    case Outcome::InvalidOp: return dynamic_cast<const EInvalidOp*>(&e) && m == "Invalid floating point operation";
    case Outcome::Overflow: return dynamic_cast<const EOverflow*>(&e) && m == "Floating point overflow";
    // An exception where a value was expected is always a mismatch.
    case Outcome::Value: return false;
  }
  return false;
}

const Extended kZero = 0;
const Extended kOne = 1;
// Squared, this is 1E8000, past the largest extended of about 1.19E4932, while kTiny squared is
// 1E-8000, below the smallest subnormal, and becomes 0. Both literals need the 80-bit long double.
const Extended kHuge = 1e4000L;
const Extended kTiny = 1e-4000L;

// Overflow is a fault but underflow is a plain zero. A zero divisor alone gives DivByZero, as does
// ln(0), whereas 0 / 0 is InvalidOp.
const Case kCases[] = {
    {"1 / 0", [] { return (kOne / kZero).value(); }, Outcome::DivByZero, 0},
    {"-1 / -0", [] { return (-kOne / -kZero).value(); }, Outcome::DivByZero, 0},
    {"0 / 0", [] { return (kZero / kZero).value(); }, Outcome::InvalidOp, 0},
    {"sqrt(-1)", [] { return squareRoot(-kOne).value(); }, Outcome::InvalidOp, 0},
    {"sqrt(-0) is -0", [] { return squareRoot(-kZero).value(); }, Outcome::Value, -0.0L},
    {"ln(0)", [] { return naturalLog(kZero).value(); }, Outcome::DivByZero, 0},
    {"ln(-1)", [] { return naturalLog(-kOne).value(); }, Outcome::InvalidOp, 0},
    {"1E4000 * 1E4000", [] { return (kHuge * kHuge).value(); }, Outcome::Overflow, 0},
    {"1.1E4932 + 1.1E4932", [] { return (Extended(1.1e4932L) + Extended(1.1e4932L)).value(); }, Outcome::Overflow, 0},
    {"1E-4000 * 1E-4000 underflows", [] { return (kTiny * kTiny).value(); }, Outcome::Value, 0},
    {"exp(20000)", [] { return exponential(20000).value(); }, Outcome::Overflow, 0},
    {"exp(-20000) underflows", [] { return exponential(-20000).value(); }, Outcome::Value, 0},
    {"1E400 to double", [] { return (long double)toDouble(1e400L); }, Outcome::Overflow, 0},
    {"-1E400 to double", [] { return (long double)toDouble(-1e400L); }, Outcome::Overflow, 0},
    {"1E-400 to double underflows", [] { return (long double)toDouble(1e-400L); }, Outcome::Value, 0},
    {"10 / 4", [] { return (Extended(10) / Extended(4)).value(); }, Outcome::Value, 2.5L},
    {"7 - 9", [] { return (Extended(7) - Extended(9)).value(); }, Outcome::Value, -2},
    {"sin(0)", [] { return sine(kZero).value(); }, Outcome::Value, 0},
    {"cos(0)", [] { return cosine(kZero).value(); }, Outcome::Value, 1},
    {"tan(0)", [] { return tangent(kZero).value(); }, Outcome::Value, 0},
};

}  // namespace

int main() {
  int passed = 0;
  int failed = 0;
  for (const Case& c : kCases) {
    std::string got;
    try {
      const long double v = c.run();
      // The sign is compared apart because -0.0 == 0.0 holds; without it the sqrt(-0) row would
      // accept +0. A NaN fails too, being unequal to everything.
      got = c.outcome == Outcome::Value && v == c.value && std::signbit(v) == std::signbit(c.value)
                ? "ok"
                : "value " + std::to_string(double(v));
    } catch (const Exception& e) {
      // An unexpected fault is reported with its message and the loop goes on to the next row.
      got = matches(e, c.outcome) ? "ok" : std::string("error ") + e.what();
    }
    if (got == "ok") {
      ++passed;
    } else {
      ++failed;
      std::cout << "FAIL " << c.name << ": " << got << '\n';
    }
  }
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
