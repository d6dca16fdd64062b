#include "widgets/gradientlabel.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

namespace ombrix {

GradientLabel::GradientLabel(QWidget* parent) : QLabel(parent) {
  setTextColor(textColor_);
}

void GradientLabel::setGradient1Start(const QColor& color) {
  g1Start_ = color;
  update();
}

void GradientLabel::setGradient1End(const QColor& color) {
  g1End_ = color;
  update();
}

void GradientLabel::setGradient2Start(const QColor& color) {
  g2Start_ = color;
  update();
}

void GradientLabel::setGradient2End(const QColor& color) {
  g2End_ = color;
  update();
}

void GradientLabel::setSplit(double fraction) {
  split_ = std::clamp(fraction, 0.0, 1.0);
  update();
}

void GradientLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  // QLabel draws its text in the foreground role, so the colour lives in the
  // palette and QLabel keeps doing alignment, wrapping and mnemonics.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, color);
  setPalette(colours);
}

void GradientLabel::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    const QRectF area = rect();
    const qreal seam = area.height() * split_;
    QLinearGradient upper(0, 0, 0, seam);
    upper.setColorAt(0, g1Start_);
    upper.setColorAt(1, g1End_);
    QLinearGradient lower(0, seam, 0, area.height());
    lower.setColorAt(0, g2Start_);
    lower.setColorAt(1, g2End_);
    painter.fillRect(QRectF(0, 0, area.width(), seam), upper);
    painter.fillRect(QRectF(0, seam, area.width(), area.height() - seam), lower);
  }
  QLabel::paintEvent(event);
}

}  // namespace ombrix
