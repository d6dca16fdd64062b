#pragma once

#include <string>
#include <string_view>

namespace ombrix {

// The four display texts of the calculator (UTF-8); a field is empty when its
// text has length 0.
struct CalculatorDisplay {
  std::string e1;   // first operand as typed, or the result an operation key carried
  std::string zn;   // pending sign: "+", "-", "*", "/" or empty
  std::string e2;   // second operand as typed
  std::string Ans;  // the answer of the last evaluation
};

// The keypad calculator, one operation at a time. Its whole state is the four
// texts: numbers exist only while an operation key or the equals key converts
// the operands (numtext::ParseDecimal), computes at extended precision and
// writes the result back (numtext::FormatDecimal).
//
// Which of zn, Ans and e2 are empty tells the state the keys act on:
//   first operand   zn empty (then e2 and Ans are empty too)
//   second operand  zn set, Ans empty
//   answer shown    zn set, Ans set, e2 set     (the equals key succeeded)
//   result carried  zn set, Ans set, e2 empty   (an operation key carried the result)
//
// Entry keys (digits, comma) and reset never fail. Operation keys and the
// equals key raise numtext's errors (EConvertError for an operand that is not
// a number, EDivByZero, EInvalidOp, EOverflow) and write nothing to the
// display until the conversions and the arithmetic have succeeded.
class CalculatorModel {
 public:
  const CalculatorDisplay& display() const { return d_; }

  // Entry keys: append their text to the operand being typed; with an answer
  // shown they start a new calculation; with a result carried they do nothing.
  void b0Click();
  void b1Click();
  void b2Click();
  void b3Click();
  void b4Click();
  void b5Click();
  void b6Click();
  void b7Click();
  void b8Click();
  void b9Click();
  void bkClick();  // always "," whatever the decimal separator; "0," on a restart
  void resetClick();

  // Operation keys: choose the sign, or carry out the pending operation first
  // and keep its result as the new first operand. All but plusClick empty Ans
  // before anything else, so that change stays even when they fail.
  void plusClick();
  void minusClick();
  void mnClick();
  void dilClick();
  // The equals key: shows the answer of the pending operation; Ans keeps its
  // old text when the evaluation fails.
  void dorClick();

 private:
  void Enter(std::string_view append, std::string_view start);
  void Operate(const char* sign, bool emptiesAns);
  std::string Evaluate() const;

  CalculatorDisplay d_;
};

}  // namespace ombrix
