#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace ombrix {

// The command line takes --help (-h) and --version (-v) and nothing else of
// its own: they print and end the run before any window exists. Without
// options the program starts. Qt's own options (-platform, -style, -session
// from a session manager, ...) belong to QApplication, which takes them off
// the line when it is created; whatever is left after that is an error.
//
//   ombrix --version          -> "Ombrix 2.0" on standard output, exit 0
//   ombrix --frobnicate       -> the error and the usage on standard error, exit 2
//   ombrix -platform xcb      -> starts (QApplication takes the option)

// What the program answers instead of starting.
struct CommandLineReply {
  int exitCode = 0;
  QString output;  // for standard output
  QString errors;  // for standard error
};

inline constexpr int kUsageExitCode = 2;

enum class QtOptions {
  Present,  // QApplication does not exist yet: an unknown option may be Qt's
  Taken,    // QApplication has taken its options off the line
};

// The reply to `arguments` (the program's name first), or nothing when the
// program is to start. With Qt's options still present only a line that
// holds nothing but our own options is answered; anything else waits for
// QApplication.
std::optional<CommandLineReply> ReadCommandLine(const QStringList& arguments, QtOptions qtOptions);

// Prints the reply and returns its exit code.
int Give(const CommandLineReply& reply);

// argv as Qt would read it, before QApplication exists.
QStringList Arguments(int argc, char** argv);

}  // namespace ombrix
