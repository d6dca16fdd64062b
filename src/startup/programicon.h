#pragma once

#include <QIcon>

namespace ombrix {

// The program's icon as its windows carry it, for task bars, window lists
// and Alt+Tab: the tray emblem at 16, 32 and 48 pixels, rendered when the
// program is built. The pictures are read at once (a few hundred bytes
// each) and handed out as they are, never through QPixmapCache.
QIcon programIcon();

}  // namespace ombrix
