/*
 * Replaces a window's flags, then locks its size.
 */
#include "widgets/dialogframe.h"

namespace ombrix {

void makeFixedDialogFrame(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
  // Locks the current size, so lay the window out before calling.
  window.setFixedSize(window.size());
}

}  // namespace ombrix
