/*
 * Plays the tray's watcher on a bus: start() publishes object and name, clients register items and
 * read the host property, and hostComes() announces a host that arrives later.
 */
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

// A StatusNotifier watcher as a panel runs one: it counts the items that
// register and says whether a host is there.
class Watcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)

 public:
  explicit Watcher(QDBusConnection bus) : bus_(bus) {}
  ~Watcher() override { stop(); }

  bool start(bool withHost) {
    hostRegistered_ = withHost;
    // The object goes first, so whoever sees the name appear finds it answering; if the path is
    // taken, the name is never requested.
    return bus_.registerObject("/StatusNotifierWatcher", this, QDBusConnection::ExportAllContents) &&
           bus_.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
  }
  void stop() {
    bus_.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    bus_.unregisterObject("/StatusNotifierWatcher");
  }
  bool hostRegistered() const { return hostRegistered_; }
  void hostComes() {
    // Set before the signal, so a client that reads the property in response gets true.
    hostRegistered_ = true;
    emit StatusNotifierHostRegistered();
  }

  // Keeps repeats, and stop() does not empty it.
  QStringList registered;

 public slots:
  void RegisterStatusNotifierItem(const QString& service) { registered << service; }

 signals:
  void StatusNotifierHostRegistered();

 private:
  QDBusConnection bus_;
  bool hostRegistered_ = false;
};
