#pragma once

#include <QDBusConnection>
#include <QObject>

namespace ombrix {

// Word that a bus connection is lost for good: the bus daemon ended (a
// session's bus may die with its panel) or dropped the program. Whatever
// the program kept on that bus (its names, what others there said) is gone
// with it. Qt has no signal of its own for this; libdbus delivers the local
// signal org.freedesktop.DBus.Local.Disconnected, which Qt hands to whoever
// connected to it.
class BusLossWatcher : public QObject {
  Q_OBJECT

 public:
  explicit BusLossWatcher(QDBusConnection bus, QObject* parent = nullptr);

 signals:
  void lost();

 private slots:
  void onBusDisconnected();
};

}  // namespace ombrix
