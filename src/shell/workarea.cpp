#include "shell/workarea.h"

#include <algorithm>
#include <limits>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/windowset.h"

namespace ombrix {

namespace {

QList<Monitor> monitorsOverride;

// Fits its window each time the window goes from hidden to shown.
class FitOnShow : public QObject {
 public:
  explicit FitOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous()) FitOnScreen(*static_cast<QWidget*>(watched));
    return false;
  }
};

qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// Squared distance between two rectangles; 0 when they touch or overlap.
qint64 Distance(const QRect& a, const QRect& b) {
  const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
  const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

QRect WorkAreaFor(const QRect& window, const QList<Monitor>& monitors, const QRect& fallback) {
  if (monitors.isEmpty()) return fallback;
  const Monitor* best = nullptr;
  qint64 bestOverlap = 0;
  for (const Monitor& m : monitors) {
    const qint64 overlap = Area(m.geometry.intersected(window));
    if (overlap > bestOverlap) {
      best = &m;
      bestOverlap = overlap;
    }
  }
  if (!best) {
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const Monitor& m : monitors) {
      const qint64 d = Distance(m.geometry, window);
      if (d < bestDistance) {
        best = &m;
        bestDistance = d;
      }
    }
  }
  return best->workArea;
}

QPoint FitIntoWorkArea(const QRect& window, const QRect& area) {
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

QPoint MenuPosition(const QPoint& pointer, const QRect& icon, const QSize& menu, const QRect& screen) {
  const QRect clear = icon.contains(pointer) ? icon : QRect(pointer, QSize(1, 1));
  // Rows of the screen wholly below and wholly above what stays clear.
  const int roomBelow = screen.bottom() - clear.bottom();
  const int roomAbove = clear.top() - screen.top();
  const bool below = menu.height() <= roomBelow || (menu.height() > roomAbove && roomBelow >= roomAbove);
  const int top = below ? clear.bottom() + 1 : clear.top() - menu.height();
  return FitIntoWorkArea(QRect(QPoint(pointer.x() - menu.width() / 2, top), menu), screen);
}

QRect IconAroundPoint(const QPoint& point, const QRect& screen) {
  // Further from an edge than a panel is thick, a point is in no bar.
  constexpr int kThickestBar = 64;
  const int toTop = point.y() - screen.top();
  const int toBottom = screen.bottom() - point.y();
  const int toEdge = std::min(toTop, toBottom);
  if (toEdge >= kThickestBar) return QRect(point, QSize(1, 1));
  const int side = std::max(kAssumedBarThickness, 2 * toEdge + 1);
  const int top = toTop <= toBottom ? screen.top() : screen.bottom() + 1 - side;
  return QRect(point.x() - side / 2, top, side, side);
}

QList<Monitor> Monitors() {
  if (!monitorsOverride.isEmpty()) return monitorsOverride;
  QList<Monitor> monitors;
  for (const QScreen* screen : QGuiApplication::screens())
    monitors.append({screen->geometry(), screen->availableGeometry()});
  return monitors;
}

void SetMonitorsForTesting(const QList<Monitor>& monitors) { monitorsOverride = monitors; }

void FitOnScreen(QWidget& window) {
  // pos() is where the frame goes, also while Qt has yet to place a window
  // moved before it was shown; frameGeometry() would be the client's spot
  // less a frame it does not know yet.
  const QRect outer(window.pos(), window.frameGeometry().size());
  const QRect area = WorkAreaFor(outer, Monitors(), QRect(QPoint(0, 0), ScreenSize()));
  window.move(FitIntoWorkArea(outer, area));
}

void FitOnScreenWhenShown(QWidget& window) { new FitOnShow(window); }

}  // namespace ombrix
