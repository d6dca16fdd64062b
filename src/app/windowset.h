#pragma once

#include <memory>
#include <vector>

#include <QWidget>

namespace ombrix {

class Launcher;
class SingleInstance;

// The window set of a run: the nine windows, each created once, hidden, in
// the order launcher, calculator, triangle's About, blank, triangle,
// quadratic, power, trigonometry, suite's About, and wired together: the
// launcher gets the windows its entries show, the triangle's About entry
// shows its About window, and a later start's request to show the program
// goes to the launcher. They live until this object goes, at the end of the
// run.
class WindowSet {
 public:
  explicit WindowSet(SingleInstance& instance);
  ~WindowSet();
  WindowSet(const WindowSet&) = delete;
  WindowSet& operator=(const WindowSet&) = delete;

  Launcher& launcher() const { return *launcher_; }
  // Every window, in the order of creation.
  const std::vector<std::unique_ptr<QWidget>>& windows() const { return windows_; }

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
  Launcher* launcher_;
};

}  // namespace ombrix
