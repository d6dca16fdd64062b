#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QAction;
class QMenu;

namespace ombrix {

// The wire types of the DBusMenu protocol (com.canonical.dbusmenu).
namespace dbusmenu {

// (ia{sv}av): an entry, its properties and, for the root, its entries.
struct LayoutItem {
  int id = 0;
  QVariantMap properties;
  QList<LayoutItem> children;
};

// (ia{sv}): an entry's properties.
struct ItemProperties {
  int id = 0;
  QVariantMap properties;
};

// (ias): an entry's properties by name, for ItemsPropertiesUpdated.
struct ItemPropertyNames {
  int id = 0;
  QStringList names;
};

// (isvu): one event of EventGroup.
struct Event {
  int id = 0;
  QString eventId;
  QDBusVariant data;
  uint timestamp = 0;
};

using ItemPropertiesList = QList<ItemProperties>;
using ItemPropertyNamesList = QList<ItemPropertyNames>;
using EventList = QList<Event>;

QDBusArgument& operator<<(QDBusArgument& argument, const LayoutItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, LayoutItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item);
QDBusArgument& operator<<(QDBusArgument& argument, const ItemPropertyNames& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, ItemPropertyNames& item);
QDBusArgument& operator<<(QDBusArgument& argument, const Event& event);
const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event);

}  // namespace dbusmenu

// Publishes a menu on a D-Bus connection as a DBusMenu, the form in which
// StatusNotifier hosts (Xfce's and LXQt's panels, KDE Plasma, GNOME's
// AppIndicator extension) read an item's menu and draw it themselves in the
// desktop's style. The menu is flat: entry n (1, 2, ...) is the menu's n-th
// action, a separator included, under the root 0. A host's "clicked" event
// triggers the entry's action from the event loop, once the host has its
// answer. The entries never change while published.
//
// What hosts read and call is declared in com.canonical.dbusmenu.xml; the
// adaptor generated from it reads the properties below and calls the
// members that answer the hosts.
class DBusMenuExporter : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_PROPERTY(uint Version READ version)
  Q_PROPERTY(QString TextDirection READ textDirection)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

 public:
  static constexpr int kRootId = 0;
  // The size the entries' pictures are sent at.
  static constexpr int kIconSize = 26;

  explicit DBusMenuExporter(QMenu* menu, QObject* parent = nullptr);

  // Registers the menu at `path` of `bus`; false when the path is taken.
  bool publish(QDBusConnection bus, const QString& path);

  uint version() const { return 3; }
  QString textDirection() const;
  QString status() const { return QStringLiteral("normal"); }
  QStringList iconThemePath() const { return {}; }

  // The label as DBusMenu writes it: "_" marks the access key where Qt's
  // "&" does, and a literal underscore is doubled.
  static QString label(const QString& text);

  // The hosts' calls.
  uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, dbusmenu::LayoutItem& layout);
  dbusmenu::ItemPropertiesList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
  QDBusVariant GetProperty(int id, const QString& name);
  void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
  QList<int> EventGroup(const dbusmenu::EventList& events);
  bool AboutToShow(int id);
  QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

 signals:
  // A host, the bus client `reader`, read the entries: it draws the menu
  // itself.
  void layoutRead(const QString& reader);

 private:
  // The entry's action, or nullptr for the root and unknown ids.
  QAction* entry(int id) const;
  bool known(int id) const { return id == kRootId || entry(id); }
  QVariantMap properties(int id, const QStringList& names) const;
  void unknownId(int id);
  // Triggers entry `id` for a "clicked" event; false for an unknown id.
  bool handle(int id, const QString& eventId);

  QPointer<QMenu> menu_;
};

}  // namespace ombrix

Q_DECLARE_METATYPE(ombrix::dbusmenu::LayoutItem)
Q_DECLARE_METATYPE(ombrix::dbusmenu::ItemProperties)
Q_DECLARE_METATYPE(ombrix::dbusmenu::ItemPropertyNames)
Q_DECLARE_METATYPE(ombrix::dbusmenu::Event)
