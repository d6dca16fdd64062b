// Presses keys as a keyboard does, through the XTest extension: each key is
// sent as the raw code of the physical key that carries the named keysym,
// and no modifier is touched, so what the code means (KP_1 or KP_End) is up
// to the keyboard's state, as it is for a real keypad. Exit code 0 when done,
// 1 on a key or a state it could not reach, 2 without a display or XTest.
//
//   xtestkeys numlock on|off     sets NumLock with the Num_Lock key when it
//                                is not so, then checks the server's state
//   xtestkeys KEYSYM...          presses and releases each key in turn

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Time for the program to take one key before the next comes.
constexpr auto kKeyDelay = std::chrono::milliseconds(30);

bool press(Display* display, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
  if (code == 0) {
    std::fprintf(stderr, "xtestkeys: no key carries %s\n", name);
    return false;
  }
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(kKeyDelay);
  return true;
}

bool numLockOn(Display* display) {
  XkbStateRec state;
  XkbGetState(display, XkbUseCoreKbd, &state);
  return state.locked_mods & XkbKeysymToModifiers(display, XK_Num_Lock);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  int event, error, major, minor;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) return 2;
  int result = 0;
  if (std::strcmp(argv[1], "numlock") == 0 && argc == 3) {
    const bool on = std::strcmp(argv[2], "on") == 0;
    if (numLockOn(display) != on && !press(display, "Num_Lock")) result = 1;
    if (numLockOn(display) != on) result = 1;
  } else {
    for (int i = 1; i < argc && result == 0; ++i) {
      if (!press(display, argv[i])) result = 1;
    }
  }
  XCloseDisplay(display);
  return result;
}
