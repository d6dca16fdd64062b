#include <cmath>

#include "numtext/numtext.h"

// Faults are found by testing operands and results rather than by x87 traps:
// the program's floating-point environment stays the platform default, and
// every fault still raises its error before its result can be stored.

namespace numtext {
namespace {

Extended Checked(long double r) {
  if (std::isnan(r)) throw EInvalidOp();
  if (std::isinf(r)) throw EOverflow();
  return Extended(r);
}

}  // namespace

Extended operator+(Extended x, Extended y) { return Checked(x.v_ + y.v_); }
Extended operator-(Extended x, Extended y) { return Checked(x.v_ - y.v_); }
Extended operator*(Extended x, Extended y) { return Checked(x.v_ * y.v_); }

Extended operator/(Extended x, Extended y) {
  if (y.v_ == 0) {
    if (x.v_ == 0 || std::isnan(x.v_)) throw EInvalidOp();
    throw EDivByZero();
  }
  return Checked(x.v_ / y.v_);
}

Extended Sqrt(Extended x) {
  if (x.value() < 0) throw EInvalidOp();
  return Checked(std::sqrt(x.value()));
}

Extended Ln(Extended x) {
  if (x.value() == 0) throw EDivByZero();
  if (x.value() < 0) throw EInvalidOp();
  return Checked(std::log(x.value()));
}

Extended Exp(Extended x) { return Checked(std::exp(x.value())); }
Extended Sin(Extended x) { return Checked(std::sin(x.value())); }
Extended Cos(Extended x) { return Checked(std::cos(x.value())); }
Extended Tan(Extended x) { return Checked(std::tan(x.value())); }

double ToDouble(Extended x) {
  const double d = static_cast<double>(x.value());
  if (std::isinf(d) && !std::isinf(x.value())) throw EOverflow();
  if (std::isnan(d)) throw EInvalidOp();
  return d;
}

}  // namespace numtext
