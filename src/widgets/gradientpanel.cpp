#include "widgets/gradientpanel.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace ombrix {

namespace {

// Stops along the sine-shaped radial ramp; enough that the bands look smooth.
constexpr int kSinusStops = 24;
// The ramp runs start -> end -> start -> end from the centre to the rim: one
// and a half swings of sin², so the rim still shows the end colour.
constexpr double kSinusWaves = 1.5;

QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(
      float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
      float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

}  // namespace

GradientPanel::GradientPanel(QWidget* parent) : QWidget(parent) {}

void GradientPanel::setText(const QString& text) {
  text_ = text;
  update();
}

void GradientPanel::setGradientStyle(Style style) {
  style_ = style;
  update();
}

void GradientPanel::setStartColor(const QColor& color) {
  start_ = color;
  update();
}

void GradientPanel::setEndColor(const QColor& color) {
  end_ = color;
  update();
}

void GradientPanel::setSinus(bool on) {
  sinus_ = on;
  update();
}

void GradientPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();

  if (style_ == Vertical) {
    QLinearGradient ramp(0, area.top(), 0, area.bottom());
    ramp.setColorAt(0, start_);
    ramp.setColorAt(1, end_);
    painter.fillRect(area, ramp);
  } else {
    // In object coordinates the ramp is an ellipse touching the panel's edges;
    // the corners beyond it take the rim colour.
    QRadialGradient ramp(0.5, 0.5, 0.5);
    ramp.setCoordinateMode(QGradient::ObjectMode);
    if (sinus_) {
      for (int i = 0; i <= kSinusStops; ++i) {
        const double t = double(i) / kSinusStops;
        const double s = std::sin(t * kSinusWaves * std::numbers::pi);
        ramp.setColorAt(t, mix(start_, end_, s * s));
      }
    } else {
      ramp.setColorAt(0, start_);
      ramp.setColorAt(1, end_);
    }
    painter.fillRect(area, ramp);
  }

  if (!text_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(area, Qt::AlignCenter, text_);
  }
}

}  // namespace ombrix
