#pragma once

#include <QAbstractButton>
#include <QColor>

#include "widgets/tworamps.h"

namespace ombrix {

// A push button drawn as a rounded body of two stacked vertical gradients
// (gradient1Start -> gradient1End above `split`, gradient2Start ->
// gradient2End below it) with a border whose colour tells the look: normal,
// hover (pointer over it) or pressed. It never takes the keyboard focus and
// acts on a left click released over it, like the stock button.
//
// staticLook: always drawn in the normal look; clicks still work.
// dropDown: the rightmost kStripWidth pixels are a strip with an arrow; a
// click released there emits stripClicked() instead of clicked(). Whether the
// pointer is on the strip is decided at each mouse move over the button.
class GradientButton : public OnTwoRamps<QAbstractButton> {
  Q_OBJECT
  Q_PROPERTY(int radius READ radius WRITE setRadius)
  Q_PROPERTY(QColor gradient1Start READ gradient1Start WRITE setGradient1Start)
  Q_PROPERTY(QColor gradient1End READ gradient1End WRITE setGradient1End)
  Q_PROPERTY(QColor gradient2Start READ gradient2Start WRITE setGradient2Start)
  Q_PROPERTY(QColor gradient2End READ gradient2End WRITE setGradient2End)
  Q_PROPERTY(double split READ split WRITE setSplit)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(QColor borderNormal READ borderNormal WRITE setBorderNormal)
  Q_PROPERTY(QColor borderHover READ borderHover WRITE setBorderHover)
  Q_PROPERTY(QColor borderPressed READ borderPressed WRITE setBorderPressed)
  Q_PROPERTY(bool staticLook READ staticLook WRITE setStaticLook)
  Q_PROPERTY(bool dropDown READ dropDown WRITE setDropDown)

 public:
  static constexpr int kStripWidth = 16;
  enum class Look { Normal, Hover, Pressed };

  explicit GradientButton(QWidget* parent = nullptr);

  int radius() const { return radius_; }
  void setRadius(int radius);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  QColor borderNormal() const { return borderNormal_; }
  void setBorderNormal(const QColor& color);
  QColor borderHover() const { return borderHover_; }
  void setBorderHover(const QColor& color);
  QColor borderPressed() const { return borderPressed_; }
  void setBorderPressed(const QColor& color);
  bool staticLook() const { return static_; }
  void setStaticLook(bool on);
  bool dropDown() const { return dropDown_; }
  void setDropDown(bool on);

  // The look painted now; tests read it instead of pixels.
  Look look() const;
  // True while the pointer was last seen on the drop-down strip.
  bool pointerOnStrip() const { return onStrip_; }

  QSize sizeHint() const override;

 signals:
  void stripClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void trackPointer(const QPointF& pos);

  int radius_ = 10;
  QColor textColor_{42, 65, 114};
  QColor borderNormal_;
  QColor borderHover_{151, 182, 215};
  QColor borderPressed_{59, 113, 171};
  bool static_ = false;
  bool dropDown_ = false;
  bool hovered_ = false;
  bool onStrip_ = false;
};

}  // namespace ombrix
