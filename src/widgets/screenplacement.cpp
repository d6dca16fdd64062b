#include "widgets/screenplacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ombrix {

namespace {

QList<Monitor> monitorsOverride;
QRect screenOverride;

// Fits its window each time the window goes from hidden to shown.
class FitOnShow : public QObject {
 public:
  explicit FitOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous()) fitOnScreen(*static_cast<QWidget*>(watched));
    return false;
  }
};

qint64 area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// Squared distance between two rectangles; 0 when they touch or overlap.
qint64 distance(const QRect& a, const QRect& b) {
  const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
  const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
  return dx * dx + dy * dy;
}

// The device pixels that `length` logical pixels at `scale` surely cover.
// Qt shows a screen of n device pixels as qRound(n / scale) logical ones, so
// several device lengths give the same logical one; the least of them is the
// one a window can end on whatever the real one is. The tolerance keeps a
// product that is whole, but not quite in binary, from counting one more.
int deviceLength(int length, qreal scale) { return int(std::ceil((length - 0.5) * scale - 1e-9)); }

// The place along one axis (relative to the screen's start) where a window
// of `window` logical pixels ends as near the screen's end as it can
// without passing it, once Qt has rounded the place and the size to device
// pixels each.
int cornerOffset(int screen, int window, qreal scale) {
  const int deviceEnd = scale == 1 ? screen : deviceLength(screen, scale);
  const int deviceWindow = qRound(window * scale);
  int offset = screen - window;
  while (qRound(offset * scale) + deviceWindow > deviceEnd) --offset;
  return offset;
}

}  // namespace

QRect workAreaFor(const QRect& window, const QList<Monitor>& monitors, const QRect& fallback) {
  if (monitors.isEmpty()) return fallback;
  const Monitor* best = nullptr;
  qint64 bestOverlap = 0;
  for (const Monitor& m : monitors) {
    const qint64 overlap = area(m.geometry.intersected(window));
    if (overlap > bestOverlap) {
      best = &m;
      bestOverlap = overlap;
    }
  }
  if (!best) {
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const Monitor& m : monitors) {
      const qint64 d = distance(m.geometry, window);
      if (d < bestDistance) {
        best = &m;
        bestDistance = d;
      }
    }
  }
  return best->workArea;
}

QPoint fitIntoWorkArea(const QRect& window, const QRect& area) {
  // Edges are exclusive here (x + width), as in the work area the desktop
  // reports: a window ending exactly on the area's edge fits.
  const int areaRight = area.x() + area.width();
  const int areaBottom = area.y() + area.height();
  int left = window.x();
  int top = window.y();
  if (left + window.width() > areaRight) left = areaRight - window.width();
  if (left < area.x()) left = area.x();
  if (top + window.height() > areaBottom) top = areaBottom - window.height();
  if (top < area.y()) top = area.y();
  return {left, top};
}

QRect screenGeometry() {
  if (!screenOverride.isEmpty()) return screenOverride;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

void setScreenForTesting(const QRect& screen) { screenOverride = screen; }

QPoint cornerPosition(const QSize& window, const QRect& screen, qreal scale) {
  return screen.topLeft() + QPoint(cornerOffset(screen.width(), window.width(), scale),
                                   cornerOffset(screen.height(), window.height(), scale));
}

void placeInCorner(QWidget& window) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QPoint corner = cornerPosition(window.size(), screenGeometry(), primary ? primary->devicePixelRatio() : 1);
  window.move(window.x(), corner.y());
  window.move(corner.x(), window.y());
}

QList<Monitor> monitors() {
  if (!monitorsOverride.isEmpty()) return monitorsOverride;
  QList<Monitor> monitors;
  for (const QScreen* screen : QGuiApplication::screens())
    monitors.append({screen->geometry(), screen->availableGeometry()});
  return monitors;
}

void setMonitorsForTesting(const QList<Monitor>& monitors) { monitorsOverride = monitors; }

void fitOnScreen(QWidget& window) {
  // pos() is where the frame goes, also while Qt has yet to place a window
  // moved before it was shown; frameGeometry() would be the client's spot
  // less a frame it does not know yet.
  const QRect outer(window.pos(), window.frameGeometry().size());
  const QRect area = workAreaFor(outer, monitors(), screenGeometry());
  window.move(fitIntoWorkArea(outer, area));
}

void fitOnScreenWhenShown(QWidget& window) { new FitOnShow(window); }

}  // namespace ombrix
