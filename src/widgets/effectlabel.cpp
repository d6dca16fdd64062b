#include "widgets/effectlabel.h"

#include <algorithm>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QStyle>

namespace ombrix {

namespace {

// One pass of a running-sum box blur over premultiplied ARGB, along rows
// (horizontal) or columns. Premultiplied channels blur independently without
// dark fringes.
void boxBlurPass(QImage& image, int radius, bool horizontal) {
  const int lines = horizontal ? image.height() : image.width();
  const int length = horizontal ? image.width() : image.height();
  const int window = 2 * radius + 1;
  std::vector<QRgb> line(length);
  for (int l = 0; l < lines; ++l) {
    auto pixel = [&](int i) -> QRgb& {
      const int x = horizontal ? i : l;
      const int y = horizontal ? l : i;
      return reinterpret_cast<QRgb*>(image.scanLine(y))[x];
    };
    for (int i = 0; i < length; ++i) line[i] = pixel(i);
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
      if (i < 0 || i >= length) return;  // outside the image counts as clear
      const QRgb c = line[i];
      sum[0] += sign * qAlpha(c);
      sum[1] += sign * qRed(c);
      sum[2] += sign * qGreen(c);
      sum[3] += sign * qBlue(c);
    };
    for (int i = -radius; i <= radius; ++i) add(i, 1);
    for (int i = 0; i < length; ++i) {
      pixel(i) = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
      add(i - radius, -1);
      add(i + radius + 1, 1);
    }
  }
}

// Two box passes each way come close enough to a Gaussian for a text shadow.
void blur(QImage& image, int radius) {
  if (radius <= 0) return;
  for (int pass = 0; pass < 2; ++pass) {
    boxBlurPass(image, radius, true);
    boxBlurPass(image, radius, false);
  }
}

}  // namespace

EffectLabel::EffectLabel(QWidget* parent) : QLabel(parent) {}

void EffectLabel::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void EffectLabel::setOutlineColor(const QColor& color) {
  outlineColor_ = color;
  update();
}

void EffectLabel::setOutlineWidth(int width) {
  outlineWidth_ = std::max(0, width);
  update();
}

void EffectLabel::setShadowColor(const QColor& color) {
  shadowColor_ = color;
  update();
}

void EffectLabel::setShadowOffsetX(int dx) {
  shadowOffsetX_ = dx;
  update();
}

void EffectLabel::setShadowOffsetY(int dy) {
  shadowOffsetY_ = dy;
  update();
}

void EffectLabel::setShadowRadius(int radius) {
  shadowRadius_ = std::max(0, radius);
  update();
}

void EffectLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawFrame(&painter);
  const QString caption = text();
  if (caption.isEmpty()) return;

  // The glyphs as one path, laid out line by line the way QLabel aligns
  // plain text; justify has no meaning for a one-line caption and aligns left.
  const QFont face = font();
  const QFontMetricsF metrics(face);
  const QStringList lines = caption.split(QLatin1Char('\n'));
  const int hIndent = indent() < 0 ? 0 : indent();
  const QRectF box = QRectF(contentsRect()).adjusted(margin() + hIndent, margin(), -margin() - hIndent, -margin());
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  const qreal blockHeight = lines.size() * metrics.lineSpacing() - metrics.leading();
  qreal top = box.top();
  if (align & Qt::AlignBottom)
    top = box.bottom() - blockHeight;
  else if (align & Qt::AlignVCenter)
    top = box.top() + (box.height() - blockHeight) / 2;

  QPainterPath glyphs;
  for (int i = 0; i < lines.size(); ++i) {
    const qreal width = metrics.horizontalAdvance(lines[i]);
    qreal left = box.left();
    if (align & Qt::AlignRight)
      left = box.right() - width;
    else if (align & Qt::AlignHCenter)
      left = box.left() + (box.width() - width) / 2;
    glyphs.addText(QPointF(left, top + i * metrics.lineSpacing() + metrics.ascent()), face, lines[i]);
  }

  // The outline is a stroke twice its width, centred on the glyph edge, with
  // the fill drawn over its inner half.
  QPainterPath outline;
  if (outlineWidth_ > 0 && outlineColor_.alpha() > 0) {
    QPainterPathStroker stroker;
    stroker.setWidth(2 * outlineWidth_);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    outline = stroker.createStroke(glyphs);
  }

  // The shadow is the outlined text as drawn, so a shadow offset no wider
  // than the outline still shows past it.
  if (shadowColor_.alpha() > 0) {
    const qreal ratio = devicePixelRatioF();
    QImage shadow((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    shadow.fill(Qt::transparent);
    {
      // Opaque here, where outline and glyphs overlap; the colour's own
      // alpha applies once, when the shadow is laid down.
      QPainter shade(&shadow);
      shade.setRenderHint(QPainter::Antialiasing);
      shade.translate(shadowOffsetX_, shadowOffsetY_);
      const QColor solid = QColor(shadowColor_.rgb());
      shade.fillPath(outline, solid);
      shade.fillPath(glyphs, solid);
    }
    blur(shadow, qRound(shadowRadius_ * ratio));
    painter.setOpacity(shadowColor_.alphaF());
    painter.drawImage(QPointF(0, 0), shadow);
    painter.setOpacity(1);
  }

  painter.setRenderHint(QPainter::Antialiasing);
  if (!outline.isEmpty()) painter.fillPath(outline, outlineColor_);
  const QColor fill = textColor_.isValid() ? textColor_ : palette().color(foregroundRole());
  painter.fillPath(glyphs, fill);
}

}  // namespace ombrix
