#pragma once

#include <string>
#include <string_view>

namespace ombrix {

// The four display texts of the calculator (UTF-8); a field is empty when its
// text has length 0.
struct CalculatorDisplay {
  std::string firstOperand;   // as typed, or the result an operation key carried
  std::string operation;      // pending sign: "+", "-", "*", "/" or empty
  std::string secondOperand;  // as typed
  std::string answer;         // the answer of the last evaluation
};

// The four operation keys; the display shows them as "+", "-", "*" and "/".
enum class Operation { Plus, Minus, Times, Divide };

// The keypad calculator, one operation at a time. Its whole state is the four
// texts: numbers exist only while an operation key or the equals key converts
// the operands (numtext::parseDecimal), computes at extended precision and
// writes the result back (numtext::formatDecimal).
//
// Which of operation, answer and secondOperand are empty tells the state the
// keys act on:
//   first operand   operation empty (then secondOperand and answer are too)
//   second operand  operation set, answer empty
//   answer shown    operation set, answer set, secondOperand set
//                   (the equals key succeeded)
//   result carried  operation set, answer set, secondOperand empty
//                   (an operation key carried the result)
//
// Entry keys (digits, comma) and reset never fail. Operation keys and the
// equals key raise numtext's errors (EConvertError for an operand that is not
// a number, EDivByZero, EInvalidOp, EOverflow) and write nothing to the
// display until the conversions and the arithmetic have succeeded.
//
// Examples (separator ",", "—" for an empty text): 7 + 5 = shows
// [7 | + | 5 | 12]; 6 + 3 * carries [9 | * | — | 9]; 5 / 0 = raises
// EDivByZero and leaves [5 | / | 0 | —].
class CalculatorModel {
 public:
  const CalculatorDisplay& display() const { return d_; }

  // Entry keys: append their text to the operand being typed; with an answer
  // shown they start a new calculation; with a result carried they do nothing.
  // A digit is 0..9; any other raises std::out_of_range and changes nothing.
  void enterDigit(int digit);
  void enterComma();  // always "," whatever the decimal separator; "0," on a restart
  void reset();

  // Operation keys: choose the sign, or carry out the pending operation first
  // and keep its result as the new first operand. All but Operation::Plus
  // empty answer before anything else, so that change stays even when they
  // fail.
  void operate(Operation operation);
  // The equals key: shows the answer of the pending operation; answer keeps
  // its old text when the evaluation fails.
  void equals();

 private:
  void enter(std::string_view append, std::string_view start);
  std::string evaluate() const;

  CalculatorDisplay d_;
};

}  // namespace ombrix
