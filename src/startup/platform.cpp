/*
 * Picks Qt's platform from environment variables and writes the choice back for Qt to read.
 */
#include "startup/platform.h"

#include <QtGlobal>

namespace ombrix {

bool ShouldPreferX11(const QByteArray& waylandDisplay, const QByteArray& sessionType, const QByteArray& display,
                     const QByteArray& qpaPlatform) {
  const bool wayland = !waylandDisplay.isEmpty() || sessionType == "wayland";
  // With a session type of "wayland" and a display of ":0" this is true; any non-empty qpaPlatform
  // makes it false.
  return wayland && !display.isEmpty() && qpaPlatform.isEmpty();
}

void PreferX11OnWayland() {
  if (ShouldPreferX11(qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"),
                      qgetenv("QT_QPA_PLATFORM")))
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace ombrix
