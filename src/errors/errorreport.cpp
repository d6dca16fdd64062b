#include "errors/errorreport.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "errors/longtextview.h"

namespace ombrix {

namespace {

void ExitAtOnce() {
  std::fflush(nullptr);
  std::_Exit(0);
}

std::function<void()> termination = ExitAtOnce;
bool reportOnScreen = false;
bool ending = false;

void EndProgram() {
  ending = true;
  termination();
}

}  // namespace

QString ErrorReportText(const QString& message) {
  QString m = message;
  if (!m.endsWith(u'.')) m += u'.';
  return m + QStringLiteral("\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.");
}

void ShowErrorReport(const QString& message, QWidget* owner) {
  // An error raised under an open report (a handler run by the dialog's own
  // event loop) must not stack a second dialog: the user is already being
  // asked, so the run ends.
  if (ending || reportOnScreen) {
    EndProgram();
    return;
  }

  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorReportText(message),
                  QMessageBox::NoButton, owner);
  box.setTextFormat(Qt::PlainText);
  if (LongTextView::IsLong(box.text())) {
    // A long text (a conversion error naming a whole pasted page) would make
    // the label lay out every character before the dialog shows, and grow
    // past the screen; a scrolling view of bounded size shows it instead,
    // while text() keeps the text whole.
    ShowInLongTextView(box);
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
  if (box.clickedButton() != ok) EndProgram();
}

void SetReportTermination(std::function<void()> terminate) {
  termination = terminate ? std::move(terminate) : std::function<void()>(ExitAtOnce);
  ending = false;
}

}  // namespace ombrix
