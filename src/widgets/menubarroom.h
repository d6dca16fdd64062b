#pragma once

class QMainWindow;

namespace ombrix {

// Makes a fixed-size main window as big as its central widget and its menu
// bar together, and keeps it so. The central widget keeps its fixed size;
// the bar keeps its least height, or is as tall as the style draws its
// entries where that is more, and the window grows by just that much. A bar
// held to a height its entries do not fit in shows none of them, only its
// overflow arrow, as Breeze's taller entries showed under Plasma.
void makeRoomForMenuBar(QMainWindow& window);

}  // namespace ombrix
