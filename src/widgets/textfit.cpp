#include "widgets/textfit.h"

#include <algorithm>
#include <climits>
#include <functional>

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

#include "widgets/effectlabel.h"

namespace ombrix {

namespace {

// Fills its label at the label's first show, then goes.
class FillOnShow : public QObject {
 public:
  explicit FillOnShow(QLabel& label) : QObject(&label) { label.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      applyOptimalFill(*static_cast<QLabel*>(watched));
      deleteLater();
    }
    return false;
  }
};

bool fits(QFont font, int pixelSize, const QString& text, const QSize& room) {
  font.setPixelSize(pixelSize);
  const QSize extent = QFontMetrics(font).size(0, text);
  return extent.width() <= room.width() && extent.height() <= room.height();
}

// The text's extent grows with the size, so the sizes that fit are 1 up to
// some largest one; searches 1..ceiling for it (1 when none fits).
int largestFitting(int ceiling, const std::function<bool(int)>& fits) {
  int low = 1;
  int high = std::max(1, ceiling);
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (fits(mid))
      low = mid;
    else
      high = mid - 1;
  }
  return low;
}

// The width for the text of a label that may be cut off: from where its
// text starts to the nearest right edge among the window, the label's parents
// and, when its width is fixed, the label itself, less what an effect label
// draws past its glyphs.
int widthBeforeTheCut(const QLabel& label, LabelWidth width) {
  const QRect contents = label.contentsRect();
  int cut = width == LabelWidth::Fixed ? contents.right() + 1 : INT_MAX;
  for (const QWidget* parent = label.parentWidget(); parent; parent = parent->parentWidget()) {
    cut = std::min(cut, label.mapFrom(parent, QPoint(parent->width(), 0)).x());
    if (parent->isWindow()) break;
  }
  if (cut == INT_MAX) cut = contents.right() + 1;
  int overhang = 0;
  if (const auto* effect = qobject_cast<const EffectLabel*>(&label))
    overhang = effect->outlineWidth() + std::max(0, effect->shadowOffsetX()) + effect->shadowRadius();
  const int start = contents.left() + label.margin() + std::max(0, label.indent());
  return cut - start - label.margin() - overhang;
}

}  // namespace

void applyOptimalFill(QLabel& label) {
  const QString text = label.text();
  if (text.isEmpty()) return;
  const QSize room = label.contentsRect().size();
  // No size above the room's height can fit.
  const int size = largestFitting(room.height(), [&](int px) { return fits(label.font(), px, text, room); });
  QFont font = label.font();
  font.setPixelSize(size);
  label.setFont(font);
}

void applyOptimalFillWhenShown(QLabel& label) { new FillOnShow(label); }

void shrinkToFit(QLabel& label, const QFont& font, LabelWidth width, int smallest) {
  const QString text = label.text();
  // Only the width runs short here: the text's height is the label's own.
  const QSize room(widthBeforeTheCut(label, width), INT_MAX);
  const int designed = QFontInfo(font).pixelSize();
  if (text.isEmpty() || fits(font, designed, text, room)) {
    label.setFont(font);
    return;
  }
  QFont shrunk = font;
  shrunk.setPixelSize(
      std::max(smallest, largestFitting(designed - 1, [&](int px) { return fits(font, px, text, room); })));
  label.setFont(shrunk);
}

}  // namespace ombrix
