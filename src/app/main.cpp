#include <QApplication>

#include "app/appwindows.h"
#include "app/commandline.h"
#include "shell/programinfo.h"
#include "shell/deferredicon.h"
#include "shell/platform.h"
#include "shell/regionalsettings.h"
#include "shell/singleinstance.h"
#include "shell/windowset.h"

int main(int argc, char** argv) {
  // --help and --version need no display: they are answered before Qt starts.
  if (auto reply = ombrix::ReadCommandLine(ombrix::Arguments(argc, argv), ombrix::QtOptions::Present))
    return ombrix::Give(*reply);
  ombrix::PreferX11OnWayland();
  QApplication app(argc, argv);
  if (auto reply = ombrix::ReadCommandLine(QApplication::arguments(), ombrix::QtOptions::Taken))
    return ombrix::Give(*reply);
  // A second start shows the running copy and ends, before any window.
  ombrix::SingleInstance instance;
  if (!instance.Claim()) return 0;
  // The desktop's style, with pictures that nothing shows before the splash
  // left for later.
  QApplication::setStyle(new ombrix::DeferredIconStyle(QApplication::style()->name()));
  QApplication::setApplicationVersion(ombrix::kVersion);
  QApplication::setDesktopFileName(ombrix::kAppId);
  // The application title. No display name: Qt would append it to every
  // window title.
  QApplication::setApplicationName("Ombrix");
  ombrix::ApplyRegionalSettings();
  ombrix::AppWindows windows;
  windows.ListenTo(instance);
  ombrix::Window(ombrix::WindowId::Mainn)->show();
  return app.exec();
}
