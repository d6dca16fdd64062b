#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QString>

class BusDaemonProxy;
class PropertiesProxy;
class QMenu;
class StatusNotifierItemAdaptor;
class StatusNotifierWatcherProxy;

namespace ombrix {

// The wire types of the StatusNotifierItem protocol (org.kde.StatusNotifierItem).
namespace statusnotifier {

// (iiay): a picture as ARGB32 pixels in network byte order.
struct Pixmap {
  int width = 0;
  int height = 0;
  QByteArray argb;
};
using Pixmaps = QList<Pixmap>;

// (sa(iiay)ss): a tooltip's icon name, pictures, title and text.
struct ToolTip {
  QString iconName;
  Pixmaps pictures;
  QString title;
  QString text;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& toolTip);
const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& toolTip);

}  // namespace statusnotifier

class DBusMenuExporter;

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
//
// What hosts read and call is declared in org.kde.StatusNotifierItem.xml;
// the adaptor generated from it reads the properties below and calls the
// private members that answer the hosts.
class StatusNotifierItem : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  // The icons come as pictures: no names, and no folder to look names up in.
  Q_PROPERTY(QString IconThemePath READ noName)
  Q_PROPERTY(QString IconName READ noName)
  Q_PROPERTY(ombrix::statusnotifier::Pixmaps IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ noName)
  Q_PROPERTY(ombrix::statusnotifier::Pixmaps OverlayIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionIconName READ noName)
  Q_PROPERTY(ombrix::statusnotifier::Pixmaps AttentionIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionMovieName READ noName)
  Q_PROPERTY(ombrix::statusnotifier::ToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menu)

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

 private:
  friend class ::StatusNotifierItemAdaptor;

  // The properties hosts read.
  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const;
  QString title() const;
  QString status() const { return visible_ ? QStringLiteral("Active") : QStringLiteral("Passive"); }
  int windowId() const { return 0; }
  QString noName() const { return {}; }
  statusnotifier::Pixmaps noPixmap() const { return {}; }
  statusnotifier::Pixmaps iconPixmap() const;
  statusnotifier::ToolTip toolTip() const { return {{}, {}, toolTip_, {}}; }
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menu() const;

  // The hosts' calls.
  void ContextMenu(int x, int y);
  void Activate(int x, int y) { emit activated({x, y}); }
  void SecondaryActivate(int x, int y) { emit secondaryActivated({x, y}); }
  void Scroll(int, const QString&) {}
  // A tray sends this just before the click it is for, a chosen menu entry
  // above all. A Wayland compositor brings a window to the front only with
  // such a token: Qt's Wayland plugin takes it from XDG_ACTIVATION_TOKEN when
  // the window the click shows asks to be activated, and clears it there.
  // On X11 nothing reads it.
  void ProvideXdgActivationToken(const QString& token);

  void hostRegistered();
  void hostUnregistered();
  // Watches the StatusNotifier watcher come and go, and asks whether one runs.
  void watchWatcher();
  void watcherAppeared();
  void watcherGone();
  void busLost();
  void askForHost();
  void setHostAvailable(bool available);
  // Publishes the objects and takes the bus name, once; then registers the
  // item with the watcher.
  void publish();
  void registerWithWatcher();

  QDBusConnection bus_;
  StatusNotifierItemAdaptor* adaptor_;
  BusDaemonProxy* busDaemon_;
  // Made by WatchWatcher, which runs before anything else asks the watcher.
  StatusNotifierWatcherProxy* watcherProxy_ = nullptr;
  PropertiesProxy* watcherProperties_ = nullptr;
  DBusMenuExporter* menu_ = nullptr;
  QIcon icon_;
  QString toolTip_;
  mutable statusnotifier::Pixmaps pictures_;  // made when a host first asks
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

Q_DECLARE_METATYPE(ombrix::statusnotifier::Pixmap)
Q_DECLARE_METATYPE(ombrix::statusnotifier::ToolTip)
