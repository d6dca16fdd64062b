#include "shell/handler.h"

#include <exception>
#include <optional>

#include <QString>

#include "numtext/numtext.h"
#include "shell/errorreport.h"

namespace ombrix {

void RunHandler(const std::function<void()>& handler) {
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
  if (message) ShowErrorReport(*message);
}

}  // namespace ombrix
