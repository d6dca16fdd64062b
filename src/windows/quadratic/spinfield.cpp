#include "windows/quadratic/spinfield.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QKeyEvent>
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
  maximum_ = std::max(maximum_, minimum);
  update();
}

void SpinField::setMaximum(int maximum) {
  maximum_ = maximum;
  minimum_ = std::min(minimum_, maximum);
  update();
}

namespace {

// The whole number a text reads: an optional sign, then digits. One too long
// for any integer lies beyond every range, on the side of its sign.
std::optional<long long> readWholeNumber(const QString& text) {
  bool ok = false;
  const long long number = text.toLongLong(&ok);
  if (ok) return number;
  const QStringView digits = text.startsWith(u'-') || text.startsWith(u'+') ? QStringView(text).mid(1) : text;
  if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar ch) { return ch.isDigit(); }))
    return std::nullopt;
  return text.startsWith(u'-') ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
}

}  // namespace

int SpinField::value() const {
  const std::optional<long long> typed = readWholeNumber(text());
  return typed ? static_cast<int>(std::clamp<long long>(*typed, minimum_, maximum_)) : minimum_;
}

QValidator::State SpinField::validate(QString& input, int& /*pos*/) const {
  const bool allowed = std::all_of(input.cbegin(), input.cend(),
                                   [](QChar ch) { return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-'; });
  return allowed ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinField::stepBy(int steps) {
  const long long stepped = static_cast<long long>(value()) + steps;
  setText(QString::number(std::clamp<long long>(stepped, minimum_, maximum_)));
  selectAll();
}

void SpinField::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && !isReadOnly()) {
    const bool up = key == Qt::Key_PageUp;
    if (stepEnabled() & (up ? StepUpEnabled : StepDownEnabled)) stepBy(up ? 1 : -1);
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

// An arrow is enabled wherever it changes the text: also at an end of the
// range when the text reads anything but that end, so that Up on "150" gives
// "100" as Down on "250" gives "99".
QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const {
  const int from = value();
  const bool exact = text() == QString::number(from);
  StepEnabled enabled = StepNone;
  if (from < maximum_ || !exact) enabled |= StepUpEnabled;
  if (from > minimum_ || !exact) enabled |= StepDownEnabled;
  return enabled;
}

}  // namespace ombrix
