#include <QApplication>
#include <QThreadPool>

#include "app/commandline.h"
#include "app/windowset.h"
#include "launcher/splashwindow.h"
#include "startup/platform.h"
#include "startup/programinfo.h"
#include "startup/regionalsettings.h"
#include "startup/singleinstance.h"
#include "widgets/deferredicon.h"
#include "widgets/showinfront.h"

int main(int argc, char** argv) {
  // --help and --version need no display: they are answered before Qt starts.
  if (auto reply = ombrix::readCommandLine(ombrix::arguments(argc, argv), ombrix::QtOptions::Present))
    return ombrix::give(*reply);
  ombrix::preferX11OnWayland();
  ombrix::keepOffUnknownSessionBus();
  // Where Qt would find no display it aborts; the program says which is missing.
  const auto settings = ombrix::DisplaySettings::fromEnvironment();
  if (auto reply = ombrix::replyWithoutDisplay(ombrix::arguments(argc, argv), settings)) return ombrix::give(*reply);
  QApplication app(argc, argv);
  // Qt converts large pictures (the splash's) in pieces on its global
  // thread pool, whose threads would then idle for half a minute and each
  // wake to end, in the tray; they end as their work does instead.
  QThreadPool::globalInstance()->setExpiryTimeout(0);
  if (auto reply = ombrix::readCommandLine(QApplication::arguments(), ombrix::QtOptions::Taken))
    return ombrix::give(*reply);
  // A second start shows the running copy and ends, before any window.
  ombrix::SingleInstance instance;
  switch (instance.claim()) {
    case ombrix::SingleInstance::Outcome::Claimed: break;
    case ombrix::SingleInstance::Outcome::AskedRunningCopy: return 0;
    case ombrix::SingleInstance::Outcome::RunningCopyDoesNotAnswer: return 1;
  }
  // The desktop's style, with pictures that nothing shows before the splash
  // left for later.
  QApplication::setStyle(new ombrix::DeferredIconStyle(QApplication::style()->name()));
  QApplication::setApplicationVersion(ombrix::kVersion);
  QApplication::setDesktopFileName(ombrix::kAppId);
  // The application title. No display name: Qt would append it to every
  // window title.
  QApplication::setApplicationName("Ombrix");
  ombrix::applyRegionalSettings();
  ombrix::WindowSet windows(instance);
  ombrix::showInFront(windows.splash());
  return app.exec();
}
