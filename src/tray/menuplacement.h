#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ombrix {

// Where the tray's pop-ups (its menu, the program's own balloon) go beside
// the tray icon.

// The top-left corner of a pop-up menu of size `menu` opened by a click at
// `pointer` on `icon` (the tray icon's rectangle; an empty one when the tray
// does not tell) on `screen`: centred on the pointer horizontally, below the
// icon when the menu fits there, otherwise above it, so neither the icon nor
// the point under the pointer is covered and a second click on the icon
// reaches the icon, never an entry. Sideways the menu moves only as far as it
// must to stay on the screen. An icon rectangle that does not hold the
// pointer is out of date and left aside. A menu that fits neither below nor
// above goes to the side with more room and is kept on the screen.
QPoint menuPosition(const QPoint& pointer, const QRect& icon, const QSize& menu, const QRect& screen);

// The icon's rectangle as far as a tray that names only the point clicked
// lets the program know it (a StatusNotifier host such as swaybar, whose
// ContextMenu call carries the pointer's position alone). Near the top or
// bottom edge of `screen` the point is taken to lie in a bar along that
// edge: the icon is the square centred on it that reaches the edge, and at
// least kAssumedBarThickness high, so a menu kept clear of it stays off the
// icon and off most of the bar. Elsewhere it is the point itself.
inline constexpr int kAssumedBarThickness = 32;
QRect iconAroundPoint(const QPoint& point, const QRect& screen);

// The geometry of the monitor that holds `point`, or of the primary screen
// where none does (a tray may tell a point off every screen).
QRect screenAround(const QPoint& point);

// The screen of a pop-up beside the tray icon `icon`: the monitor around the
// icon, or the primary screen where the tray does not tell where the icon is
// (an empty rectangle), as the primary screen is where trays usually are.
QRect screenForIcon(const QRect& icon);

}  // namespace ombrix
