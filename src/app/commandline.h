#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "startup/platform.h"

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
inline constexpr int kNoDisplayExitCode = 1;

enum class QtOptions {
  Present,  // QApplication does not exist yet: an unknown option may be Qt's
  Taken,    // QApplication has taken its options off the line
};

// The reply to `arguments` (the program's name first), or nothing when the
// program is to start. With Qt's options still present only a line that
// holds nothing but our own options is answered; anything else waits for
// QApplication.
std::optional<CommandLineReply> readCommandLine(const QStringList& arguments, QtOptions qtOptions);

// The reply of a start that would find no display, before Qt would abort
// for the want of one: the usage error (code 2) for a line that is wrong
// once Qt's own options are set aside, the answer to --help or --version
// given beside Qt's options, or else the one line that names the display
// missing (code 1). The -platform and -display arguments override
// `settings` as they do for Qt. Nothing when a display answers, or when the
// platform chosen needs none.
//
//   ombrix                     (DISPLAY unset)  -> "ombrix: cannot connect to a display: DISPLAY is not set", exit 1
//   ombrix --frobnicate        (DISPLAY unset)  -> the error and the usage, exit 2
//   ombrix -platform offscreen (DISPLAY unset)  -> nothing: the program starts
std::optional<CommandLineReply> replyWithoutDisplay(const QStringList& arguments, DisplaySettings settings);

// Prints the reply and returns its exit code.
int give(const CommandLineReply& reply);

// argv as Qt would read it, before QApplication exists.
QStringList arguments(int argc, char** argv);

}  // namespace ombrix
