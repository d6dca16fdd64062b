#pragma once

#include <QSize>

class QWidget;

namespace ombrix {

// The window set: the nine windows of the run under their global names, in
// their order of creation. A window is registered when its creation begins,
// so the windows created later are not there yet.
enum class WindowId { Mainn, Quillocalc, Form2, Form3, Form4, Form5, Form6, Form7, Form8 };

void RegisterWindow(WindowId id, QWidget* window);
// The registered window, or nullptr before it is created.
QWidget* Window(WindowId id);

// The size of the whole primary screen, task bar included. Tests fix it with
// SetScreenSizeForTesting (an empty size returns to the real screen).
QSize ScreenSize();
void SetScreenSizeForTesting(QSize size);

// Corner placement: Top := screen height - Height, then Left := screen width -
// Width, with the full screen size, so the window's bottom-right corner lands
// on the screen's bottom-right corner.
void PlaceInCorner(QWidget& window);

}  // namespace ombrix
