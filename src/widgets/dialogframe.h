#pragma once

#include <QWidget>

namespace ombrix {

// The frame of an About window: a title bar with the close button only, no
// minimise or maximise, and the fixed size of its layout.
void makeFixedDialogFrame(QWidget& window);

}  // namespace ombrix
