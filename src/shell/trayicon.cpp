#include "shell/trayicon.h"

#include <QMenu>

namespace ombrix {

namespace {
std::optional<bool> availableOverride;
}

TrayIcon::TrayIcon(QObject* parent) : QSystemTrayIcon(parent) {}

void TrayIcon::offerMenu(QMenu* menu) {
  setContextMenu(menu);
  // Only a tray that shows the menu itself turns it into a native menu.
  if (!menu->platformMenu()) setContextMenu(nullptr);
}

void TrayIcon::showBalloonHint() {
  if (!Available()) return;
  showMessage(balloonTitle_, balloonHint_, balloonFlags_, balloonTimeout_);
  emit balloonShown(balloonTitle_, balloonHint_);
}

bool TrayIcon::Available() {
  return availableOverride ? *availableOverride : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetAvailableForTesting(std::optional<bool> available) { availableOverride = available; }

}  // namespace ombrix
