#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ombrix {

// Where windows go on the screen: the corner the launcher puts tools in, and
// the work area that keeps a window within reach.

// The whole primary screen, task bar included, where it lies among the
// monitors: its origin is not (0, 0) when another monitor lies left of or
// above it. Tests fix it with setScreenForTesting (an empty rectangle returns
// to the real screen).
QRect screenGeometry();
void setScreenForTesting(const QRect& screen);

// The top-left corner that puts a window of `window`'s size in the
// bottom-right corner of `screen`, whose logical pixels are `scale` device
// pixels each: Top := screen height - Height, Left := screen width - Width,
// from the screen's origin. At a fractional scale the window and its place
// are each rounded to device pixels, so a window of an odd height would end
// one device pixel past the screen; there the place moves up or left by the
// least that keeps the window on the screen. 400 x 300 on 1024 x 768 at
// (0, 0) goes to (624, 468); 189 x 387 on a 683 x 512 screen at scale 1.5
// (1024 x 768 device pixels) goes to (493, 124), not (494, 125), which
// would end at device column 1025 and row 769.
QPoint cornerPosition(const QSize& window, const QRect& screen, qreal scale);

// Corner placement on the primary screen (cornerPosition at its scale): Top
// first, then Left, so the window's bottom-right corner lands on the
// screen's bottom-right corner.
void placeInCorner(QWidget& window);

// One monitor: its whole geometry and its work area (what the task bar and
// docked bars leave free).
struct Monitor {
  QRect geometry;
  QRect workArea;
};

// The work area of the monitor that holds most of `window`, or of the nearest
// monitor when the window lies on none; `fallback` when no monitor is known.
QRect workAreaFor(const QRect& window, const QList<Monitor>& monitors, const QRect& fallback);

// The top-left corner that moves `window` (its outer rectangle) into `area`:
// first pulled left/up so its right/bottom edge is inside, then pushed
// right/down so its left/top edge is inside, which wins when the window is
// larger than the area. A window already inside stays where it is.
QPoint fitIntoWorkArea(const QRect& window, const QRect& area);

// The desktop's monitors as Qt knows them. Tests fix them with
// setMonitorsForTesting (an empty list returns to the real ones).
QList<Monitor> monitors();
void setMonitorsForTesting(const QList<Monitor>& monitors);

// Moves a top-level window just enough for its outer rectangle to lie in the
// work area of its monitor (fitIntoWorkArea); a window that fits stays put.
void fitOnScreen(QWidget& window);

// Fits the window on the screen (fitOnScreen) each time it is shown, so a
// stored position made for a large screen still leaves it within reach.
void fitOnScreenWhenShown(QWidget& window);

}  // namespace ombrix
