/*
 * The line edit's text is the only store of the number, and value() reads it afresh each time.
 * Typing may leave text that is no number or out of range; stepping writes a clamped number back.
 */
#include "tools/quadratic/spinfield.h"

#include <algorithm>

#include <QLineEdit>

namespace ombrix {

SpinField::SpinField(QWidget* parent) : QAbstractSpinBox(parent) {
  setText(QStringLiteral("0"));
  // The arrows' enabled look follows the text as it is typed.
  connect(lineEdit(), &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
}

void SpinField::setText(const QString& text) { lineEdit()->setText(text); }

void SpinField::setMinimum(int minimum) {
  minimum_ = minimum;
  // The newer bound wins: a minimum of 20 on 0 to 10 gives 20 to 20, keeping the order std::clamp
  // needs.
  maximum_ = std::max(maximum_, minimum);
  update();
}

void SpinField::setMaximum(int maximum) {
  maximum_ = maximum;
  minimum_ = std::min(minimum_, maximum);
  update();
}

int SpinField::value() const {
  bool ok = false;
  const int typed = text().toInt(&ok);
  // Empty text, "1-2" or a number too large for int counts as the minimum.
  return ok ? std::clamp(typed, minimum_, maximum_) : minimum_;
}

QValidator::State SpinField::validate(QString& input, int& /*pos*/) const {
  const bool allowed = std::all_of(input.cbegin(), input.cend(), [](QChar ch) {
    return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-';
  });
  return allowed ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinField::stepBy(int steps) {
  // Widened so that a large step cannot overflow int before the clamp.
  const long long stepped = static_cast<long long>(value()) + steps;
  setText(QString::number(std::clamp<long long>(stepped, minimum_, maximum_)));
  selectAll();
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
  StepEnabled enabled = StepNone;
  if (value() < maximum_) enabled |= StepUpEnabled;
  if (value() > minimum_) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace ombrix
