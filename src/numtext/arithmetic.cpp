#include <cmath>

#include "numtext/numtext.h"

// Faults are found by testing operands and results rather than by x87 traps:
// the program's floating-point environment stays the platform default, and
// every fault still raises its error before its result can be stored.

namespace numtext {
namespace {

Extended checked(long double r) {
  if (std::isnan(r)) throw EInvalidOp();
  if (std::isinf(r)) throw EOverflow();
  return Extended(r);
}

}  // namespace

Extended operator+(Extended x, Extended y) { return checked(x.v_ + y.v_); }
Extended operator-(Extended x, Extended y) { return checked(x.v_ - y.v_); }
Extended operator*(Extended x, Extended y) { return checked(x.v_ * y.v_); }

Extended operator/(Extended x, Extended y) {
  if (y.v_ == 0) {
    if (x.v_ == 0 || std::isnan(x.v_)) throw EInvalidOp();
    throw EDivByZero();
  }
  return checked(x.v_ / y.v_);
}

Extended squareRoot(Extended x) {
  if (x.value() < 0) throw EInvalidOp();
  return checked(std::sqrt(x.value()));
}

Extended naturalLog(Extended x) {
  if (x.value() == 0) throw EDivByZero();
  if (x.value() < 0) throw EInvalidOp();
  return checked(std::log(x.value()));
}

Extended exponential(Extended x) { return checked(std::exp(x.value())); }
Extended sine(Extended x) { return checked(std::sin(x.value())); }
Extended cosine(Extended x) { return checked(std::cos(x.value())); }
Extended tangent(Extended x) { return checked(std::tan(x.value())); }

double toDouble(Extended x) {
  const double d = static_cast<double>(x.value());
  if (std::isinf(d) && !std::isinf(x.value())) throw EOverflow();
  if (std::isnan(d)) throw EInvalidOp();
  return d;
}

}  // namespace numtext
