#pragma once

#include <QAbstractSpinBox>

namespace ombrix {

// A whole-number field with arrows whose text is exactly what the user typed.
//
// Typing is limited to digits, "+" and "-" in any order ("-5", "5-" and "+"
// are all kept as typed; "," and "." are refused): readers take the text, not
// a number. The arrows step the number the text reads, first brought into
// minimum..maximum, and stop at both ends: with 0..100, Up on "150" and on
// "99999999999" gives "100", Down on them "99", Up on "-5" gives "1". A text
// that reads no number ("", "+", "5-") counts as minimum. Losing the focus or
// pressing Enter leaves the text alone.
class SpinField : public QAbstractSpinBox {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)

 public:
  explicit SpinField(QWidget* parent = nullptr);

  void setText(const QString& text);
  int minimum() const { return minimum_; }
  void setMinimum(int minimum);
  int maximum() const { return maximum_; }
  void setMaximum(int maximum);

  // The number the arrows step from.
  int value() const;

  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

 protected:
  StepEnabled stepEnabled() const override;
  // Page Up and Page Down step by one, as the arrows do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int minimum_ = 0;
  int maximum_ = 99;
};

}  // namespace ombrix
