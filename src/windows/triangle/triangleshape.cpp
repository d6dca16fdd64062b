/*
 * Draws an unfilled triangle with a pen of adjustable width, repainting itself whenever that width
 * is set.
 */
#include "windows/triangle/triangleshape.h"

#include <QPainter>
#include <QPolygonF>

namespace ombrix {

TriangleShape::TriangleShape(QWidget* parent) : QWidget(parent) {}

void TriangleShape::setPenWidth(int width) {
  penWidth_ = width;
  update();
}

void TriangleShape::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The Active group is named outright, so the outline keeps its colour when the window is
  // inactive.
  QPen pen(palette().color(QPalette::Active, QPalette::Highlight), penWidth_);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  // The outline stays inside the widget: inset by half the pen.
  const qreal inset = penWidth_ / 2.0;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  // With pen 2 in a 100x50 widget the corners are (50,1), (99,49) and (1,49).
  const QPolygonF triangle{QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()};
  painter.drawPolygon(triangle);
}

}  // namespace ombrix
