#pragma once

#include <QDBusConnection>

#include "busdaemonproxy.h"

namespace ombrix {

// The bus daemon of `bus` itself, asked without waiting for its answers.
inline BusDaemonProxy* newBusDaemonProxy(const QDBusConnection& bus, QObject* parent) {
  return new BusDaemonProxy(BusDaemonProxy::staticInterfaceName(), QStringLiteral("/org/freedesktop/DBus"), bus,
                            parent);
}

}  // namespace ombrix
