#pragma once

#include <memory>
#include <QWidget>

#include "tools/quadratic/quadraticmodel.h"

class QMenu;

namespace Ui {
class Form5;
}

// The quadratic-equation window: a·x² + b·x + c = 0 composed from three sign
// buttons with their pop-up menus and three spin fields; one button solves.
class TForm5 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm5(QWidget* parent = nullptr);
  ~TForm5() override;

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
  ombrix::QuadraticForm ReadForm() const;
  void WriteResults(const ombrix::QuadraticForm& form);

  std::unique_ptr<Ui::Form5> ui_;
};
