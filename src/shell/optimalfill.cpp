#include "shell/optimalfill.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace ombrix {

namespace {

// Fills its label at the label's first show, then goes.
class FillOnShow : public QObject {
 public:
  explicit FillOnShow(QLabel& label) : QObject(&label) { label.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      watched->removeEventFilter(this);
      ApplyOptimalFill(*static_cast<QLabel*>(watched));
      deleteLater();
    }
    return false;
  }
};

bool Fits(QFont font, int pixelSize, const QString& text, const QSize& room) {
  font.setPixelSize(pixelSize);
  const QSize extent = QFontMetrics(font).size(0, text);
  return extent.width() <= room.width() && extent.height() <= room.height();
}

}  // namespace

void ApplyOptimalFill(QLabel& label) {
  const QString text = label.text();
  if (text.isEmpty()) return;
  const QSize room = label.contentsRect().size();
  // The text's extent grows with the size and no size above the room's
  // height can fit; search for the largest that does.
  int low = 1;
  int high = qMax(1, room.height());
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (Fits(label.font(), mid, text, room))
      low = mid;
    else
      high = mid - 1;
  }
  QFont font = label.font();
  font.setPixelSize(low);
  label.setFont(font);
}

void ApplyOptimalFillWhenShown(QLabel& label) { new FillOnShow(label); }

}  // namespace ombrix
