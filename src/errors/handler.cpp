#include "errors/handler.h"

#include <exception>
#include <optional>

#include <QApplication>
#include <QString>
#include <QWidget>

#include "errors/errorreport.h"
#include "numtext/numtext.h"

namespace ombrix {

namespace {

QWidget* reportOwner(QObject* receiver) {
  // A hidden window (the splash, which runs the tray menu's handlers) would
  // keep the report off screen or leave it to no window at all.
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget && widget->window()->isVisible()) return widget->window();
  return QApplication::activeWindow();
}

}  // namespace

void runHandler(const std::function<void()>& handler, QObject* receiver) {
  std::optional<QString> message;
  try {
    handler();
  } catch (const numtext::Exception& e) {
    // The whole message: a conversion error names the text as typed, which
    // may hold any character.
    message = QString::fromStdString(e.message());
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    // Qt must never be unwound through; whatever was thrown is still an error
    // that left a handler.
    message = QStringLiteral("Unknown exception");
  }
  // Shown after the catch block, so the dialog's event loop does not run
  // while an exception is still in flight.
  if (message) showErrorReport(*message, reportOwner(receiver));
}

}  // namespace ombrix
