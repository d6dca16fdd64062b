#include "app/windowset.h"

#include <QApplication>

#include "errors/handler.h"
#include "launcher/splashwindow.h"
#include "launcher/toolswitch.h"
#include "startup/programicon.h"
#include "startup/singleinstance.h"
#include "widgets/showinfront.h"
#include "windows/blank/blankwindow.h"
#include "windows/calculator/calculatorwindow.h"
#include "windows/power/powerwindow.h"
#include "windows/quadratic/quadraticwindow.h"
#include "windows/suite/suiteabout.h"
#include "windows/triangle/triangleabout.h"
#include "windows/triangle/trianglewindow.h"
#include "windows/trig/trigwindow.h"

namespace ombrix {

namespace {

template <typename Window>
Window& Create(std::vector<std::unique_ptr<QWidget>>& windows) {
  windows.push_back(std::make_unique<Window>());
  return static_cast<Window&>(*windows.back());
}

}  // namespace

WindowSet::WindowSet(SingleInstance& instance) {
  // Only closing the main window (the splash) ends the run; the last
  // visible tool window closed by the user merely hides, with the program
  // still in the tray.
  QApplication::setQuitOnLastWindowClosed(false);
  // Every window carries it, for task bars and window lists to show.
  QApplication::setWindowIcon(ProgramIcon());

  splash_ = &Create<SplashWindow>(windows_);
  toolSwitch_ = new ToolSwitch(*splash_);
  auto& calculator = Create<CalculatorWindow>(windows_);
  auto& triangleAbout = Create<TriangleAbout>(windows_);
  Create<BlankWindow>(windows_);
  auto& triangle = Create<TriangleWindow>(windows_);
  auto& quadratic = Create<QuadraticWindow>(windows_);
  auto& power = Create<PowerWindow>(windows_);
  auto& trig = Create<TrigWindow>(windows_);
  auto& suiteAbout = Create<SuiteAbout>(windows_);

  toolSwitch_->setWindows({{Tool::Calculator, &calculator},
                           {Tool::Triangle, &triangle},
                           {Tool::Quadratic, &quadratic},
                           {Tool::Power, &power},
                           {Tool::Trig, &trig},
                           {Tool::SuiteAbout, &suiteAbout}});
  QObject::connect(&triangle, &TriangleWindow::aboutRequested, &triangleAbout,
                   [&triangleAbout] { ShowInFront(triangleAbout); });
  ConnectHandler(&instance, &SingleInstance::showRequested, toolSwitch_, &ToolSwitch::onShowRequested);
}

WindowSet::~WindowSet() {
  // Later windows may reach earlier ones while they go; the earlier ones go last.
  while (!windows_.empty()) windows_.pop_back();
}

}  // namespace ombrix
