#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ombrix {

// Where windows go on the screen: the corner the launcher puts tools in, and
// the work area that keeps a window within reach.

// The size of the whole primary screen, task bar included. Tests fix it with
// SetScreenSizeForTesting (an empty size returns to the real screen).
QSize ScreenSize();
void SetScreenSizeForTesting(QSize size);

// Corner placement: Top := screen height - Height, then Left := screen width -
// Width, with the full screen size, so the window's bottom-right corner lands
// on the screen's bottom-right corner.
void PlaceInCorner(QWidget& window);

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
