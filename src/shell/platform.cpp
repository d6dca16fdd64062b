/*
 * Steers Qt to the xcb platform through the environment, keeping the decision apart from reading
 * and writing the variables.
 */
#include "shell/platform.h"

#include <QtGlobal>

namespace ombrix {

bool ShouldPreferX11(const QByteArray& sessionType, const QByteArray& display, const QByteArray& qpaPlatform) {
  return sessionType == "wayland" && !display.isEmpty() && qpaPlatform.isEmpty();
}

void PreferX11OnWayland() {
  // An unset variable reads as empty, so a missing DISPLAY changes nothing.
  if (ShouldPreferX11(qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"), qgetenv("QT_QPA_PLATFORM")))
    qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace ombrix
