#include "shell/trayicon.h"

namespace ombrix {

namespace {
std::optional<bool> availableOverride;
}

TrayIcon::TrayIcon(QObject* parent) : QSystemTrayIcon(parent) {}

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
