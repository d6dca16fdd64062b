#pragma once

#include <optional>

#include <QSystemTrayIcon>

class QMenu;

namespace ombrix {

// The tray icon with its balloon settings kept beside it, so a handler sets
// the balloon text and shows it in two steps, as the launcher does.
//
// Two kinds of tray hold the icon. A StatusNotifier host (KDE Plasma, Xfce,
// GNOME's AppIndicator extension) draws the icon and its menu itself and
// talks to the program over D-Bus; an XEmbed tray embeds a small window of
// the program, which then opens its menu itself.
//
// Without a system tray (a desktop without one, or the headless platform of
// the tests) the icon has nowhere to live; balloons are skipped then, and
// the caller offers its launcher elsewhere.
class TrayIcon : public QSystemTrayIcon {
  Q_OBJECT

 public:
  explicit TrayIcon(QObject* parent = nullptr);

  QString balloonTitle() const { return balloonTitle_; }
  void setBalloonTitle(const QString& title) { balloonTitle_ = title; }
  QString balloonHint() const { return balloonHint_; }
  void setBalloonHint(const QString& text) { balloonHint_ = text; }
  MessageIcon balloonFlags() const { return balloonFlags_; }
  void setBalloonFlags(MessageIcon icon) { balloonFlags_ = icon; }
  int balloonTimeout() const { return balloonTimeout_; }
  void setBalloonTimeout(int ms) { balloonTimeout_ = ms; }

  // Hands `menu` to a tray that shows the icon's menu itself: the host gets
  // it over D-Bus and opens it on a right click. An icon embedded in an
  // XEmbed tray keeps no menu: Qt would open it as the button goes down,
  // with its corner at the pointer, where the launcher opens it on release,
  // centred and clear of the icon.
  void offerMenu(QMenu* menu);
  // Whether the tray took the menu and opens it itself.
  bool trayShowsMenu() const { return contextMenu() != nullptr; }

  // Shows the balloon with the current settings; a notification service may
  // keep it longer than asked.
  void showBalloonHint();

  // Whether the desktop has a system tray now. Tests fix the answer; nullopt
  // asks the desktop again.
  static bool Available();
  static void SetAvailableForTesting(std::optional<bool> available);

 signals:
  // After each showBalloonHint() that reached the desktop.
  void balloonShown(const QString& title, const QString& text);

 private:
  QString balloonTitle_;
  QString balloonHint_;
  MessageIcon balloonFlags_ = Information;
  int balloonTimeout_ = 3000;
};

}  // namespace ombrix
