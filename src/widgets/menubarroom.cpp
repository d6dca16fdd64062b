#include "widgets/menubarroom.h"

#include <QLayout>
#include <QMainWindow>

namespace ombrix {

// The main window's layout counts its menu bar at the height the bar asks
// for; a fixed-size constraint turns that sum into the window's size, and
// the layout sums again whenever the bar's style, font or entries change.
// The size is set at once, not at the first show: the launcher places the
// window by its size before it shows it.
void makeRoomForMenuBar(QMainWindow& window) {
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  window.layout()->activate();
}

}  // namespace ombrix
