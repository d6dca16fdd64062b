/*
 * Serves a QMenu to D-Bus callers by translating between Qt's actions and the protocol's ids,
 * property maps and structures. The constructor registers the wire types and attaches the adaptor,
 * so publish() has something to export. Each call then checks its id with known() and reads the
 * menu as it stands through entry() and properties(), with no copy kept in between. Clicks take
 * the other direction, from Event() or EventGroup() through handle() to the action. Ids are
 * positions in the menu, so inserting or removing an action while published would shift the
 * meaning of the ids a host already holds.
 */
#include "tray/dbusmenuexporter.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QGuiApplication>
#include <QMenu>

#include "dbusmenuadaptor.h"
#include "tray/pngencoder.h"

namespace ombrix {

namespace dbusmenu {

// A D-Bus signature cannot contain itself, so each child travels inside a variant and the array is
// "av". Streaming the variant comes back to this operator for the child, which works only once
// registerTypes() has run.
QDBusArgument& operator<<(QDBusArgument& argument, const LayoutItem& item) {
  argument.beginStructure();
  argument << item.id << item.properties;
  argument.beginArray(qMetaTypeId<QDBusVariant>());
  for (const LayoutItem& child : item.children) argument << QDBusVariant(QVariant::fromValue(child));
  argument.endArray();
  argument.endStructure();
  return argument;
}

// A structure inside a variant arrives as a QDBusArgument still to be read, so qdbus_cast calls
// this operator again for each child. The old children are cleared first, or a reused item would
// keep them beside the new ones.
const QDBusArgument& operator>>(const QDBusArgument& argument, LayoutItem& item) {
  argument.beginStructure();
  argument >> item.id >> item.properties;
  argument.beginArray();
  item.children.clear();
  while (!argument.atEnd()) {
    QDBusVariant child;
    argument >> child;
    item.children.append(qdbus_cast<LayoutItem>(child.variant().value<QDBusArgument>()));
  }
  argument.endArray();
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemProperties& item) {
  argument.beginStructure();
  argument << item.id << item.properties;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemProperties& item) {
  argument.beginStructure();
  argument >> item.id >> item.properties;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ItemPropertyNames& item) {
  argument.beginStructure();
  argument << item.id << item.names;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ItemPropertyNames& item) {
  argument.beginStructure();
  argument >> item.id >> item.names;
  argument.endStructure();
  return argument;
}

// The order of the fields is the wire signature (isvu); both operators must keep to it.
QDBusArgument& operator<<(QDBusArgument& argument, const Event& event) {
  argument.beginStructure();
  argument << event.id << event.eventId << event.data << event.timestamp;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Event& event) {
  argument.beginStructure();
  argument >> event.id >> event.eventId >> event.data >> event.timestamp;
  argument.endStructure();
  return argument;
}

}  // namespace dbusmenu

namespace {

// Must run before any of these types is sent or received. Registering a type again is harmless, so
// each exporter may call it.
void registerTypes() {
  qDBusRegisterMetaType<dbusmenu::LayoutItem>();
  qDBusRegisterMetaType<dbusmenu::ItemProperties>();
  qDBusRegisterMetaType<dbusmenu::ItemPropertiesList>();
  qDBusRegisterMetaType<dbusmenu::ItemPropertyNames>();
  qDBusRegisterMetaType<dbusmenu::ItemPropertyNamesList>();
  qDBusRegisterMetaType<dbusmenu::Event>();
  qDBusRegisterMetaType<dbusmenu::EventList>();
  // QtDBus finds the adaptor's slot for a call by the names of its argument
  // types, and the interface file names the lists by their aliases.
  qRegisterMetaType<dbusmenu::ItemPropertiesList>("ombrix::dbusmenu::ItemPropertiesList");
  qRegisterMetaType<dbusmenu::ItemPropertyNamesList>("ombrix::dbusmenu::ItemPropertyNamesList");
  qRegisterMetaType<dbusmenu::EventList>("ombrix::dbusmenu::EventList");
}

QByteArray png(const QIcon& icon, int size) { return encodePng(icon.pixmap(size, size).toImage()); }

}  // namespace

// The adaptor is a child of this object, which both deletes it and lets ExportAdaptors find it.
DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
  registerTypes();
  new DBusMenuAdaptor(this);
}

bool DBusMenuExporter::publish(QDBusConnection bus, const QString& path) {
  // Only the adaptor's interface goes on the bus, not this object's own signals and properties.
  return bus.registerObject(path, this, QDBusConnection::ExportAdaptors);
}

QString DBusMenuExporter::textDirection() const {
  return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr");
}

// Walks the text once, taking "&" together with the character after it: "&Save_as" becomes
// "_Save__as", and "A && B" becomes "A & B". An access key that is itself an underscore gives
// three, one as the mark and two for the character. An "&" at the very end has nothing to mark and
// stays as it is.
QString DBusMenuExporter::label(const QString& text) {
  QString label;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'_') {
      label += QStringLiteral("__");
    } else if (c == u'&' && i + 1 < text.size()) {
      ++i;
      // "&&" is a literal ampersand; "&x" makes x the access key.
      if (text[i] != u'&') label += u'_';
      label += text[i] == u'_' ? QStringLiteral("__") : QString(text[i]);
    } else {
      label += c;
    }
  }
  return label;
}

// Ids start at 1 and list positions at 0: with three actions, id 3 is actions[2] and id 4 gives
// nullptr. Once the menu is destroyed menu_ is null, and only the root remains known.
QAction* DBusMenuExporter::entry(int id) const {
  if (!menu_ || id <= kRootId) return nullptr;
  const QList<QAction*> actions = menu_->actions();
  return id <= actions.size() ? actions[id - 1] : nullptr;
}

// Builds the full map for the id, then narrows it to `names`; an empty list means all of them. A
// name the entry does not have is left out rather than reported, and an unknown id gives an empty
// map, so callers check known() first.
QVariantMap DBusMenuExporter::properties(int id, const QStringList& names) const {
  QVariantMap all;
  if (id == kRootId) {
    all[QStringLiteral("children-display")] = QStringLiteral("submenu");
  } else if (const QAction* action = entry(id); action && action->isSeparator()) {
    all[QStringLiteral("type")] = QStringLiteral("separator");
    all[QStringLiteral("visible")] = action->isVisible();
  } else if (action) {
    all[QStringLiteral("label")] = label(action->text());
    all[QStringLiteral("enabled")] = action->isEnabled();
    all[QStringLiteral("visible")] = action->isVisible();
    if (!action->icon().isNull()) all[QStringLiteral("icon-data")] = png(action->icon(), kIconSize);
  }
  if (names.isEmpty()) return all;
  QVariantMap asked;
  for (const QString& name : names)
    if (all.contains(name)) asked[name] = all[name];
  return asked;
}

// The members can also be called directly, with no message to answer, hence the check. The error
// reply takes the place of the normal one, so what the caller returns afterwards does not reach
// the host.
void DBusMenuExporter::unknownId(int id) {
  if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No menu entry has the id %1").arg(id));
}

// The menu is one level deep, so depth 0 gives the parent alone and any other value, -1 included,
// gives all entries. An entry asked for by its own id has no children.
uint DBusMenuExporter::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                 dbusmenu::LayoutItem& layout) {
  if (!known(parentId)) {
    unknownId(parentId);
    return 0;
  }
  layout = {parentId, properties(parentId, propertyNames), {}};
  if (parentId == kRootId && recursionDepth != 0 && menu_) {
    for (int id = 1; id <= menu_->actions().size(); ++id)
      layout.children.append({id, properties(id, propertyNames), {}});
  }
  if (calledFromDBus()) emit layoutRead(message().service());
  // The entries never change: the layout is always the first revision.
  return 1;
}

// An empty `ids` asks for all entries, without the root. Unknown ids are skipped without an error.
dbusmenu::ItemPropertiesList DBusMenuExporter::GetGroupProperties(const QList<int>& ids,
                                                                  const QStringList& propertyNames) {
  QList<int> wanted = ids;
  if (wanted.isEmpty() && menu_) {
    for (int id = 1; id <= menu_->actions().size(); ++id) wanted << id;
  }
  dbusmenu::ItemPropertiesList found;
  for (int id : wanted)
    if (known(id)) found.append({id, properties(id, propertyNames)});
  return found;
}

QDBusVariant DBusMenuExporter::GetProperty(int id, const QString& name) {
  if (!known(id)) {
    unknownId(id);
    return {};
  }
  return QDBusVariant(properties(id, {}).value(name));
}

// The result tells only whether the id is known: the root, a separator or a disabled entry gives
// true though nothing is triggered. The queued call is dropped if the action is deleted before it
// runs.
bool DBusMenuExporter::handle(int id, const QString& eventId) {
  if (!known(id)) return false;
  QAction* action = entry(id);
  // Only a click acts; "opened", "closed" and "hovered" tell what the host
  // shows.
  if (action && eventId == u"clicked" && action->isEnabled() && !action->isSeparator())
    QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
  return true;
}

void DBusMenuExporter::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
  if (!handle(id, eventId)) unknownId(id);
}

// Known events are acted on even when others fail. With three entries, events for 1 and 99 return
// 99 alone, while one for 99 only is answered with an error. An empty list is no error.
QList<int> DBusMenuExporter::EventGroup(const dbusmenu::EventList& events) {
  QList<int> unknown;
  for (const dbusmenu::Event& event : events)
    if (!handle(event.id, event.eventId)) unknown << event.id;
  if (!events.isEmpty() && unknown.size() == events.size() && calledFromDBus())
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No menu entry has any of the ids"));
  return unknown;
}

// False tells the host that it need not read the layout again.
bool DBusMenuExporter::AboutToShow(int id) {
  if (!known(id)) unknownId(id);
  return false;
}

// The returned list, of entries whose layout must be read again, is always empty; unknown ids go
// into idErrors.
QList<int> DBusMenuExporter::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
  idErrors.clear();
  for (int id : ids)
    if (!known(id)) idErrors << id;
  return {};
}

}  // namespace ombrix
