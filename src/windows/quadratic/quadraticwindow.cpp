/*
 * Lets the user compose a quadratic equation, solves it and shows the results. The sign buttons'
 * captions are the only store of the signs: a menu choice rewrites a caption, and solving reads it
 * back as text. onSolve() copies the controls into a QuadraticForm, passes it to solve() and
 * writes the results back to their labels. signs_ and results_ tie controls to coefficient numbers
 * and form fields, so both are filled before the handlers are connected.
 */
#include "windows/quadratic/quadraticwindow.h"

#include <QCursor>
#include <QMenu>
#include <QScopeGuard>

#include "errors/handler.h"
#include "ui_quadraticwindow.h"
#include "widgets/clickthrough.h"

namespace ombrix {

namespace {

// A sign button's caption is its sign; a screen reader hears the button's
// hint ("знак а") and then the sign.
void setSign(QAbstractButton* button, const QString& sign) {
  button->setText(sign);
  // Trimming drops the leading space when the button has no status tip.
  button->setAccessibleName((button->statusTip() + u' ' + sign).trimmed());
}

// The text is written even when the label gets hidden, so readForm() finds it there next time.
void showResult(QLabel* control, const QuadraticResult& result) {
  control->setText(QString::fromStdString(result.text));
  control->setVisible(result.visible);
}

}  // namespace

QuadraticWindow::QuadraticWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::QuadraticWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  // The order a, b, c fixes the coefficient number that the handlers receive.
  signs_ = {{
      {ui_->signA, ui_->signMenuA, ui_->plusA, ui_->minusA},
      {ui_->signB, ui_->signMenuB, ui_->plusB, ui_->minusB},
      {ui_->signC, ui_->signMenuC, ui_->plusC, ui_->minusC},
  }};
  results_ = {{
      {ui_->root1Caption, &QuadraticForm::root1Caption},
      {ui_->root2Caption, &QuadraticForm::root2Caption},
      {ui_->discriminantCaption, &QuadraticForm::discriminantCaption},
      {ui_->root1, &QuadraticForm::root1},
      {ui_->root2, &QuadraticForm::root2},
      {ui_->discriminant, &QuadraticForm::discriminant},
  }};

  for (int i = 0; i < int(signs_.size()); ++i) {
    const SignControls& sign = signs_[i];
    // The caption stays as it is; the call gives the button its accessible name from the start.
    setSign(sign.button, sign.button->text());
    connect(sign.button, &QAbstractButton::clicked, this,
            [this, i] { runHandler([&] { onSignButtonClicked(i); }, this); });
    connect(sign.plus, &QAction::triggered, this,
            [this, i] { runHandler([&] { onSignChosen(i, QStringLiteral("+")); }, this); });
    connect(sign.minus, &QAction::triggered, this,
            [this, i] { runHandler([&] { onSignChosen(i, QStringLiteral("-")); }, this); });
  }
  connectHandler(ui_->solveButton, &QAbstractButton::clicked, this, &QuadraticWindow::onSolve);

  // Needs results_ filled, since it hides the labels through that table.
  runHandler([this] { onCreated(); }, this);
}

QuadraticWindow::~QuadraticWindow() = default;

void QuadraticWindow::onCreated() {
  for (const ResultControl& control : results_) control.label->hide();
}

// The sign menus open where the pointer is, not under their button.
void QuadraticWindow::onSignButtonClicked(int coefficient) { signs_[coefficient].menu->popup(QCursor::pos()); }

// Only the caption changes; results on screen stay until the next solve.
void QuadraticWindow::onSignChosen(int coefficient, const QString& sign) { setSign(signs_[coefficient].button, sign); }

void QuadraticWindow::onSolve() {
  // Declared before the guard, which refers to it and must run while it still exists.
  QuadraticForm form = readForm();
  // A failing step ends the solve, but what the steps before it did stays on
  // screen, so the results are written back on the way out as well.
  const auto write = qScopeGuard([&] { writeResults(form); });
  solve(form);
}

QuadraticForm QuadraticWindow::readForm() const {
  QuadraticForm form;
  form.signA = ui_->signA->text().toStdString();
  form.signB = ui_->signB->text().toStdString();
  form.signC = ui_->signC->text().toStdString();
  form.coefficientA = ui_->coefficientA->text().toStdString();
  form.coefficientB = ui_->coefficientB->text().toStdString();
  form.coefficientC = ui_->coefficientC->text().toStdString();
  for (const ResultControl& control : results_) {
    // Starting from what the labels hold lets a result that solve() leaves alone go back
    // unchanged. isHidden() tells the label's own state, whereas isVisible() would be false for
    // every label while the window is hidden.
    form.*control.result = {control.label->text().toStdString(), !control.label->isHidden()};
  }
  return form;
}

void QuadraticWindow::writeResults(const QuadraticForm& form) {
  for (const ResultControl& control : results_) showResult(control.label, form.*control.result);
}

}  // namespace ombrix
