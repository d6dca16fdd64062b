#pragma once

class QWidget;

namespace ombrix {

// Makes a top-level window visible and brings it to the front, whether it
// was hidden or behind another window.
//
// A window that goes from hidden to shown at a place of the program's own
// (moved before it is shown, or by its own show handler) ends at that place
// also under window managers that shift a window when it maps (i3 keeps the
// offset of the frame it reserved first, two pixels right and eighteen
// down): once the window is on the screen and found elsewhere, it is moved
// back, once. Where the manager keeps the place, nothing moves; a window
// left to the manager to place is left where the manager puts it.
void showInFront(QWidget& window);

}  // namespace ombrix
