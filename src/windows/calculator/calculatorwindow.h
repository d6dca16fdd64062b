#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QFont>
#include <QMainWindow>

#include "models/calculatormodel.h"

namespace Ui {
class CalculatorWindow;
}

class QAction;
class QKeyEvent;
class QLabel;

namespace ombrix {

// The keypad calculator window. It shows the four display texts of its
// CalculatorModel and offers every key operation three ways: a keypad button, a
// menu entry and that entry's keyboard shortcut, all three bound to the same
// handler. The labels are written only from the model, after every key, so
// they always show exactly what the model holds, also after a failed key.
class CalculatorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit CalculatorWindow(QWidget* parent = nullptr);
  ~CalculatorWindow() override;

  // "Вихід" and Esc: hides the window; the display stays as it is.
  void onExitChosen();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // What a key does to the model: one of its operations with the argument
  // bound.
  using Key = std::function<void(CalculatorModel&)>;

  void pressKey(const Key& key);
  void showDisplay();
  QAction* shortcutAction(const QKeyEvent& event) const;

  std::unique_ptr<Ui::CalculatorWindow> ui_;
  CalculatorModel model_;
  // The lines that show numbers, each with its font as designed: a number
  // too long for its line shrinks until it shows whole, but an operand no
  // smaller than it can be read; one longer still shows its end, where the
  // digit typed last is.
  struct NumberLine {
    QLabel* label;
    QFont font;
    int smallest;
  };
  std::array<NumberLine, 3> numberLines_;
};

}  // namespace ombrix
