#include "startup/buslosswatcher.h"

namespace ombrix {

BusLossWatcher::BusLossWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
  // QDBusConnection takes its slots by name only.
  bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
              QStringLiteral("Disconnected"), this, SLOT(onBusDisconnected()));
}

void BusLossWatcher::onBusDisconnected() { emit lost(); }

}  // namespace ombrix
