#include "tray/statusnotifieritem.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QtEndian>

#include "propertiesproxy.h"
#include "startup/buslosswatcher.h"
#include "startup/programinfo.h"
#include "statusnotifieritemadaptor.h"
#include "statusnotifierwatcherproxy.h"
#include "tray/busdaemon.h"
#include "tray/dbusmenuexporter.h"
#include "tray/whenanswered.h"

namespace ombrix {

namespace statusnotifier {

QDBusArgument& operator<<(QDBusArgument& argument, const Pixmap& pixmap) {
  argument.beginStructure();
  argument << pixmap.width << pixmap.height << pixmap.argb;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Pixmap& pixmap) {
  argument.beginStructure();
  argument >> pixmap.width >> pixmap.height >> pixmap.argb;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ToolTip& toolTip) {
  argument.beginStructure();
  argument << toolTip.iconName << toolTip.pictures << toolTip.title << toolTip.text;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ToolTip& toolTip) {
  argument.beginStructure();
  argument >> toolTip.iconName >> toolTip.pictures >> toolTip.title >> toolTip.text;
  argument.endStructure();
  return argument;
}

}  // namespace statusnotifier

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// The sizes hosts pick the icon's picture from.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64};

statusnotifier::Pixmaps pictures(const QIcon& icon) {
  statusnotifier::Pixmaps pictures;
  if (icon.isNull()) return pictures;
  for (int size : kIconSizes) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QByteArray argb(image.width() * image.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<quint32*>(argb.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
    }
    pictures.append({image.width(), image.height(), argb});
  }
  return pictures;
}

}  // namespace

StatusNotifierItem::StatusNotifierItem(QObject* parent, QDBusConnection bus)
    : QObject(parent),
      bus_(bus),
      adaptor_(new StatusNotifierItemAdaptor(this)),
      busDaemon_(newBusDaemonProxy(bus, this)) {
  qDBusRegisterMetaType<statusnotifier::Pixmap>();
  qDBusRegisterMetaType<statusnotifier::Pixmaps>();
  qDBusRegisterMetaType<statusnotifier::ToolTip>();
  // QtDBus knows the adaptor's types by the names the interface file gives.
  qRegisterMetaType<statusnotifier::Pixmaps>("ombrix::statusnotifier::Pixmaps");
  if (!bus_.isConnected()) {
    hostKnown_ = true;
    return;
  }
  // The watcher is asked once the event loop runs, after the windows shown
  // before it (the splash): the host is not known before its answer anyway.
  QMetaObject::invokeMethod(this, &StatusNotifierItem::watchWatcher, Qt::QueuedConnection);
}

void StatusNotifierItem::watchWatcher() {
  // A proxy of a named service asks the bus for the name's owner, and waits
  // for the answer, as it is made: so they are made here, once the event
  // loop runs, not before the splash shows.
  watcherProxy_ = new StatusNotifierWatcherProxy(kWatcherService, kWatcherPath, bus_, this);
  watcherProperties_ = new PropertiesProxy(kWatcherService, kWatcherPath, bus_, this);
  auto* watcher = new QDBusServiceWatcher(kWatcherService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::watcherAppeared);
  connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &StatusNotifierItem::watcherGone);
  connect(new BusLossWatcher(bus_, this), &BusLossWatcher::lost, this, &StatusNotifierItem::busLost);
  connect(watcherProxy_, &StatusNotifierWatcherProxy::StatusNotifierHostRegistered, this,
          &StatusNotifierItem::hostRegistered);
  connect(watcherProxy_, &StatusNotifierWatcherProxy::StatusNotifierHostUnregistered, this,
          &StatusNotifierItem::hostUnregistered);

  // Whether a watcher runs already; asked without waiting for the answer.
  whenAnswered(busDaemon_->NameHasOwner(kWatcherService), this, [this](const QDBusPendingCall& call) {
    if (QDBusPendingReply<bool>(call).value())
      watcherAppeared();
    else
      setHostAvailable(false);
  });
}

StatusNotifierItem::~StatusNotifierItem() {
  if (published_) {
    bus_.unregisterObject(kItemPath);
    bus_.unregisterObject(kMenuPath);
  }
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
  icon_ = icon;
  pictures_.clear();
  emit adaptor_->NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& toolTip) {
  toolTip_ = toolTip;
  emit adaptor_->NewToolTip();
}

void StatusNotifierItem::setMenu(QMenu* menu) {
  delete menu_;
  menu_ = new DBusMenuExporter(menu, this);
  connect(menu_, &DBusMenuExporter::layoutRead, this, [this](const QString& reader) { menuReaders_.insert(reader); });
}

QString StatusNotifierItem::serviceName() const {
  return QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
}

QString StatusNotifierItem::id() const { return QString::fromLatin1(kAppId); }

QString StatusNotifierItem::title() const { return QCoreApplication::applicationName(); }

statusnotifier::Pixmaps StatusNotifierItem::iconPixmap() const {
  if (pictures_.isEmpty()) pictures_ = pictures(icon_);
  return pictures_;
}

QDBusObjectPath StatusNotifierItem::menu() const { return QDBusObjectPath(kMenuPath); }

void StatusNotifierItem::setVisible(bool visible) {
  if (visible_ == visible && (!visible || nameTaken_)) return;
  visible_ = visible;
  if (visible && !nameTaken_) publish();
  emit adaptor_->NewStatus(status());
}

void StatusNotifierItem::withdraw() {
  visible_ = false;
  if (!nameTaken_) return;
  nameTaken_ = false;
  bus_.unregisterService(serviceName());
}

void StatusNotifierItem::publish() {
  if (!bus_.isConnected()) return;
  if (!published_) {
    published_ = bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
    if (menu_) menu_->publish(bus_, kMenuPath);
  }
  // The name is taken without waiting, so the splash is not held up.
  nameTaken_ = true;
  constexpr uint kDoNotQueue = 4;
  whenAnswered(busDaemon_->RequestName(serviceName(), kDoNotQueue), this, [this](const QDBusPendingCall& call) {
    if (!call.isError()) registerWithWatcher();
  });
}

void StatusNotifierItem::registerWithWatcher() {
  if (!nameTaken_) return;
  whenAnswered(watcherProxy_->RegisterStatusNotifierItem(serviceName()), this, [this](const QDBusPendingCall& call) {
    if (!call.isError()) emit registered();
  });
}

void StatusNotifierItem::watcherAppeared() {
  // A new watcher knows no item yet.
  if (nameTaken_) registerWithWatcher();
  askForHost();
}

void StatusNotifierItem::askForHost() {
  // Read without waiting, as the watcher's proxy would read it only while
  // the program waits.
  whenAnswered(watcherProperties_->Get(StatusNotifierWatcherProxy::staticInterfaceName(),
                                       QStringLiteral("IsStatusNotifierHostRegistered")),
               this, [this](const QDBusPendingCall& call) {
                 setHostAvailable(QDBusPendingReply<QDBusVariant>(call).value().variant().toBool());
               });
}

void StatusNotifierItem::watcherGone() { setHostAvailable(false); }

void StatusNotifierItem::busLost() {
  // The watcher, the hosts and the item's name went with the bus, without a
  // word from the watcher.
  nameTaken_ = false;
  setHostAvailable(false);
}

void StatusNotifierItem::hostRegistered() { setHostAvailable(true); }

void StatusNotifierItem::hostUnregistered() {
  // Another host may still be there: the watcher tells.
  askForHost();
}

void StatusNotifierItem::setHostAvailable(bool available) {
  if (hostKnown_ && hostAvailable_ == available) return;
  hostKnown_ = true;
  hostAvailable_ = available;
  emit hostAvailableChanged(available);
}

void StatusNotifierItem::ContextMenu(int x, int y) {
  const QString caller = calledFromDBus() ? message().service() : QString();
  if (!menuReaders_.contains(caller)) emit contextMenuRequested({x, y});
}

void StatusNotifierItem::ProvideXdgActivationToken(const QString& token) {
  qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
}

}  // namespace ombrix
