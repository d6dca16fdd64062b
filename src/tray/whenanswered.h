#pragma once

#include <utility>

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>

namespace ombrix {

// Hands the answer to `call` to `handle` once it comes, in `context`'s
// thread and never after `context` is gone; the program goes on meanwhile.
// `handle` takes the finished call (read it with QDBusPendingReply<T>).
template <typename Handler>
void whenAnswered(const QDBusPendingCall& call, QObject* context, Handler handle) {
  auto* watcher = new QDBusPendingCallWatcher(call, context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                   [handle = std::move(handle)](QDBusPendingCallWatcher* finished) {
                     finished->deleteLater();
                     handle(*finished);
                   });
}

}  // namespace ombrix
