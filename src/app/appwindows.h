#pragma once

#include <memory>
#include <vector>

#include <QWidget>

namespace ombrix {

// The window set of a run: the nine windows, created once in the order
// Mainn, Quillocalc, Form2, Form3, Form4, Form5, Form6, Form7, Form8, each
// built hidden and registered under its WindowId before the next one is
// created. They live until this object goes, at the end of the run.
class SingleInstance;

class AppWindows {
 public:
  AppWindows();
  ~AppWindows();

  // A later start's request to show the program goes to the launcher.
  void ListenTo(SingleInstance& instance);
  AppWindows(const AppWindows&) = delete;
  AppWindows& operator=(const AppWindows&) = delete;

 private:
  std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace ombrix
