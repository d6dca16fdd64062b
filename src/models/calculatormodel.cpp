#include "models/calculatormodel.h"

#include <stdexcept>

#include "numtext/numtext.h"

namespace ombrix {

namespace {

constexpr std::string_view kDigits = "0123456789";

std::string_view signText(Operation operation) {
  switch (operation) {
    case Operation::Plus: return "+";
    case Operation::Minus: return "-";
    case Operation::Times: return "*";
    case Operation::Divide: break;
  }
  return "/";
}

}  // namespace

// `append` goes to the operand being typed; `start` is what the first operand
// becomes when the key starts a new calculation over a shown answer.
void CalculatorModel::enter(std::string_view append, std::string_view start) {
  if (d_.operation.empty()) {
    d_.firstOperand += append;
  } else if (d_.answer.empty()) {
    d_.secondOperand += append;
  } else if (!d_.secondOperand.empty()) {
    d_ = CalculatorDisplay{};
    d_.firstOperand = start;
  }
  // A carried result waits for an operation key: there is no operand to type.
}

void CalculatorModel::enterDigit(int digit) {
  if (digit < 0 || digit > 9) throw std::out_of_range("not a digit: " + std::to_string(digit));
  const std::string_view text = kDigits.substr(static_cast<std::size_t>(digit), 1);
  enter(text, text);
}

// The comma always types "," (only parseDecimal decides whether the operand
// holding it is a number); a new calculation gets its leading zero.
void CalculatorModel::enterComma() { enter(",", "0,"); }

void CalculatorModel::reset() { d_ = CalculatorDisplay{}; }

// The pending operation on the operands as they stand, as text. The first
// operand is converted before the second, so when both are bad the error names
// the first. A chained operation starts from the digits formatDecimal wrote
// into firstOperand, not from an unrounded result: no number is kept anywhere
// else.
std::string CalculatorModel::evaluate() const {
  using numtext::Extended;
  const Extended x = numtext::parseDecimal(d_.firstOperand);
  const Extended y = numtext::parseDecimal(d_.secondOperand);
  Extended r;
  if (d_.operation == "+") {
    r = x + y;
  } else if (d_.operation == "-") {
    r = x - y;
  } else if (d_.operation == "*") {
    r = x * y;
  } else {
    r = x / y;  // no zero test: the division's own fault is the guard
  }
  return numtext::formatDecimal(r);
}

void CalculatorModel::operate(Operation operation) {
  if (operation != Operation::Plus) d_.answer.clear();
  const std::string_view sign = signText(operation);
  if (d_.operation.empty()) {
    d_.operation = sign;  // firstOperand is not looked at: a sign may come before any digit
    return;
  }
  std::string t = evaluate();
  d_.firstOperand = t;
  d_.operation = sign;
  d_.answer = std::move(t);
  d_.secondOperand.clear();
}

void CalculatorModel::equals() {
  if (d_.operation.empty()) return;
  d_.answer = evaluate();
}

}  // namespace ombrix
