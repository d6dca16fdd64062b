#pragma once

#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QMenu;

namespace ombrix {

class Balloon;
class DesktopNotifications;
class StatusNotifierItem;
class XEmbedTrayIcon;
class XEmbedTrays;

// The program's icon in the system tray, whichever kind the desktop has,
// with its balloon settings kept beside it, so a handler sets the balloon
// text and shows it in two steps, as the launcher does.
//
// Two kinds of tray hold the icon. A StatusNotifier host (KDE Plasma, Xfce,
// LXQt, GNOME's AppIndicator extension, swaybar) shows the program's
// StatusNotifier item, which it talks to over D-Bus; where one is there,
// the icon goes to it. Otherwise an XEmbed tray embeds a small window of
// the program (XEmbedTrayIcon). A tray may come later than the program, go,
// or restart: the icon follows it (trayAvailableChanged).
//
// Balloons go to the desktop's notification service where there is one
// (DesktopNotifications); otherwise, or where the service leaves one
// unanswered, the program draws them itself (Balloon), beside the icon
// where it knows the icon's place: an XEmbed icon's own rectangle, or the
// point a StatusNotifier host last named in a call on the item.
//
// The session bus may end under the program (its daemon dies, and often the
// panel with it); the StatusNotifier host and the notification service count
// as gone then, and the icon goes to an XEmbed tray where one runs.
class TrayIcon : public QObject {
  Q_OBJECT

 public:
  enum class Place { None, StatusNotifier, XEmbed };
  enum class BalloonIcon { None, Information, Warning, Critical };

  explicit TrayIcon(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());
  ~TrayIcon() override;

  QIcon icon() const { return icon_; }
  void setIcon(const QIcon& icon);
  QString toolTip() const { return toolTip_; }
  void setToolTip(const QString& toolTip);

  QString balloonTitle() const { return balloonTitle_; }
  void setBalloonTitle(const QString& title) { balloonTitle_ = title; }
  QString balloonHint() const { return balloonHint_; }
  void setBalloonHint(const QString& text) { balloonHint_ = text; }
  BalloonIcon balloonFlags() const { return balloonFlags_; }
  void setBalloonFlags(BalloonIcon icon) { balloonFlags_ = icon; }
  int balloonTimeout() const { return balloonTimeout_; }
  void setBalloonTimeout(int ms) { balloonTimeout_ = ms; }

  // The menu a StatusNotifier host draws itself, exported over D-Bus. The
  // icon keeps no menu of its own otherwise: the launcher opens it where
  // menuRequested says.
  void setMenu(QMenu* menu);

  void show();
  void hide();
  bool isVisible() const { return visible_; }

  // Whether a tray is there to hold the icon, shown or not.
  bool trayAvailable() const { return Available() != Place::None; }
  // Where the icon is: None while it is hidden or no tray holds it.
  Place place() const { return visible_ ? Available() : Place::None; }
  // The icon's rectangle on the screen where the program knows it (in an
  // XEmbed tray, once the tray shows it); empty otherwise.
  QRect geometry() const;

  // Shows the balloon with the current settings, where a tray holds the
  // icon.
  void showBalloonHint();

  // Tests fix which tray the desktop has; nullopt asks the desktop again.
  // While fixed, the icon is placed nowhere for real.
  static void SetTrayForTesting(std::optional<Place> place);

 signals:
  // A left click on the icon.
  void clicked();
  // The user asked for the menu at `at` on the icon whose rectangle is
  // `icon`: a right click on an XEmbed icon, or a StatusNotifier host that
  // draws no menu and names only the point (IconAroundPoint).
  void menuRequested(QPoint at, QRect icon);
  // A tray came or went.
  void trayAvailableChanged(bool available);
  // After each showBalloonHint() that reached the desktop.
  void balloonShown(const QString& title, const QString& text);

 private:
  Place Available() const;
  // Puts the icon where the desktop's trays and its visibility say.
  void UpdatePlace();
  void ShowOwnBalloon();
  // The icon's rectangle as far as the program knows it; empty where it
  // does not.
  QRect KnownPlace() const;

  QIcon icon_;
  QString toolTip_;
  QString balloonTitle_;
  QString balloonHint_;
  BalloonIcon balloonFlags_ = BalloonIcon::Information;
  int balloonTimeout_ = 3000;
  bool visible_ = false;
  bool wasAvailable_ = false;
  // A balloon waits for the XEmbed tray to show the icon it points at.
  bool balloonWaits_ = false;
  // The point the StatusNotifier host named in its last call on the item.
  std::optional<QPoint> hostPoint_;

  StatusNotifierItem* item_;
  XEmbedTrays* xembedTrays_;
  DesktopNotifications* notifications_;
  std::unique_ptr<XEmbedTrayIcon> xembedIcon_;
  std::unique_ptr<Balloon> balloon_;  // made with the first balloon it draws
};

}  // namespace ombrix
