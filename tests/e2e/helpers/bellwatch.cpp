// Reports the bells rung on the X display, so that a test can tell that a
// program beeped: prints "ready" once it listens, then "bell" for each bell
// (XKB bell notifications), until it is killed or the display goes away.
// Exit code 2 without a display or without XKB.
//
//   bellwatch

#include <cstdio>
#include <cstdlib>

#include <X11/XKBlib.h>

int main() {
  int event = 0, error = 0, reason = 0;
  int major = XkbMajorVersion, minor = XkbMinorVersion;
  Display* display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
  if (!display) return 2;
  // The display ending the session is the normal end, not an error to report.
  XSetIOErrorHandler([](Display*) -> int { std::_Exit(0); });
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  XSync(display, False);
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    XkbEvent xkb;
    XNextEvent(display, &xkb.core);
    if (xkb.type == event && xkb.any.xkb_type == XkbBellNotify) {
      std::puts("bell");
      std::fflush(stdout);
    }
  }
}
