#pragma once

#include <QColor>
#include <QLabel>

#include "widgets/tworamps.h"

namespace ombrix {

// A fixed-size text label on a gradient background of two stacked parts:
// gradient1Start -> gradient1End down to `split` of the height, then
// gradient2Start -> gradient2End. The text is drawn in textColor.
// Being a QLabel, its caption is `text` and screen readers read it.
//
// With showsEnd, a text that runs past what shows of the label (its own
// right edge, or its window's where that cuts the label off) is drawn with
// its end in view and its start cut off, so the character typed last
// stays visible.
class GradientLabel : public OnTwoRamps<QLabel> {
  Q_OBJECT
  Q_PROPERTY(QColor gradient1Start READ gradient1Start WRITE setGradient1Start)
  Q_PROPERTY(QColor gradient1End READ gradient1End WRITE setGradient1End)
  Q_PROPERTY(QColor gradient2Start READ gradient2Start WRITE setGradient2Start)
  Q_PROPERTY(QColor gradient2End READ gradient2End WRITE setGradient2End)
  Q_PROPERTY(double split READ split WRITE setSplit)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
  Q_PROPERTY(bool showsEnd READ showsEnd WRITE setShowsEnd)

 public:
  explicit GradientLabel(QWidget* parent = nullptr);

  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  bool showsEnd() const { return showsEnd_; }
  void setShowsEnd(bool shows);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor textColor_{42, 65, 114};
  bool showsEnd_ = false;
};

}  // namespace ombrix
