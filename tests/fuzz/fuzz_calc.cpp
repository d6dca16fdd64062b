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

auto digit(int digit) {
  return [digit](CalculatorModel& calc) { calc.enterDigit(digit); };
}
auto sign(Operation operation) {
  return [operation](CalculatorModel& calc) { calc.operate(operation); };
}

// In the order of the dictionary's byte values: digits 0-9, comma, reset, the
// four signs, equals.
const Key kKeys[] = {
    {digit(0), false},
    {digit(1), false},
    {digit(2), false},
    {digit(3), false},
    {digit(4), false},
    {digit(5), false},
    {digit(6), false},
    {digit(7), false},
    {digit(8), false},
    {digit(9), false},
    {&CalculatorModel::enterComma, false},
    {&CalculatorModel::reset, false},
    {sign(Operation::Plus), false},
    {sign(Operation::Minus), true},
    {sign(Operation::Times), true},
    {sign(Operation::Divide), true},
    {&CalculatorModel::equals, false},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::string shown(const ombrix::CalculatorDisplay& d) {
  return d.firstOperand + " | " + d.operation + " | " + d.secondOperand + " | " + d.answer;
}

void checkInvariants(const ombrix::CalculatorDisplay& d) {
  fuzz::require(
      d.operation.empty() || d.operation == "+" || d.operation == "-" || d.operation == "*" || d.operation == "/",
      "the sign is empty or one of + - * /", shown(d));
  fuzz::require(!d.operation.empty() || (d.secondOperand.empty() && d.answer.empty()),
                "with no sign the second operand and the answer are empty", shown(d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  numtext::setNumberFormat(fuzz::kFormats[data[0] % fuzz::kFormatCount].numbers);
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
      fuzz::require(after.firstOperand == expected.firstOperand && after.operation == expected.operation &&
                        after.secondOperand == expected.secondOperand && after.answer == expected.answer,
                    "a failed key writes nothing", shown(before) + " -> " + shown(after));
    }
    checkInvariants(calc.display());
  }
  return 0;
}
