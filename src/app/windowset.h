#pragma once

#include <memory>
#include <vector>

#include <QWidget>

namespace ombrix {

class SingleInstance;
class SplashWindow;
class ToolSwitch;

// The window set of a run: the nine windows, each created once, hidden, in
// the order splash (the main window, with the tool switch that takes over
// from it), calculator, triangle's About, blank, triangle, quadratic, power,
// trigonometry, suite's About, and wired together: the tool switch gets the
// windows its entries show, the triangle's About entry shows its About
// window, and a later start's request to show the program goes to the tool
// switch. They live until this object goes, at the end of the run.
class WindowSet {
 public:
  explicit WindowSet(SingleInstance& instance);
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  // The main window: the splash at start, and the parent of the tool switch.
  SplashWindow& splash() const { return *splash_; }
  // Every window, in the order of creation.
  const std::vector<std::unique_ptr<QWidget>>& windows() const { return windows_; }

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
  SplashWindow* splash_;
  ToolSwitch* toolSwitch_;  // a child of the splash
};

}  // namespace ombrix
