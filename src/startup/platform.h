#pragma once

#include <QByteArray>

namespace ombrix {

// Windows here place themselves (the splash, the corner placement), which a
// Wayland session forbids to its native clients; under XWayland they may.
// True when a Wayland session runs (a Wayland display is set, or the session
// says it is Wayland: sway started from a console leaves the session type
// "tty"), an X display is set, and the user chose no platform of their own.
bool ShouldPreferX11(const QByteArray& waylandDisplay, const QByteArray& sessionType, const QByteArray& display,
                     const QByteArray& qpaPlatform);

// Applies that choice to this process's environment; call it before the
// QApplication is created. Should the X display not answer, Qt goes on to
// Wayland rather than giving up.
void PreferX11OnWayland();

}  // namespace ombrix
