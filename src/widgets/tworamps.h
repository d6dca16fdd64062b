#pragma once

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

void FillTwoRamps(QPainter& painter, const QRectF& area, const TwoRamps& ramps);

// Text with an embossed edge one pixel off (light under dark text, dark over
// light text), which keeps it readable where it crosses the darkest band of
// the ramps.
void DrawEmbossedText(QPainter& painter, const QRectF& area, int flags, const QString& text,
                      const QColor& color);

}  // namespace ombrix
