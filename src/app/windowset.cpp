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
Window& addWindow(std::vector<std::unique_ptr<QWidget>>& windows) {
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
  QApplication::setWindowIcon(programIcon());

  splash_ = &addWindow<SplashWindow>(windows_);
  toolSwitch_ = new ToolSwitch(*splash_);
  auto& calculator = addWindow<CalculatorWindow>(windows_);
  auto& triangleAbout = addWindow<TriangleAbout>(windows_);
  addWindow<BlankWindow>(windows_);
  auto& triangle = addWindow<TriangleWindow>(windows_);
  auto& quadratic = addWindow<QuadraticWindow>(windows_);
  auto& power = addWindow<PowerWindow>(windows_);
  auto& trig = addWindow<TrigWindow>(windows_);
  auto& suiteAbout = addWindow<SuiteAbout>(windows_);

  toolSwitch_->setWindows({{Tool::Calculator, &calculator},
                           {Tool::Triangle, &triangle},
                           {Tool::Quadratic, &quadratic},
                           {Tool::Power, &power},
                           {Tool::Trig, &trig},
                           {Tool::SuiteAbout, &suiteAbout}});
  QObject::connect(&triangle, &TriangleWindow::aboutRequested, &triangleAbout,
                   [&triangleAbout] { showInFront(triangleAbout); });
  connectHandler(&instance, &SingleInstance::showRequested, toolSwitch_, &ToolSwitch::onShowRequested);
}

WindowSet::~WindowSet() {
  // Later windows may reach earlier ones while they go; the earlier ones go last.
  while (!windows_.empty()) windows_.pop_back();
}

}  // namespace ombrix
