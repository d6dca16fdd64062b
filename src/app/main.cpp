#include <QApplication>

#include "app/appwindows.h"
#include "shell/deferredicon.h"
#include "shell/platform.h"
#include "shell/regionalsettings.h"
#include "shell/windowset.h"

int main(int argc, char** argv) {
  ombrix::PreferX11OnWayland();
  QApplication app(argc, argv);
  // The desktop's style, with pictures that nothing shows before the splash
  // left for later.
  QApplication::setStyle(new ombrix::DeferredIconStyle(QApplication::style()->name()));
  // The application title. No display name: Qt would append it to every
  // window title.
  QApplication::setApplicationName("Ombrix");
  ombrix::ApplyRegionalSettings();
  ombrix::AppWindows windows;
  ombrix::Window(ombrix::WindowId::Mainn)->show();
  return app.exec();
}
