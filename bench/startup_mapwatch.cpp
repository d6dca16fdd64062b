// Starts a program and reports when its first top-level window of a given
// size is mapped on the X display: the time a user waits for it to appear.
//
//   startup_mapwatch WIDTHxHEIGHT PROGRAM [ARGS...]
//
// Prints "<pid> <milliseconds from exec to MapNotify>" and leaves the program
// running; exit code 1 when no such window maps within 10 s.
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc < 3 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  // Watch the root window's children before the program exists, so no map
  // can be missed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }

  const int fd = ConnectionNumber(display);
  const auto deadline = start + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != MapNotify) continue;
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width == width &&
          attributes.height == height) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%d %.1f\n", int(pid), ms);
        return 0;
      }
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    timeval tick{0, 10000};
    select(fd + 1, &fds, nullptr, nullptr, &tick);
  }
  std::printf("%d timeout\n", int(pid));
  return 1;
}
