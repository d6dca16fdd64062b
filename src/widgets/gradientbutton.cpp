#include "widgets/gradientbutton.h"

#include <algorithm>

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "widgets/tworamps.h"

namespace ombrix {

GradientButton::GradientButton(QWidget* parent) : OnTwoRamps(parent) {
  // The keypad's glass: light, blue at the seam, light again.
  ramps_ = {{210, 230, 239}, {17, 117, 200}, {17, 117, 200}, {210, 230, 239}, 0.5};
  // Keys must reach the window's shortcuts, so the button never holds focus.
  setFocusPolicy(Qt::NoFocus);
  // The drop-down strip is tracked on every move, not only while pressed.
  setMouseTracking(true);
}

void GradientButton::setRadius(int radius) {
  radius_ = std::max(0, radius);
  update();
}

void GradientButton::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void GradientButton::setBorderNormal(const QColor& color) {
  borderNormal_ = color;
  update();
}

void GradientButton::setBorderHover(const QColor& color) {
  borderHover_ = color;
  update();
}

void GradientButton::setBorderPressed(const QColor& color) {
  borderPressed_ = color;
  update();
}

void GradientButton::setStaticLook(bool on) {
  static_ = on;
  update();
}

void GradientButton::setDropDown(bool on) {
  dropDown_ = on;
  updateGeometry();
  update();
}

GradientButton::Look GradientButton::look() const {
  if (static_ || !isEnabled()) return Look::Normal;
  if (isDown()) return Look::Pressed;
  return hovered_ ? Look::Hover : Look::Normal;
}

QSize GradientButton::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  int width = metrics.horizontalAdvance(text()) + 2 * std::max(radius_, 8);
  if (dropDown_) width += kStripWidth;
  return {std::max(width, 2 * radius_ + 8), metrics.height() + 14};
}

void GradientButton::trackPointer(const QPointF& pos) {
  const bool onStrip = dropDown_ && pos.x() >= width() - kStripWidth;
  if (onStrip != onStrip_) {
    onStrip_ = onStrip;
    update();
  }
}

void GradientButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  trackPointer(event->position());
  update();
  QAbstractButton::enterEvent(event);
}

void GradientButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void GradientButton::mouseMoveEvent(QMouseEvent* event) {
  // While the button holds the mouse grab, no leave event comes before the
  // release, so dragging off must drop the hover look here.
  const bool inside = rect().contains(event->position().toPoint());
  if (inside != hovered_) {
    hovered_ = inside;
    update();
  }
  trackPointer(event->position());
  QAbstractButton::mouseMoveEvent(event);
}

void GradientButton::mousePressEvent(QMouseEvent* event) {
  trackPointer(event->position());
  QAbstractButton::mousePressEvent(event);
}

void GradientButton::mouseReleaseEvent(QMouseEvent* event) {
  // The strip answers a release of its own click; QAbstractButton would emit
  // clicked(), which belongs to the body alone.
  if (dropDown_ && onStrip_ && event->button() == Qt::LeftButton && isDown() &&
      hitButton(event->position().toPoint())) {
    // Lifted first, the base ends its press without a click of its own.
    setDown(false);
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
    emit released();
    emit stripClicked();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}

void GradientButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.55);

  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal r = std::min<qreal>(radius_, std::min(body.width(), body.height()) / 2);
  QPainterPath shape;
  shape.addRoundedRect(body, r, r);

  painter.save();
  painter.setClipPath(shape);
  fillTwoRamps(painter, body, ramps_);
  painter.restore();

  QColor border;
  switch (look()) {
    case Look::Normal: border = borderNormal_.isValid() ? borderNormal_ : palette().color(QPalette::Window); break;
    case Look::Hover: border = borderHover_; break;
    case Look::Pressed: border = borderPressed_; break;
  }

  QRectF textArea = body;
  if (dropDown_) {
    const qreal stripLeft = width() - kStripWidth;
    textArea.setRight(stripLeft);
    QColor divider = textColor_;
    divider.setAlphaF(0.35);
    painter.setPen(QPen(divider, 1));
    painter.drawLine(QPointF(stripLeft + 0.5, body.top() + 4), QPointF(stripLeft + 0.5, body.bottom() - 4));
    const QPointF centre(stripLeft + kStripWidth / 2.0, body.center().y() + 1);
    const QPolygonF arrow{centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 3)};
    painter.setPen(Qt::NoPen);
    painter.setBrush(textColor_);
    painter.drawPolygon(arrow);
  }

  // A pressed key sinks its caption by a pixel.
  if (look() == Look::Pressed) textArea.translate(0, 1);
  painter.setFont(font());
  drawEmbossedText(painter, textArea, Qt::AlignCenter | Qt::TextShowMnemonic, text(), textColor_);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(border, 1));
  painter.drawPath(shape);
}

}  // namespace ombrix
