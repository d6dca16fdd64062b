// Ends the way the program ends while its start sound loads or plays: plays
// the files named on its command line from the working directory, each
// replacing the one before, lets its event loop run for MS milliseconds and
// then ends, either by leaving the event loop as the exit entry does
// ("quit") or through the error report's Cancel ("cancel"). Its exit code is
// the one the program gives.
//
//   soundexit PLUGIN quit|cancel MS FILE...
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "errors/errorreport.h"
#include "sound/startsound.h"
#include "support/reportdriver.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 4) return 2;
  const QString& ending = args[2];
  ombrix::StartSound sound(nullptr, args[1]);
  for (const QString& file : args.mid(4)) sound.play(file);
  QTimer::singleShot(args[3].toInt(), [&] {
    if (ending != "cancel") {
      QCoreApplication::quit();
      return;
    }
    NextReportAnswer cancel([](QMessageBox& box) {
      for (QAbstractButton* button : box.buttons())
        if (box.buttonRole(button) == QMessageBox::RejectRole) button->click();
    });
    ombrix::showErrorReport("The sound test fails on purpose");
  });
  return app.exec();
}
