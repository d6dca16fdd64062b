#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace ombrix {

// Windows here place themselves (the splash, the corner placement), which a
// Wayland session forbids to its native clients; under XWayland they may.
// True when a Wayland session runs (a Wayland display is set, or the session
// says it is Wayland: sway started from a console leaves the session type
// "tty"), an X display is set, and the user chose no platform of their own.
bool shouldPreferX11(const QByteArray& waylandDisplay, const QByteArray& sessionType, const QByteArray& display,
                     const QByteArray& qpaPlatform);

// Applies that choice to this process's environment; call it before the
// QApplication is created. Should the X display not answer, Qt goes on to
// Wayland rather than giving up.
void preferX11OnWayland();

// Whether a session bus can be reached without launching one: its address
// is set (DBUS_SESSION_BUS_ADDRESS), or `runtimeFolder` (XDG_RUNTIME_DIR)
// holds the user's bus, a socket named "bus" of the user's own, where
// libdbus looks next.
bool sessionBusKnown(const QByteArray& address, const QByteArray& runtimeFolder);

// Where no session bus is known, libdbus launches one the first time
// anything in the process asks for the session bus (dbus-launch
// --autolaunch, a fork and a search along PATH, while the caller waits):
// the program's claim of the session and its tray, and before them all
// Qt's accessibility bridge, with the first text a window holds. The
// program runs without a bus there rather than start one; this tells
// libdbus so, through its own variable, before the QApplication is created.
void keepOffUnknownSessionBus();

// Gives the pages that the allocator holds free back to the system. The
// start-up builds and drops much (the windows' layouts, the splash, the
// first balloon), and the allocator keeps what was freed in its heap,
// resident, for the allocations to come, of which a program in the tray
// makes few.
void returnFreedMemory();

// What decides where the program's windows go, as Qt reads it when the
// QApplication is created.
struct DisplaySettings {
  QByteArray platform;         // the -platform argument, else QT_QPA_PLATFORM: "xcb", "wayland;xcb", "offscreen"
  QByteArray xDisplay;         // the -display argument, else DISPLAY
  QByteArray waylandDisplay;   // WAYLAND_DISPLAY
  QByteArray sessionType;      // XDG_SESSION_TYPE
  QByteArray runtimeFolder;    // XDG_RUNTIME_DIR, where a Wayland display named by a relative name is
  bool waylandSocket = false;  // WAYLAND_SOCKET: a connection handed over by the compositor

  // From this process's environment.
  static DisplaySettings fromEnvironment();
};

// Why none of the window systems that Qt would try can be reached, as one
// line naming what is missing; nothing when one answers, or when a platform
// on the list needs no display of these (offscreen, eglfs, vnc, ...) and so
// is left to Qt. Without a platform chosen Qt tries the X display, and
// first a Wayland display where one is named or the session is Wayland's.
// Each candidate is asked as Qt would ask it, by connecting to it.
//
//   {DISPLAY unset}                     -> "DISPLAY is not set"
//   {DISPLAY ":99", no server there}    -> "the X display :99 does not answer"
//   {platform "offscreen"}              -> nothing
std::optional<QString> unreachableDisplay(const DisplaySettings& settings);

}  // namespace ombrix
