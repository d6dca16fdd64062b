#pragma once

#include <array>
#include <memory>

#include <QWidget>

#include "models/quadraticmodel.h"

class QAbstractButton;
class QAction;
class QLabel;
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

  void onCreated();
  // `coefficient` is 0 for a, 1 for b and 2 for c.
  void onSignButtonClicked(int coefficient);
  void onSignChosen(int coefficient, const QString& sign);
  void onSolve();

 private:
  struct SignControls {
    QAbstractButton* button;
    QMenu* menu;
    QAction* plus;
    QAction* minus;
  };
  // Which of the form's results a label shows.
  using ResultSlot = QuadraticResult QuadraticForm::*;
  struct ResultControl {
    QLabel* label;
    ResultSlot result;
  };

  QuadraticForm readForm() const;
  void writeResults(const QuadraticForm& form);

  std::unique_ptr<Ui::QuadraticWindow> ui_;
  std::array<SignControls, 3> signs_;
  std::array<ResultControl, 6> results_;
};

}  // namespace ombrix
