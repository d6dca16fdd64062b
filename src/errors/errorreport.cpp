#include "errors/errorreport.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QChar>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "errors/longtextview.h"

namespace ombrix {

namespace {

void exitAtOnce() {
  std::fflush(nullptr);
  std::_Exit(0);
}

std::function<void()> termination = exitAtOnce;
bool reportOnScreen = false;
bool ending = false;

void endProgram() {
  ending = true;
  termination();
}

// Whether the character can turn around the direction of what follows it: a
// right-to-left letter, or an explicit embedding, override or isolate.
bool turnsDirection(char32_t c) {
  switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirPDF:
    case QChar::DirRLI:
    case QChar::DirLRI:
    case QChar::DirFSI:
    case QChar::DirPDI: return true;
    default: return false;
  }
}

bool turnsDirection(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t c = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (turnsDirection(c)) return true;
  }
  return false;
}

// The message as the dialog draws it. The field's text that a message quotes
// (from its first to its last double quote) may hold right-to-left letters
// or bidi controls: an unclosed U+202E before "3" would draw the whole
// sentence mirrored, ".taolf dilavni na si "3. Isolated between U+2068 and
// U+2069, the field keeps its own order inside and the sentence around it
// reads left to right. A message quoting nothing of the kind is drawn as it
// is, so its report stays the exact report text.
QString drawnMessage(const QString& message) {
  const qsizetype open = message.indexOf(u'"');
  const qsizetype close = message.lastIndexOf(u'"');
  if (open < 0 || close <= open) return message;
  if (!turnsDirection(QStringView(message).sliced(open + 1, close - open - 1))) return message;
  QString drawn = message;
  drawn.insert(close, QChar(0x2069));
  drawn.insert(open + 1, QChar(0x2068));
  return drawn;
}

}  // namespace

QString errorReportText(const QString& message) {
  QString m = message;
  if (!m.endsWith(u'.')) m += u'.';
  return m + QStringLiteral("\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
}

void showErrorReport(const QString& message, QWidget* owner) {
  // An error raised under an open report (a handler run by the dialog's own
  // event loop) must not stack a second dialog: the user is already being
  // asked, so the run ends.
  if (ending || reportOnScreen) {
    endProgram();
    return;
  }

  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), errorReportText(drawnMessage(message)),
                  QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  if (LongTextView::isLong(box.text())) {
    // A long text (a conversion error naming a whole pasted page) would make
    // the label lay out every character before the dialog shows, and grow
    // past the screen; a scrolling view of bounded size shows it instead,
    // while text() keeps the text whole.
    showInLongTextView(box);
  } else {
    // The report breaks its lines with "\r". A plain label drawn directly
    // turns "\r" into a blank; the selectable label lays its text out as a
    // document, where "\r" starts a new paragraph, so text() stays
    // byte-exact and the lines still show apart.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  QPushButton* ok = box.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(cancel);

  reportOnScreen = true;
  box.exec();
  reportOnScreen = false;

  // Esc and closing the dialog count as Cancel (the escape button).
  if (box.clickedButton() != ok) endProgram();
}

void setReportTermination(std::function<void()> terminate) {
  termination = terminate ? std::move(terminate) : std::function<void()>(exitAtOnce);
  ending = false;
}

}  // namespace ombrix
