/*
 * Paints a two-part vertical gradient and text with a one-pixel edge, both straight onto the
 * caller's painter.
 */
#include "widgets/tworamps.h"

#include <QLinearGradient>
#include <QPainter>

namespace ombrix {

void fillTwoRamps(QPainter& painter, const QRectF& area, const TwoRamps& ramps) {
  // With top 0, height 40 and split 0.25 the seam is at 10: the upper ramp fills 0 to 10, the
  // lower 10 to 40.
  const qreal seam = area.top() + area.height() * ramps.split;
  QLinearGradient upper(0, area.top(), 0, seam);
  upper.setColorAt(0, ramps.upperStart);
  upper.setColorAt(1, ramps.upperEnd);
  QLinearGradient lower(0, seam, 0, area.bottom());
  lower.setColorAt(0, ramps.lowerStart);
  lower.setColorAt(1, ramps.lowerEnd);
  painter.fillRect(QRectF(area.left(), area.top(), area.width(), seam - area.top()), upper);
  painter.fillRect(QRectF(area.left(), seam, area.width(), area.bottom() - seam), lower);
}

void drawEmbossedText(QPainter& painter, const QRectF& area, int flags, const QString& text, const QColor& color) {
  const bool darkText = color.lightness() < 128;
  painter.setPen(darkText ? QColor(255, 255, 255, 110) : QColor(0, 0, 0, 110));
  // The edge goes first so that the text proper covers all but its rim.
  painter.drawText(area.translated(0, darkText ? 1 : -1), flags, text);
  painter.setPen(color);
  painter.drawText(area, flags, text);
}

}  // namespace ombrix
