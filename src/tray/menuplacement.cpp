/*
 * Works out where a tray pop-up opens and on which monitor, and estimates an icon's rectangle when
 * only a point is known. QRect's bottom() is the last row inside the rectangle, which is why the
 * sums here add or leave out 1.
 */
#include "tray/menuplacement.h"

#include <algorithm>

#include "widgets/screenplacement.h"

namespace ombrix {

// Below is preferred when the menu fits there; if it fits on neither side, the roomier one wins.
// On rows 0 to 1079 with an icon on 1050 to 1079, a menu 200 high has no room below and starts at
// 850, ending just above the icon.
QPoint menuPosition(const QPoint& pointer, const QRect& icon, const QSize& menu, const QRect& screen) {
  const QRect clear = icon.contains(pointer) ? icon : QRect(pointer, QSize(1, 1));
  // Rows of the screen wholly below and wholly above what stays clear.
  const int roomBelow = screen.bottom() - clear.bottom();
  const int roomAbove = clear.top() - screen.top();
  const bool below = menu.height() <= roomBelow || (menu.height() > roomAbove && roomBelow >= roomAbove);
  const int top = below ? clear.bottom() + 1 : clear.top() - menu.height();
  return fitIntoWorkArea(QRect(QPoint(pointer.x() - menu.width() / 2, top), menu), screen);
}

QRect iconAroundPoint(const QPoint& point, const QRect& screen) {
  // Further from an edge than a panel is thick, a point is in no bar.
  constexpr int kThickestBar = 64;
  const int toTop = point.y() - screen.top();
  const int toBottom = screen.bottom() - point.y();
  const int toEdge = std::min(toTop, toBottom);
  if (toEdge >= kThickestBar) return QRect(point, QSize(1, 1));
  // Large enough to centre the square on the point: 14 rows from the edge needs at least 29.
  const int side = std::max(kAssumedBarThickness, 2 * toEdge + 1);
  const int top = toTop <= toBottom ? screen.top() : screen.bottom() + 1 - side;
  return QRect(point.x() - side / 2, top, side, side);
}

QRect screenAround(const QPoint& point) {
  for (const Monitor& monitor : monitors())
    if (monitor.geometry.contains(point)) return monitor.geometry;
  return screenGeometry();
}

QRect screenForIcon(const QRect& icon) { return icon.isEmpty() ? screenGeometry() : screenAround(icon.center()); }

}  // namespace ombrix
