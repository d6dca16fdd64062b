#include "launcher/statusnotifieritem.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QImage>
#include <QtEndian>

#include "launcher/buslosswatcher.h"
#include "launcher/dbusmenuexporter.h"
#include "startup/programinfo.h"

namespace ombrix {

namespace {

const QString kItemPath = QStringLiteral("/StatusNotifierItem");
// Register publishes the exporter here and the Menu property names the same path to hosts, so the
// two must not drift apart.
const QString kMenuPath = QStringLiteral("/MenuBar");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kWatcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// The sizes hosts pick the icon's picture from.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64};

}  // namespace

// (iiay): a picture as ARGB32 pixels in network byte order.
struct IconPixmap {
  int width = 0;
  int height = 0;
  // Holds width * height * 4 bytes, row after row without gaps: a 16 by 16 picture takes 1024.
  QByteArray argb;
};

// (sa(iiay)ss): a tooltip's icon name, pictures, title and text.
struct ToolTip {
  QString iconName;
  QList<IconPixmap> pictures;
  QString title;
  QString text;
};

// The order of the fields written here is the D-Bus signature hosts expect, so it must stay as it
// is and match the reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const IconPixmap& pixmap) {
  argument.beginStructure();
  argument << pixmap.width << pixmap.height << pixmap.argb;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, IconPixmap& pixmap) {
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

}  // namespace ombrix

// The macro works only at global scope, so the namespace is closed around it and reopened for the
// class.
Q_DECLARE_METATYPE(ombrix::IconPixmap)
Q_DECLARE_METATYPE(ombrix::ToolTip)

namespace ombrix {

// What the item shows on the bus: the org.kde.StatusNotifierItem interface.
// Its calls come from the hosts; it forwards them to the item.
class StatusNotifierObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
  Q_PROPERTY(QString Category READ category)
  Q_PROPERTY(QString Id READ id)
  Q_PROPERTY(QString Title READ title)
  Q_PROPERTY(QString Status READ status)
  Q_PROPERTY(int WindowId READ windowId)
  // The icons come as pictures: no names, and no folder to look names up in.
  Q_PROPERTY(QString IconThemePath READ noName)
  Q_PROPERTY(QString IconName READ noName)
  Q_PROPERTY(QList<ombrix::IconPixmap> IconPixmap READ iconPixmap)
  Q_PROPERTY(QString OverlayIconName READ noName)
  Q_PROPERTY(QList<ombrix::IconPixmap> OverlayIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionIconName READ noName)
  Q_PROPERTY(QList<ombrix::IconPixmap> AttentionIconPixmap READ noPixmap)
  Q_PROPERTY(QString AttentionMovieName READ noName)
  Q_PROPERTY(ombrix::ToolTip ToolTip READ toolTip)
  Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
  Q_PROPERTY(QDBusObjectPath Menu READ menu)

 public:
  explicit StatusNotifierObject(StatusNotifierItem& item) : item_(item) {}

  QString category() const { return QStringLiteral("ApplicationStatus"); }
  QString id() const { return QString::fromLatin1(kAppId); }
  QString title() const { return QCoreApplication::applicationName(); }
  QString status() const { return item_.isVisible() ? QStringLiteral("Active") : QStringLiteral("Passive"); }
  int windowId() const { return 0; }
  QString noName() const { return {}; }
  QList<IconPixmap> noPixmap() const { return {}; }
  // An empty list means "not made yet": setIcon clears it and the next read draws the pictures
  // again. A null icon leaves it empty, so each read then goes through Pictures, which returns at
  // once.
  QList<IconPixmap> iconPixmap() const {
    if (pictures_.isEmpty()) pictures_ = Pictures(icon_);
    return pictures_;
  }
  // The whole text travels as the title; the icon name, pictures and body stay empty.
  ToolTip toolTip() const { return {{}, {}, toolTip_, {}}; }
  bool itemIsMenu() const { return false; }
  QDBusObjectPath menu() const { return QDBusObjectPath(kMenuPath); }

  void setIcon(const QIcon& icon) {
    icon_ = icon;
    // Cleared before the signal, since hosts answer NewIcon by reading the property again and must
    // not get the old pictures.
    pictures_.clear();
    emit NewIcon();
  }
  void setToolTip(const QString& text) {
    toolTip_ = text;
    emit NewToolTip();
  }

 public slots:
  void ContextMenu(int x, int y) { item_.ContextMenu({x, y}, calledFromDBus() ? message().service() : QString()); }
  void Activate(int x, int y) { emit item_.activated({x, y}); }
  void SecondaryActivate(int x, int y) { emit item_.secondaryActivated({x, y}); }
  void Scroll(int, const QString&) {}
  // A tray sends this just before the click it is for, a chosen menu entry
  // above all. A Wayland compositor brings a window to the front only with
  // such a token: Qt's Wayland plugin takes it from XDG_ACTIVATION_TOKEN when
  // the window the click shows asks to be activated, and clears it there.
  // On X11 nothing reads it.
  void ProvideXdgActivationToken(const QString& token) { qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8()); }

 signals:
  void NewTitle();
  void NewIcon();
  void NewAttentionIcon();
  void NewOverlayIcon();
  void NewToolTip();
  void NewStatus(const QString& status);

 private:
  static QList<IconPixmap> Pictures(const QIcon& icon) {
    QList<IconPixmap> pictures;
    if (icon.isNull()) return pictures;
    for (int size : kIconSizes) {
      // ARGB32 makes each pixel one 32-bit number, which the loop below relies on. The sizes sent
      // are the image's own, because QIcon may return a picture of another size than asked.
      const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
      QByteArray argb(image.width() * image.height() * 4, Qt::Uninitialized);
      auto* out = reinterpret_cast<quint32*>(argb.data());
      for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        // Network order puts alpha first on any machine: the pixel 0xFF102030 is sent as the bytes
        // FF 10 20 30.
        for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
      }
      pictures.append({image.width(), image.height(), argb});
    }
    return pictures;
  }

  // The item owns this object through object_, so the reference stays valid for as long as the
  // object lives.
  StatusNotifierItem& item_;
  QIcon icon_;
  QString toolTip_;
  mutable QList<IconPixmap> pictures_;  // made when a host first asks
};

StatusNotifierItem::StatusNotifierItem(QObject* parent, QDBusConnection bus)
    : QObject(parent), bus_(bus), object_(std::make_unique<StatusNotifierObject>(*this)) {
  qDBusRegisterMetaType<IconPixmap>();
  qDBusRegisterMetaType<QList<IconPixmap>>();
  qDBusRegisterMetaType<ToolTip>();
  if (!bus_.isConnected()) {
    hostKnown_ = true;
    return;
  }
  // The watcher is asked once the event loop runs, after the windows shown
  // before it (the splash): the host is not known before its answer anyway.
  QMetaObject::invokeMethod(this, &StatusNotifierItem::WatchWatcher, Qt::QueuedConnection);
}

void StatusNotifierItem::WatchWatcher() {
  auto* watcher = new QDBusServiceWatcher(kWatcherService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::WatcherAppeared);
  connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &StatusNotifierItem::WatcherGone);
  connect(new BusLossWatcher(bus_, this), &BusLossWatcher::lost, this, &StatusNotifierItem::BusLost);
  // QDBusConnection takes its slots by name only.
  bus_.connect(kWatcherService, kWatcherPath, kWatcherInterface, QStringLiteral("StatusNotifierHostRegistered"), this,
               SLOT(HostRegistered()));
  bus_.connect(kWatcherService, kWatcherPath, kWatcherInterface, QStringLiteral("StatusNotifierHostUnregistered"),
               this, SLOT(HostUnregistered()));

  // Whether a watcher runs already; asked without waiting for the answer.
  auto* call = new QDBusPendingCallWatcher(bus_.interface()->asyncCall(QStringLiteral("NameHasOwner"), kWatcherService),
                                           this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    if (QDBusPendingReply<bool>(*call).value())
      WatcherAppeared();
    else
      SetHostAvailable(false);
  });
}

// The connection may outlive the item, so the paths are released before the objects behind them
// are destroyed.
StatusNotifierItem::~StatusNotifierItem() {
  if (published_) {
    bus_.unregisterObject(kItemPath);
    bus_.unregisterObject(kMenuPath);
  }
}

void StatusNotifierItem::setIcon(const QIcon& icon) { object_->setIcon(icon); }

void StatusNotifierItem::setToolTip(const QString& toolTip) { object_->setToolTip(toolTip); }

void StatusNotifierItem::setMenu(QMenu* menu) {
  delete menu_;
  menu_ = new DBusMenuExporter(menu, this);
  connect(menu_, &DBusMenuExporter::layoutRead, this, [this](const QString& reader) { menuReaders_.insert(reader); });
}

// Process 4321 gets org.kde.StatusNotifierItem-4321-1. The last number is fixed, so a second item
// in the same process would ask for the same name.
QString StatusNotifierItem::serviceName() const {
  return QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
}

void StatusNotifierItem::setVisible(bool visible) {
  // Repeating the current state does nothing, except that a show which took no name, because the
  // bus was not connected, tries again.
  if (visible_ == visible && (!visible || nameTaken_)) return;
  visible_ = visible;
  if (visible && !nameTaken_) Register();
  // Sent after visible_ has changed, since status() reads it. Hiding sends only this signal and
  // keeps the name and the registration.
  emit object_->NewStatus(object_->status());
}

// Clearing nameTaken_ also stops a registration still waiting for the bus's answer. The objects
// stay published, so a later setVisible(true) only has to take the name and register again.
void StatusNotifierItem::withdraw() {
  visible_ = false;
  if (!nameTaken_) return;
  nameTaken_ = false;
  bus_.unregisterService(serviceName());
}

// The objects are published before the name is requested, so a host that sees the name can read
// them straight away.
void StatusNotifierItem::Register() {
  if (!bus_.isConnected()) return;
  if (!published_) {
    published_ = bus_.registerObject(kItemPath, object_.get(), QDBusConnection::ExportAllContents);
    if (menu_) menu_->Publish(bus_, kMenuPath);
  }
  // The name is taken without waiting, so the splash is not held up.
  nameTaken_ = true;
  // nameTaken_ is set when the request goes out, not when it is answered, so another
  // setVisible(true) in between sends no second request.
  constexpr uint kDoNotQueue = 4;
  auto* call = new QDBusPendingCallWatcher(
      bus_.interface()->asyncCall(QStringLiteral("RequestName"), serviceName(), kDoNotQueue), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    if (call->isError()) return;
    RegisterWithWatcher();
  });
}

void StatusNotifierItem::RegisterWithWatcher() {
  // withdraw() may have run between the name request and its answer; the item must not come back
  // then.
  if (!nameTaken_) return;
  const QDBusMessage message =
      QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherInterface,
                                     QStringLiteral("RegisterStatusNotifierItem"))
      << serviceName();
  auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // With no watcher running the call fails and nothing is emitted; WatcherAppeared registers the
    // item when one starts.
    if (!call->isError()) emit registered();
  });
}

void StatusNotifierItem::WatcherAppeared() {
  // A new watcher knows no item yet.
  if (nameTaken_) RegisterWithWatcher();
  // A running watcher does not prove that a host is there, so availability waits for the watcher's
  // own answer.
  AskForHost();
}

void StatusNotifierItem::AskForHost() {
  const QDBusMessage message =
      QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                     QStringLiteral("Get"))
      << kWatcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
  auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    // A failed call gives an empty variant, which toBool() turns into false: no answer counts as
    // no host.
    SetHostAvailable(QDBusPendingReply<QDBusVariant>(*call).value().variant().toBool());
  });
}

// nameTaken_ is left alone, so the next watcher to appear is sent the registration again.
void StatusNotifierItem::WatcherGone() { SetHostAvailable(false); }

void StatusNotifierItem::BusLost() {
  // The watcher, the hosts and the item's name went with the bus, without a
  // word from the watcher.
  nameTaken_ = false;
  SetHostAvailable(false);
}

void StatusNotifierItem::HostRegistered() { SetHostAvailable(true); }

void StatusNotifierItem::HostUnregistered() {
  // Another host may still be there: the watcher tells.
  AskForHost();
}

void StatusNotifierItem::SetHostAvailable(bool available) {
  // The first answer always passes, even a false that equals the initial value, so listeners learn
  // that the question is settled. After that only changes are signalled.
  if (hostKnown_ && hostAvailable_ == available) return;
  hostKnown_ = true;
  hostAvailable_ = available;
  emit hostAvailableChanged(available);
}

// Readers are remembered by bus client, so one host drawing the menu itself does not keep another
// from having it opened by the program.
void StatusNotifierItem::ContextMenu(QPoint at, const QString& caller) {
  if (!menuReaders_.contains(caller)) emit contextMenuRequested(at);
}

}  // namespace ombrix

#include "statusnotifieritem.moc"
