/*
 * Draws an SVG picture through a pixmap cache. Each setter empties the cache and asks for a
 * repaint; the next paint calls rendered(), which parses the source and draws it where placement()
 * says, or reuses the pixmap.
 */
#include "widgets/picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ombrix {

Picture::Picture(QWidget* parent) : QWidget(parent) {}

void Picture::setSource(const QString& path) {
  source_ = path;
  changed();
}

void Picture::setStretch(bool on) {
  stretch_ = on;
  changed();
}

void Picture::setProportional(bool on) {
  proportional_ = on;
  changed();
}

void Picture::setCenter(bool on) {
  center_ = on;
  changed();
}

void Picture::changed() {
  cache_ = {};
  update();
}

// With only proportional set, a 200x100 picture in a 100x100 box shrinks to 100x50, and center
// then puts it at (0, 25); a 50x20 one keeps its size.
QRectF Picture::placement(QSizeF natural, QSizeF box, bool stretch, bool proportional, bool center) {
  QSizeF drawn = natural;
  if (stretch && !proportional)
    drawn = box;
  else if (stretch || (proportional && (natural.width() > box.width() || natural.height() > box.height())))
    drawn.scale(box, Qt::KeepAspectRatio);
  const QPointF topLeft =
      center ? QPointF((box.width() - drawn.width()) / 2, (box.height() - drawn.height()) / 2) : QPointF(0, 0);
  return {topLeft, drawn};
}

QPixmap Picture::rendered() const {
  const qreal dpr = devicePixelRatioF();
  // Comparing size and pixel ratio here redraws the picture after a resize or a change of screen
  // scale, with no handler for either.
  if (!cache_.isNull() && cache_.deviceIndependentSize().toSize() == size() && cache_.devicePixelRatio() == dpr)
    return cache_;
  QSvgRenderer renderer(source_);
  if (!renderer.isValid()) return {};
  cache_ = QPixmap(size() * dpr);
  cache_.setDevicePixelRatio(dpr);
  cache_.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is handed out.
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, placement(renderer.defaultSize(), size(), stretch_, proportional_, center_));
  }
  return cache_;
}

void Picture::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  cache_ = {};
}

void Picture::paintEvent(QPaintEvent*) {
  const QPixmap picture = rendered();
  if (!picture.isNull()) QPainter(this).drawPixmap(0, 0, picture);
}

}  // namespace ombrix
