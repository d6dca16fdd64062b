#pragma once

#include <algorithm>

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace ombrix {

// The keypad look shared by the gradient button and the gradient label: two
// vertical ramps stacked at `split` (a fraction of the height), each its own
// gradient so the seam stays crisp, as on a glass key.
struct TwoRamps {
  QColor upperStart;
  QColor upperEnd;
  QColor lowerStart;
  QColor lowerEnd;
  double split;
};

void fillTwoRamps(QPainter& painter, const QRectF& area, const TwoRamps& ramps);

// A widget drawn on two ramps, which it keeps in `ramps_`. Its five
// settings are read and written here for all such widgets; each widget
// names them as the properties of its stored layout (gradient1Start,
// gradient1End, gradient2Start, gradient2End, split), and each change
// repaints it.
template <typename Widget>
class OnTwoRamps : public Widget {
 public:
  using Widget::Widget;

  QColor gradient1Start() const { return ramps_.upperStart; }
  void setGradient1Start(const QColor& color) { set(ramps_.upperStart, color); }
  QColor gradient1End() const { return ramps_.upperEnd; }
  void setGradient1End(const QColor& color) { set(ramps_.upperEnd, color); }
  QColor gradient2Start() const { return ramps_.lowerStart; }
  void setGradient2Start(const QColor& color) { set(ramps_.lowerStart, color); }
  QColor gradient2End() const { return ramps_.lowerEnd; }
  void setGradient2End(const QColor& color) { set(ramps_.lowerEnd, color); }
  double split() const { return ramps_.split; }
  // A fraction of the height, kept within it.
  void setSplit(double fraction) { set(ramps_.split, std::clamp(fraction, 0.0, 1.0)); }

 protected:
  TwoRamps ramps_;

 private:
  template <typename T>
  void set(T& setting, const T& value) {
    setting = value;
    this->update();
  }
};

// Text with an embossed edge one pixel off (light under dark text, dark over
// light text), which keeps it readable where it crosses the darkest band of
// the ramps.
void drawEmbossedText(QPainter& painter, const QRectF& area, int flags, const QString& text, const QColor& color);

}  // namespace ombrix
