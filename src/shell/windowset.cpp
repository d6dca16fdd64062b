#include "shell/windowset.h"

#include <array>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace ombrix {

namespace {

constexpr std::size_t kWindowCount = static_cast<std::size_t>(WindowId::Form8) + 1;

// QPointer, so a window destroyed at the end of the run (or of a test) reads
// as not created rather than dangling.
std::array<QPointer<QWidget>, kWindowCount> windows;
QSize screenSizeOverride;

}  // namespace

void RegisterWindow(WindowId id, QWidget* window) {
  windows[static_cast<std::size_t>(id)] = window;
}

QWidget* Window(WindowId id) { return windows[static_cast<std::size_t>(id)]; }

QSize ScreenSize() {
  if (!screenSizeOverride.isEmpty()) return screenSizeOverride;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize();
}

void SetScreenSizeForTesting(QSize size) { screenSizeOverride = size; }

void PlaceInCorner(QWidget& window) {
  const QSize screen = ScreenSize();
  window.move(window.x(), screen.height() - window.height());
  window.move(screen.width() - window.width(), window.y());
}

}  // namespace ombrix
