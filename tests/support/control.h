#pragma once

#include <QObject>
#include <QtGlobal>

// The control `name` of a window, as a user would look for it; a test that
// asks for a control the window lacks stops at once instead of crashing later.
template <typename T>
T* control(const QObject& window, const char* name) {
  auto* found = window.findChild<T*>(name);
  if (!found) qFatal("no control %s", name);
  return found;
}
