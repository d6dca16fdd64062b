#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace ombrix {

// The default error report: a modal dialog titled with the application title,
// with the error icon, the report text, "&OK" (default) and "Cancel".

// The report text for an error message: the message with a final "." added
// when it has none, then "\r\r", "Press OK to ignore and risk data
// corruption.", "\r" and "Press Cancel to kill the program.".
QString errorReportText(const QString& message);

// Shows the report over `owner` (the window manager keeps it above that
// window and gives the focus back to it after the answer) and waits for the
// answer. OK returns and the event loop goes on. Cancel, Esc or closing the
// dialog ends the program at once with exit code 0. Once the program is
// ending, or while a report is on screen (an error raised under it), nothing
// more is shown and the program ends at once. A field's text that the message
// quotes is drawn isolated (between U+2068 and U+2069) when it holds
// right-to-left letters or bidi controls, so the report's own sentence
// reads left to right whatever the field holds.
void showErrorReport(const QString& message, QWidget* owner = nullptr);

// How the report ends the program; tests replace it to observe the outcome
// without losing their own process. The default flushes and exits with 0.
void setReportTermination(std::function<void()> terminate);

}  // namespace ombrix
