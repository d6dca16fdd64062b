// The calculator model fed a stream of key presses: the first byte picks the
// number format, each further byte one of the seventeen keys. Promises:
//  - only our errors come out of a key;
//  - the display keeps its invariants: the sign is empty or one of the four,
//    and with no sign the second operand and the answer are empty;
//  - a key that fails writes nothing, except that the keys -, * and / have
//    emptied the answer first.

#include <cstdint>
#include <functional>
#include <string>

#include "fuzzcheck.h"
#include "models/calculatormodel.h"
#include "numtext/numtext.h"

namespace {

using ombrix::CalculatorModel;
using ombrix::Operation;

struct Key {
  std::function<void(CalculatorModel&)> press;
  bool emptiesAnswer;  // before anything else, so also when it fails
};

auto Digit(int digit) {
  return [digit](CalculatorModel& calc) { calc.EnterDigit(digit); };
}
auto Sign(Operation operation) {
  return [operation](CalculatorModel& calc) { calc.Operate(operation); };
}

// In the order of the dictionary's byte values: digits 0-9, comma, reset, the
// four signs, equals.
const Key kKeys[] = {
    {Digit(0), false},
    {Digit(1), false},
    {Digit(2), false},
    {Digit(3), false},
    {Digit(4), false},
    {Digit(5), false},
    {Digit(6), false},
    {Digit(7), false},
    {Digit(8), false},
    {Digit(9), false},
    {&CalculatorModel::EnterComma, false},
    {&CalculatorModel::Reset, false},
    {Sign(Operation::Plus), false},
    {Sign(Operation::Minus), true},
    {Sign(Operation::Times), true},
    {Sign(Operation::Divide), true},
    {&CalculatorModel::Equals, false},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::string Shown(const ombrix::CalculatorDisplay& d) {
  return d.firstOperand + " | " + d.operation + " | " + d.secondOperand + " | " + d.answer;
}

void CheckInvariants(const ombrix::CalculatorDisplay& d) {
  fuzz::Require(
      d.operation.empty() || d.operation == "+" || d.operation == "-" || d.operation == "*" || d.operation == "/",
      "the sign is empty or one of + - * /", Shown(d));
  fuzz::Require(!d.operation.empty() || (d.secondOperand.empty() && d.answer.empty()),
                "with no sign the second operand and the answer are empty", Shown(d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  numtext::SetNumberFormat(fuzz::kFormats[data[0] % fuzz::kFormatCount].numbers);
  CalculatorModel calc;
  for (std::size_t i = 1; i < size; ++i) {
    const Key& key = kKeys[data[i] % kKeyCount];
    const ombrix::CalculatorDisplay before = calc.display();
    try {
      key.press(calc);
    } catch (const numtext::Exception&) {
      ombrix::CalculatorDisplay expected = before;
      if (key.emptiesAnswer) expected.answer.clear();
      const ombrix::CalculatorDisplay& after = calc.display();
      fuzz::Require(after.firstOperand == expected.firstOperand && after.operation == expected.operation &&
                        after.secondOperand == expected.secondOperand && after.answer == expected.answer,
                    "a failed key writes nothing", Shown(before) + " -> " + Shown(after));
    }
    CheckInvariants(calc.display());
  }
  return 0;
}
