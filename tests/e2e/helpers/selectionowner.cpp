// Waits until an X selection has an owner, e.g. until a system tray has
// taken _NET_SYSTEM_TRAY_S0 and can embed icons. Exit code 0 when it has,
// 1 on timeout, 2 without a display.
//
//   selectionowner NAME [TIMEOUT_MS]

#include <chrono>
#include <cstdlib>
#include <thread>

#include <X11/Xlib.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const auto timeout = std::chrono::milliseconds(argc > 2 ? std::atoi(argv[2]) : 10000);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Atom selection = XInternAtom(display, argv[1], False);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int result = 1;
  while (std::chrono::steady_clock::now() < deadline) {
    if (XGetSelectionOwner(display, selection) != None) {
      result = 0;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  XCloseDisplay(display);
  return result;
}
