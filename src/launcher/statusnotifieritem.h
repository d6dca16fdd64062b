#pragma once

#include <memory>

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class QMenu;

namespace ombrix {

class DBusMenuExporter;
class StatusNotifierObject;

// The program's icon as a StatusNotifier item: the D-Bus protocol by which
// the trays of KDE Plasma, Xfce, LXQt, GNOME's AppIndicator extension and
// swaybar show an application's icon and menu. The item names itself
// (Id "org.example.Ombrix", Title "Ombrix", Category "ApplicationStatus"),
// draws its icon from the pictures it is given and exports its menu as a
// DBusMenu.
//
// A host that reads the exported menu draws it itself. A host that never
// does (swaybar, dwl's bar) asks the item with ContextMenu(x, y) instead;
// the item then passes that point on (contextMenuRequested) for the program
// to open its own menu there. A host that has read the menu and asks all
// the same gets no second one.
//
// Before a click a tray may hand over an xdg-activation token for the
// window the click shows (ProvideXdgActivationToken); the item passes it to
// Qt, so that on Wayland the window chosen from the menu comes to the front.
//
// The item registers with the StatusNotifier watcher once, when it is first
// shown, and again only when a new watcher comes up (the panel restarted).
// Hiding the icon makes the item Passive, which hosts hide, rather than
// withdrawing it, so hosts do not rebuild their rows.
class StatusNotifierItem : public QObject {
  Q_OBJECT

 public:
  static inline const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

  explicit StatusNotifierItem(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());
  ~StatusNotifierItem() override;

  void setIcon(const QIcon& icon);
  void setToolTip(const QString& toolTip);
  void setMenu(QMenu* menu);

  // Whether a StatusNotifier host is there to show the item, once known
  // (hostKnown): a moment after construction. Then kept up to date
  // (hostAvailableChanged).
  bool hostKnown() const { return hostKnown_; }
  bool hostAvailable() const { return hostAvailable_; }

  // Shows the item in the hosts (registering it at the first time) or
  // makes it Passive.
  void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  // Takes the item off the bus, so the hosts drop it.
  void withdraw();

  // The bus name the item registers under.
  QString serviceName() const;

 signals:
  // Also with the first answer, whatever it is.
  void hostAvailableChanged(bool available);
  // A left click (Activate) or a middle click (SecondaryActivate) on the
  // icon, at the point the host names.
  void activated(QPoint at);
  void secondaryActivated(QPoint at);
  // A host that draws no menu itself asks for one at `at`.
  void contextMenuRequested(QPoint at);
  // The item is registered with the watcher (also again, with a new one).
  void registered();

 private slots:
  void HostRegistered();
  void HostUnregistered();

 private:
  friend class StatusNotifierObject;

  // Watches the StatusNotifier watcher come and go, and asks whether one runs.
  void WatchWatcher();
  void WatcherAppeared();
  void WatcherGone();
  void BusLost();
  void AskForHost();
  void SetHostAvailable(bool available);
  // Publishes the objects and takes the bus name, once; then registers the
  // item with the watcher.
  void Register();
  void RegisterWithWatcher();
  // A ContextMenu call from the bus client `caller`.
  void ContextMenu(QPoint at, const QString& caller);

  QDBusConnection bus_;
  std::unique_ptr<StatusNotifierObject> object_;
  DBusMenuExporter* menu_ = nullptr;
  bool hostKnown_ = false;
  bool hostAvailable_ = false;
  bool visible_ = false;
  bool published_ = false;
  bool nameTaken_ = false;
  // The hosts (bus clients) that read the exported menu: they draw it
  // themselves.
  QSet<QString> menuReaders_;
};

}  // namespace ombrix
