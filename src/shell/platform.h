#pragma once

#include <QByteArray>

namespace ombrix {

// Windows here place themselves (the splash, the corner placement), which a
// Wayland session forbids to its native clients; under XWayland they may.
// True when the session is Wayland, an X display is there and the user chose
// no platform of their own.
bool ShouldPreferX11(const QByteArray& sessionType, const QByteArray& display, const QByteArray& qpaPlatform);

// Applies that choice to this process's environment; call it before the
// QApplication is created.
void PreferX11OnWayland();

}  // namespace ombrix
