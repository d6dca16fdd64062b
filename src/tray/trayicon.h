#pragma once

#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QMenu;
class QTimer;

namespace ombrix {

class Balloon;
class DesktopNotifications;
class StatusNotifierItem;
class XEmbedTrayIcon;
class XEmbedTrays;

// The program's icon in the system tray, whichever kind the desktop has,
// with its balloon settings kept beside it, so a handler sets the balloon
// text and shows it in two steps, as the launcher does, and the menu it
// opens.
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
//
// The menu opens beside the icon, never over it (menuPosition), so that a
// second click reaches the icon and the button's release chooses no entry.
//
// Why not QSystemTrayIcon: it picks the kind of tray once, for the run, so
// an icon made before the panel starts, or whose panel or bus goes, stays
// out of sight; it opens its menu at the pointer, over the icon; and a
// balloon that the notification service leaves unanswered is lost.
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

  // The icon's menu: exported over D-Bus for a StatusNotifier host that
  // draws it itself, and opened by the icon at a right click on an XEmbed
  // icon or for a host that draws no menu (swaybar). The menu outlives the
  // icon.
  void setMenu(QMenu* menu);
  // Opens the menu at `at`, clear of the icon's rectangle `icon` (empty
  // where the tray does not tell), once no hidden window holds the focus
  // (see focusWait_).
  void popUpMenu(QPoint at, QRect icon);

  void show();
  void hide();
  bool isVisible() const { return visible_; }

  // Whether a tray is there to hold the icon, shown or not.
  bool trayAvailable() const { return availablePlace() != Place::None; }
  // Where the icon is: None while it is hidden or no tray holds it.
  Place place() const { return visible_ ? availablePlace() : Place::None; }
  // The icon's rectangle on the screen where the program knows it (in an
  // XEmbed tray, once the tray shows it); empty otherwise.
  QRect geometry() const;

  // Shows the balloon with the current settings, where a tray holds the
  // icon.
  void showBalloonHint();

  // Tests fix which tray the desktop has; nullopt asks the desktop again.
  // While fixed, the icon is placed nowhere for real.
  static void setTrayForTesting(std::optional<Place> place);

 signals:
  // A tray came or went.
  void trayAvailableChanged(bool available);
  // After each showBalloonHint() that reached the desktop.
  void balloonShown(const QString& title, const QString& text);

 private:
  Place availablePlace() const;
  // Puts the icon where the desktop's trays and its visibility say.
  void updatePlace();
  void showOwnBalloon();
  // The icon's rectangle as far as the program knows it; empty where it
  // does not.
  QRect knownPlace() const;
  void openMenu();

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

  QPointer<QMenu> menu_;
  // A window hidden a moment ago still holds the focus until the window
  // system reports its loss, a little later; that report makes the program
  // inactive, which closes every open pop-up. A menu asked for in between
  // waits for the report, and no longer than this timer if none comes.
  QTimer* focusWait_;
  QPoint menuAt_;
  QRect menuIcon_;
};

}  // namespace ombrix
