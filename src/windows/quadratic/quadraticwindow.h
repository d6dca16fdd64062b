#pragma once

#include <memory>
#include <QWidget>

#include "models/quadraticmodel.h"

class QMenu;

namespace Ui {
class QuadraticWindow;
}

namespace ombrix {

// The quadratic-equation window: a·x² + b·x + c = 0 composed from three sign
// buttons with their pop-up menus and three spin fields; one button solves.
class QuadraticWindow : public QWidget {
  Q_OBJECT

 public:
  explicit QuadraticWindow(QWidget* parent = nullptr);
  ~QuadraticWindow() override;

  void FormCreate();
  void z0Click();
  void Z1Click();
  void z2Click();
  void plus0Click();
  void minus0Click();
  void plus1Click();
  void minus1Click();
  void plus2Click();
  void minus2Click();
  void BGRAButton1Click();

 private:
  QuadraticForm ReadForm() const;
  void WriteResults(const QuadraticForm& form);

  std::unique_ptr<Ui::QuadraticWindow> ui_;
};

}  // namespace ombrix
