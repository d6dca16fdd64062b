#pragma once

#include <functional>

#include <QObject>

namespace ombrix {

// Runs one event handler to completion. An error that leaves it does not
// unwind through Qt: the handler stops at the failing step, what it did before
// stays done, the default error report shows the error and the event loop
// goes on. The report belongs to the window of `receiver`, the object whose
// handler failed, when that window is on screen, and otherwise to the active
// window.
void runHandler(const std::function<void()>& handler, QObject* receiver = nullptr);

// Connects `signal` of `sender` to the member `handler` of `receiver`, run
// through runHandler. The signal's arguments are dropped: handlers never look
// at what raised them. Every window binds its events with this.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
  return QObject::connect(sender, signal, receiver,
                          [receiver, handler] { runHandler([&] { (receiver->*handler)(); }, receiver); });
}

}  // namespace ombrix
