// The calculator model fed a stream of key presses: the first byte picks the
// number format, each further byte one of the seventeen keys. Promises:
//  - only our errors come out of a key;
//  - the display keeps its invariants: the sign is empty or one of the four,
//    and with no sign the second operand and the answer are empty;
//  - a key that fails writes nothing, except that the keys -, * and / have
//    emptied the answer first.

#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "models/calculatormodel.h"
#include "numtext/numtext.h"

namespace {

using ombrix::CalculatorModel;

struct Key {
  void (CalculatorModel::*press)();
  bool emptiesAns;  // before anything else, so also when it fails
};

constexpr Key kKeys[] = {
    {&CalculatorModel::b0Click, false},   {&CalculatorModel::b1Click, false},    {&CalculatorModel::b2Click, false},
    {&CalculatorModel::b3Click, false},   {&CalculatorModel::b4Click, false},    {&CalculatorModel::b5Click, false},
    {&CalculatorModel::b6Click, false},   {&CalculatorModel::b7Click, false},    {&CalculatorModel::b8Click, false},
    {&CalculatorModel::b9Click, false},   {&CalculatorModel::bkClick, false},    {&CalculatorModel::resetClick, false},
    {&CalculatorModel::plusClick, false}, {&CalculatorModel::minusClick, true},  {&CalculatorModel::mnClick, true},
    {&CalculatorModel::dilClick, true},   {&CalculatorModel::dorClick, false},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::string Shown(const ombrix::CalculatorDisplay& d) { return d.e1 + " | " + d.zn + " | " + d.e2 + " | " + d.Ans; }

void CheckInvariants(const ombrix::CalculatorDisplay& d) {
  fuzz::Require(d.zn.empty() || d.zn == "+" || d.zn == "-" || d.zn == "*" || d.zn == "/",
                "the sign is empty or one of + - * /", Shown(d));
  fuzz::Require(!d.zn.empty() || (d.e2.empty() && d.Ans.empty()),
                "with no sign the second operand and the answer are empty", Shown(d));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  numtext::SetNumberFormat(fuzz::kFormats[data[0] % fuzz::kFormatCount].numbers);
  ombrix::CalculatorModel calc;
  for (std::size_t i = 1; i < size; ++i) {
    const Key& key = kKeys[data[i] % kKeyCount];
    const ombrix::CalculatorDisplay before = calc.display();
    try {
      (calc.*key.press)();
    } catch (const numtext::Exception&) {
      ombrix::CalculatorDisplay expected = before;
      if (key.emptiesAns) expected.Ans.clear();
      const ombrix::CalculatorDisplay& after = calc.display();
      fuzz::Require(after.e1 == expected.e1 && after.zn == expected.zn && after.e2 == expected.e2 &&
                        after.Ans == expected.Ans,
                    "a failed key writes nothing", Shown(before) + " -> " + Shown(after));
    }
    CheckInvariants(calc.display());
  }
  return 0;
}
