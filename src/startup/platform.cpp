#include "startup/platform.h"

#include <malloc.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QStringList>
#include <QtGlobal>
#include <xcb/xcb.h>

namespace ombrix {

bool shouldPreferX11(const QByteArray& waylandDisplay, const QByteArray& sessionType, const QByteArray& display,
                     const QByteArray& qpaPlatform) {
  const bool wayland = !waylandDisplay.isEmpty() || sessionType == "wayland";
  return wayland && !display.isEmpty() && qpaPlatform.isEmpty();
}

void preferX11OnWayland() {
  if (shouldPreferX11(qgetenv("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"), qgetenv("DISPLAY"),
                      qgetenv("QT_QPA_PLATFORM")))
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

bool sessionBusKnown(const QByteArray& address, const QByteArray& runtimeFolder) {
  if (!address.isEmpty()) return true;
  if (runtimeFolder.isEmpty()) return false;
  // As libdbus takes the user's bus: a socket, the user's own.
  struct stat bus = {};
  return ::stat((runtimeFolder + "/bus").constData(), &bus) == 0 && S_ISSOCK(bus.st_mode) && bus.st_uid == ::getuid();
}

void keepOffUnknownSessionBus() {
  // An address of no kind libdbus knows: every connection to the session
  // bus fails at once, launching nothing. The program starts no other
  // program that would inherit it.
  if (!sessionBusKnown(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR")))
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

void returnFreedMemory() { malloc_trim(0); }

namespace {

// Why the X display cannot be reached, or nothing when it answers.
std::optional<QString> unreachableX(const QByteArray& display) {
  if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  if (answers) return std::nullopt;
  return QStringLiteral("the X display %1 does not answer").arg(QString::fromLocal8Bit(display));
}

// Why the Wayland display cannot be reached, or nothing when it answers.
// The compositor's socket is found as libwayland finds it: WAYLAND_DISPLAY,
// "wayland-0" by default, relative to the runtime folder unless absolute.
std::optional<QString> unreachableWayland(const DisplaySettings& settings) {
  if (settings.waylandSocket) return std::nullopt;
  const QByteArray name = settings.waylandDisplay.isEmpty() ? QByteArray("wayland-0") : settings.waylandDisplay;
  const QString shown = QString::fromLocal8Bit(name);
  if (!name.startsWith('/') && settings.runtimeFolder.isEmpty())
    return QStringLiteral("XDG_RUNTIME_DIR is not set, which holds the Wayland display %1").arg(shown);
  const QByteArray path = name.startsWith('/') ? name : settings.runtimeFolder + '/' + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= qsizetype(sizeof address.sun_path))
    return QStringLiteral("the path of the Wayland display %1 is too long").arg(shown);
  std::memcpy(address.sun_path, path.constData(), path.size());
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool answers = socket >= 0 && ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (socket >= 0) ::close(socket);
  if (answers) return std::nullopt;
  return QStringLiteral("the Wayland display %1 does not answer").arg(shown);
}

}  // namespace

DisplaySettings DisplaySettings::fromEnvironment() {
  return {qgetenv("QT_QPA_PLATFORM"),  qgetenv("DISPLAY"),         qgetenv("WAYLAND_DISPLAY"),
          qgetenv("XDG_SESSION_TYPE"), qgetenv("XDG_RUNTIME_DIR"), qEnvironmentVariableIsSet("WAYLAND_SOCKET")};
}

std::optional<QString> unreachableDisplay(const DisplaySettings& settings) {
  // Qt's list: plugin names, each perhaps with options after a colon.
  QList<QByteArray> platforms;
  for (const QByteArray& entry : settings.platform.split(';')) {
    const QByteArray name = entry.split(':').constFirst();
    if (!name.isEmpty()) platforms.append(name);
  }
  if (platforms.isEmpty()) {
    if (!settings.waylandDisplay.isEmpty() || settings.sessionType == "wayland") platforms.append("wayland");
    platforms.append("xcb");
  }
  QStringList reasons;
  for (const QByteArray& platform : platforms) {
    std::optional<QString> reason;
    if (platform == "xcb")
      reason = unreachableX(settings.xDisplay);
    else if (platform.startsWith("wayland"))
      reason = unreachableWayland(settings);
    else
      return std::nullopt;  // a platform of another kind: Qt's to judge
    if (!reason) return std::nullopt;
    if (!reasons.contains(*reason)) reasons.append(*reason);
  }
  return reasons.join(QStringLiteral("; "));
}

}  // namespace ombrix
