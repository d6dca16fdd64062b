#include "models/calculatormodel.h"

#include "numtext/numtext.h"

namespace ombrix {

namespace {

// An entry key's texts: what it appends to the operand being typed, and what
// the first operand becomes when the key starts a new calculation over a shown
// answer. The comma always types "," (only ParseDecimal decides whether the
// operand holding it is a number); a new calculation gets its leading zero.
struct EntryKey {
  std::string_view append;
  std::string_view start;
};

constexpr EntryKey kDigit[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"},
                               {"5", "5"}, {"6", "6"}, {"7", "7"}, {"8", "8"}, {"9", "9"}};
constexpr EntryKey kComma = {",", "0,"};

}  // namespace

void CalculatorModel::Enter(std::string_view append, std::string_view start) {
  if (d_.zn.empty()) {
    d_.e1 += append;
  } else if (d_.Ans.empty()) {
    d_.e2 += append;
  } else if (!d_.e2.empty()) {
    d_ = CalculatorDisplay{};
    d_.e1 = start;
  }
  // A carried result waits for an operation key: there is no operand to type.
}

void CalculatorModel::b0Click() { Enter(kDigit[0].append, kDigit[0].start); }
void CalculatorModel::b1Click() { Enter(kDigit[1].append, kDigit[1].start); }
void CalculatorModel::b2Click() { Enter(kDigit[2].append, kDigit[2].start); }
void CalculatorModel::b3Click() { Enter(kDigit[3].append, kDigit[3].start); }
void CalculatorModel::b4Click() { Enter(kDigit[4].append, kDigit[4].start); }
void CalculatorModel::b5Click() { Enter(kDigit[5].append, kDigit[5].start); }
void CalculatorModel::b6Click() { Enter(kDigit[6].append, kDigit[6].start); }
void CalculatorModel::b7Click() { Enter(kDigit[7].append, kDigit[7].start); }
void CalculatorModel::b8Click() { Enter(kDigit[8].append, kDigit[8].start); }
void CalculatorModel::b9Click() { Enter(kDigit[9].append, kDigit[9].start); }
void CalculatorModel::bkClick() { Enter(kComma.append, kComma.start); }

void CalculatorModel::resetClick() { d_ = CalculatorDisplay{}; }

// The pending operation on the operands as they stand, as text. The first
// operand is converted before the second, so when both are bad the error names
// e1. A chained operation starts from the digits FormatDecimal wrote into e1,
// not from an unrounded result: no number is kept anywhere else.
std::string CalculatorModel::Evaluate() const {
  using numtext::Extended;
  const Extended x = numtext::ParseDecimal(d_.e1);
  const Extended y = numtext::ParseDecimal(d_.e2);
  Extended r;
  if (d_.zn == "+") {
    r = x + y;
  } else if (d_.zn == "-") {
    r = x - y;
  } else if (d_.zn == "*") {
    r = x * y;
  } else {
    r = x / y;  // no zero test: the division's own fault is the guard
  }
  return numtext::FormatDecimal(r);
}

void CalculatorModel::Operate(const char* sign, bool emptiesAns) {
  if (emptiesAns) d_.Ans.clear();
  if (d_.zn.empty()) {
    d_.zn = sign;  // e1 is not looked at: a sign may come before any digit
    return;
  }
  std::string t = Evaluate();
  d_.e1 = t;
  d_.zn = sign;
  d_.Ans = std::move(t);
  d_.e2.clear();
}

void CalculatorModel::plusClick() { Operate("+", false); }
void CalculatorModel::minusClick() { Operate("-", true); }
void CalculatorModel::mnClick() { Operate("*", true); }
void CalculatorModel::dilClick() { Operate("/", true); }

void CalculatorModel::dorClick() {
  if (d_.zn.empty()) return;
  d_.Ans = Evaluate();
}

}  // namespace ombrix
