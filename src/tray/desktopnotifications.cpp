#include "tray/desktopnotifications.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QImage>

#include "notificationsproxy.h"
#include "startup/buslosswatcher.h"
#include "startup/programinfo.h"
#include "tray/busdaemon.h"
#include "tray/whenanswered.h"

namespace ombrix {

// (iiibiiay): the "image-data" hint, a picture as RGBA bytes.
struct NotificationImage {
  int width = 0;
  int height = 0;
  int rowStride = 0;
  bool hasAlpha = true;
  int bitsPerSample = 8;
  int channels = 4;
  QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& image) {
  argument.beginStructure();
  argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample << image.channels
           << image.data;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage& image) {
  argument.beginStructure();
  argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample >>
      image.channels >> image.data;
  argument.endStructure();
  return argument;
}

}  // namespace ombrix

Q_DECLARE_METATYPE(ombrix::NotificationImage)

namespace ombrix {

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kImageSize = 48;
constexpr uchar kNormalUrgency = 1;

NotificationImage image(const QIcon& icon) {
  const QImage image = icon.pixmap(kImageSize, kImageSize).toImage().convertToFormat(QImage::Format_RGBA8888);
  return {image.width(),
          image.height(),
          int(image.bytesPerLine()),
          true,
          8,
          4,
          QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes())};
}

}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent, QDBusConnection bus) : QObject(parent), bus_(bus) {
  qDBusRegisterMetaType<NotificationImage>();
  timeout_.setSingleShot(true);
  connect(&timeout_, &QTimer::timeout, this, &DesktopNotifications::closeCurrent);
  if (!bus_.isConnected()) return;
  // The service is asked once the event loop runs, after the windows shown
  // before it (the splash): the first balloon comes a second later.
  QMetaObject::invokeMethod(this, &DesktopNotifications::watchService, Qt::QueuedConnection);
}

void DesktopNotifications::watchService() {
  auto* watcher = new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& owner) {
            running_ = !owner.isEmpty();
            // A new service is asked afresh; the notification up now went
            // with the old one.
            answers_ = true;
            shownId_ = 0;
          });
  connect(new BusLossWatcher(bus_, this), &BusLossWatcher::lost, this, [this] {
    running_ = activatable_ = false;
    shownId_ = 0;
  });
  // Asked without waiting: the answers come long before the first balloon.
  BusDaemonProxy* busDaemon = newBusDaemonProxy(bus_, this);
  whenAnswered(busDaemon->NameHasOwner(kService), this,
               [this](const QDBusPendingCall& call) { running_ = running_ || QDBusPendingReply<bool>(call).value(); });
  whenAnswered(busDaemon->ListActivatableNames(), this, [this](const QDBusPendingCall& call) {
    activatable_ = QDBusPendingReply<QStringList>(call).value().contains(kService);
  });
}

NotificationsProxy& DesktopNotifications::service() {
  if (!service_) service_ = new NotificationsProxy(kService, kPath, bus_, this);
  return *service_;
}

void DesktopNotifications::notify(const QString& title, const QString& text, const QIcon& icon, int timeoutMs) {
  const QVariantMap hints{
      {QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency)},
      {QStringLiteral("transient"), true},
      {QStringLiteral("desktop-entry"), QString::fromLatin1(kAppId)},
      {QStringLiteral("image-data"), QVariant::fromValue(image(icon))},
  };
  // The service keeps its own time (-1), only as a net: the program closes
  // the notification itself when its time is up, because a service keeps one
  // that runs out unread (LXQt's unattended list) but not one that its
  // sender closed.
  constexpr int kServiceDecides = -1;
  const QDBusPendingReply<uint> notified =
      service().Notify(QCoreApplication::applicationName(), shownId_, QString::fromLatin1(kAppId), title, text,
                       QStringList(), hints, kServiceDecides);
  timeout_.start(timeoutMs);
  auto* call = new QDBusPendingCallWatcher(notified, this);
  auto* answerWait = new QTimer(call);
  answerWait->setSingleShot(true);
  connect(answerWait, &QTimer::timeout, this, &DesktopNotifications::notAnswered);
  answerWait->start(kAnswerWaitMs);
  connect(call, &QDBusPendingCallWatcher::finished, this, [this, answerWait](QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const bool late = !answerWait->isActive();
    answerWait->stop();
    const QDBusPendingReply<uint> reply = *call;
    if (reply.isError()) {
      if (!late) notAnswered();
      return;
    }
    answers_ = true;
    if (late) {
      closeNow(reply.value());
      return;
    }
    // One sent before the last one was answered is not replaced by it.
    if (shownId_ && shownId_ != reply.value()) closeNow(shownId_);
    shownId_ = reply.value();
    emit shown(shownId_);
    // Its time ran out before the service answered.
    if (!timeout_.isActive()) closeCurrent();
  });
}

void DesktopNotifications::notAnswered() {
  answers_ = false;
  emit notShown();
}

void DesktopNotifications::closeCurrent() {
  if (!shownId_) return;
  closeNow(shownId_);
  shownId_ = 0;
}

void DesktopNotifications::closeNow(uint id) {
  service().CloseNotification(id);
  emit closed(id);
}

}  // namespace ombrix
