#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ombrix {

// One monitor: its whole geometry and its work area (what the task bar and
// docked bars leave free).
struct Monitor {
  QRect geometry;
  QRect workArea;
};

// The work area of the monitor that holds most of `window`, or of the nearest
// monitor when the window lies on none; `fallback` when no monitor is known.
QRect WorkAreaFor(const QRect& window, const QList<Monitor>& monitors, const QRect& fallback);

// The top-left corner that moves `window` (its outer rectangle) into `area`:
// first pulled left/up so its right/bottom edge is inside, then pushed
// right/down so its left/top edge is inside, which wins when the window is
// larger than the area. A window already inside stays where it is.
QPoint FitIntoWorkArea(const QRect& window, const QRect& area);

// The top-left corner of a pop-up menu of size `menu` opened by a click at
// `pointer` on `icon` (the tray icon's rectangle; an empty one when the tray
// does not tell) on `screen`: centred on the pointer horizontally, below the
// icon when the menu fits there, otherwise above it, so neither the icon nor
// the point under the pointer is covered and a second click on the icon
// reaches the icon, never an entry. Sideways the menu moves only as far as it
// must to stay on the screen. An icon rectangle that does not hold the
// pointer is out of date and left aside. A menu that fits neither below nor
// above goes to the side with more room and is kept on the screen.
QPoint MenuPosition(const QPoint& pointer, const QRect& icon, const QSize& menu, const QRect& screen);

// The icon's rectangle as far as a tray that names only the point clicked
// lets the program know it (a StatusNotifier host such as swaybar, whose
// ContextMenu call carries the pointer's position alone). Near the top or
// bottom edge of `screen` the point is taken to lie in a bar along that
// edge: the icon is the square centred on it that reaches the edge, and at
// least kAssumedBarThickness high, so a menu kept clear of it stays off the
// icon and off most of the bar. Elsewhere it is the point itself.
inline constexpr int kAssumedBarThickness = 32;
QRect IconAroundPoint(const QPoint& point, const QRect& screen);

// The desktop's monitors as Qt knows them. Tests fix them with
// SetMonitorsForTesting (an empty list returns to the real ones).
QList<Monitor> Monitors();
void SetMonitorsForTesting(const QList<Monitor>& monitors);

// Moves a top-level window just enough for its outer rectangle to lie in the
// work area of its monitor (FitIntoWorkArea); a window that fits stays put.
void FitOnScreen(QWidget& window);

// Fits the window on the screen (FitOnScreen) each time it is shown, so a
// stored position made for a large screen still leaves it within reach.
void FitOnScreenWhenShown(QWidget& window);

}  // namespace ombrix
