#pragma once

#include <QColor>
#include <QLabel>

namespace ombrix {

// A label whose text is drawn with an outline around each glyph and a soft
// shadow: the text shape offset by (shadowOffsetX, shadowOffsetY) and blurred
// by shadowRadius pixels. textColor invalid means the palette's text colour.
// Being a QLabel, its caption is `text` and screen readers read it.
class EffectLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor)
  Q_PROPERTY(int outlineWidth READ outlineWidth WRITE setOutlineWidth)
  Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)
  Q_PROPERTY(int shadowOffsetX READ shadowOffsetX WRITE setShadowOffsetX)
  Q_PROPERTY(int shadowOffsetY READ shadowOffsetY WRITE setShadowOffsetY)
  Q_PROPERTY(int shadowRadius READ shadowRadius WRITE setShadowRadius)

 public:
  explicit EffectLabel(QWidget* parent = nullptr);

  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  QColor outlineColor() const { return outlineColor_; }
  void setOutlineColor(const QColor& color);
  int outlineWidth() const { return outlineWidth_; }
  void setOutlineWidth(int width);
  QColor shadowColor() const { return shadowColor_; }
  void setShadowColor(const QColor& color);
  int shadowOffsetX() const { return shadowOffsetX_; }
  void setShadowOffsetX(int dx);
  int shadowOffsetY() const { return shadowOffsetY_; }
  void setShadowOffsetY(int dy);
  int shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(int radius);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor textColor_;
  QColor outlineColor_ = Qt::white;
  int outlineWidth_ = 1;
  QColor shadowColor_ = Qt::black;
  int shadowOffsetX_ = 1;
  int shadowOffsetY_ = 1;
  int shadowRadius_ = 1;
};

}  // namespace ombrix
