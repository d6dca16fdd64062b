#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A notification service as a desktop runs one: it keeps what each Notify
// brought and which notifications were closed. One that is told to hold its
// answers takes each Notify and says nothing, as a service the bus is still
// starting, until answer().
class NotificationService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  enum class Answers { AtOnce, Held, Refused };

  struct Notification {
    QString appName;
    uint replacesId;
    QString appIcon;
    QString summary;
    QString body;
    QVariantMap hints;
    int expireTimeout;
  };

  explicit NotificationService(QDBusConnection bus, Answers answers = Answers::AtOnce) : bus_(bus), answers_(answers) {
    bus_.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportAllSlots);
    bus_.registerService("org.freedesktop.Notifications");
  }

  QList<Notification> notified;
  QList<uint> closed;

  // Answers the Notify calls held so far.
  void answer() {
    for (const QDBusMessage& call : held_) bus_.send(call.createReply(++lastId_));
    held_.clear();
  }

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int expireTimeout) {
    notified.append({appName, replacesId, appIcon, summary, body, hints, expireTimeout});
    if (answers_ == Answers::Held) {
      setDelayedReply(true);
      held_.append(message());
      return 0;
    }
    if (answers_ == Answers::Refused) {
      sendErrorReply(QDBusError::Failed, QStringLiteral("No notifications today"));
      return 0;
    }
    return replacesId ? replacesId : ++lastId_;
  }
  void CloseNotification(uint id) { closed.append(id); }
  QStringList GetCapabilities() { return {"body"}; }

 private:
  QDBusConnection bus_;
  Answers answers_;
  QList<QDBusMessage> held_;
  uint lastId_ = 40;
};
