#include "widgets/gradientlabel.h"

#include <algorithm>

#include <QPainter>

#include "widgets/tworamps.h"

namespace ombrix {

GradientLabel::GradientLabel(QWidget* parent) : OnTwoRamps(parent) {
  // A light default; windows set their own colours in their .ui files.
  ramps_ = {{250, 252, 255}, {226, 236, 246}, {226, 236, 246}, {246, 250, 254}, 0.5};
  setTextColor(textColor_);
}

void GradientLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  // Kept in the palette too, so size hints and screen readers see the label
  // as QLabel would draw it.
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, color);
  setPalette(colours);
}

void GradientLabel::setShowsEnd(bool shows) {
  showsEnd_ = shows;
  update();
}

void GradientLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  fillTwoRamps(painter, rect(), ramps_);
  painter.setFont(font());
  QRectF area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // The indent keeps the text off the edge it is aligned to, as QLabel does.
  const int inset = std::max(indent(), 0);
  Qt::Alignment align = alignment();
  if (showsEnd_) {
    // What shows of the label: its parents (the window) may cut it off.
    area.setRight(std::min(area.right(), qreal(visibleRegion().boundingRect().right() + 1 - margin())));
    if (fontMetrics().horizontalAdvance(text()) > area.width() - inset)
      align = (align & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
  }
  if (align & Qt::AlignLeft) area.adjust(inset, 0, 0, 0);
  if (align & Qt::AlignRight) area.adjust(0, 0, -inset, 0);
  drawEmbossedText(painter, area, int(align), text(), textColor_);
}

}  // namespace ombrix
