/*
 * Paints a progress bar in layers: sunken track, coloured fill, gloss, outlines, then the optional
 * text. Orientation and inverted appearance choose the edge the fill grows from, while the
 * gradients run across the bar's thickness.
 */
#include "widgets/progressbar.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ombrix {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent) { setTextVisible(false); }

void ProgressBar::setValue(int value) {
  // std::clamp needs an upper bound no lower than the lower one, which the inner max ensures.
  QProgressBar::setValue(std::clamp(value, minimum(), std::max(minimum(), maximum())));
}

void ProgressBar::setBarColor(const QColor& color) {
  barColor_ = color;
  update();
}

void ProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The half-pixel inset centres the one-pixel outline on whole pixels, so it stays sharp and
  // inside the widget.
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool horizontal = orientation() == Qt::Horizontal;
  const qreal thickness = horizontal ? track.height() : track.width();
  const qreal radius = std::min<qreal>(4, thickness / 2);

  // A sunken track: darker at the top, as if lit from above.
  const QColor base = palette().color(QPalette::Base);
  QLinearGradient trackFill(track.topLeft(), horizontal ? track.bottomLeft() : track.topRight());
  trackFill.setColorAt(0, base.darker(112));
  trackFill.setColorAt(1, base);
  QPainterPath trackShape;
  trackShape.addRoundedRect(track, radius, radius);
  painter.fillPath(trackShape, trackFill);

  const int span = maximum() - minimum();
  // An empty range counts as no progress, which avoids dividing by zero. After reset() the value
  // lies below the minimum, so the fraction is negative and no fill is drawn.
  const double fraction = span > 0 ? double(value() - minimum()) / span : 0.0;
  if (fraction > 0) {
    QRectF filled = track.adjusted(1, 1, -1, -1);
    if (horizontal) {
      // In a widget 103 pixels wide the track is 102 and the fill area 100, so value 25 of 0..100
      // gives a fill 25 wide.
      const qreal w = filled.width() * fraction;
      if (invertedAppearance())
        filled.setLeft(filled.right() - w);
      else
        filled.setWidth(w);
    } else {
      // y grows downwards, so the normal upward fill moves the top edge and the inverted one sets
      // the height from the top.
      const qreal h = filled.height() * fraction;
      if (invertedAppearance())
        filled.setHeight(h);
      else
        filled.setTop(filled.bottom() - h);
    }
    const qreal r = std::max<qreal>(0, radius - 1);
    QPainterPath bar;
    bar.addRoundedRect(filled, r, r);

    QLinearGradient body(filled.topLeft(), horizontal ? filled.bottomLeft() : filled.topRight());
    body.setColorAt(0, barColor_.lighter(110));
    body.setColorAt(0.5, barColor_);
    body.setColorAt(1, barColor_.darker(125));
    painter.fillPath(bar, body);

    // Gloss: a soft white sheen over the upper half of the bar.
    QRectF sheen = filled;
    if (horizontal)
      sheen.setHeight(filled.height() / 2);
    else
      sheen.setWidth(filled.width() / 2);
    QLinearGradient gloss(sheen.topLeft(), horizontal ? sheen.bottomLeft() : sheen.topRight());
    gloss.setColorAt(0, QColor(255, 255, 255, 210));
    gloss.setColorAt(1, QColor(255, 255, 255, 70));
    QPainterPath sheenShape;
    sheenShape.addRoundedRect(sheen.adjusted(1, 1, -1, 0), r, r);
    // Intersecting with the bar keeps the gloss inside its rounded corners, also when the fill is
    // very short.
    painter.fillPath(sheenShape.intersected(bar), gloss);

    painter.setPen(QPen(barColor_.darker(150), 1));
    painter.drawPath(bar);
  }

  // Drawn after the fill, so the track's outline stays on top of it.
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(trackShape);

  if (isTextVisible()) {
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(track, Qt::AlignCenter, text());
  }
}

}  // namespace ombrix
