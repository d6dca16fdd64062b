#include "windows/calculator/calculatorwindow.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include "errors/handler.h"
#include "ui_calculatorwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/shortcutkey.h"
#include "widgets/textfit.h"

namespace ombrix {

CalculatorWindow::CalculatorWindow(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::CalculatorWindow>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  // No frame and no title bar, yet a window of its own with a task bar button.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint);
  // System colours are known only at run time.
  ui_->display->setEndColor(palette().color(QPalette::Button));
  ui_->answer->setTextColor(palette().color(QPalette::Highlight));
  // An answer is at most 25 characters and always fits; an operand is as
  // long as the user types it.
  constexpr int kReadablePixelSize = 10;
  numberLines_ = {{{ui_->firstOperand, ui_->firstOperand->font(), kReadablePixelSize},
                   {ui_->secondOperand, ui_->secondOperand->font(), kReadablePixelSize},
                   {ui_->answer, ui_->answer->font(), 1}}};

  struct Key {
    QAbstractButton* button;
    QAction* entry;
    void (CalculatorWindow::*handler)();
  };
  const Key keys[] = {
      {ui_->digit0Button, ui_->digit0Entry, &CalculatorWindow::b0Click},
      {ui_->digit1Button, ui_->digit1Entry, &CalculatorWindow::b1Click},
      {ui_->digit2Button, ui_->digit2Entry, &CalculatorWindow::b2Click},
      {ui_->digit3Button, ui_->digit3Entry, &CalculatorWindow::b3Click},
      {ui_->digit4Button, ui_->digit4Entry, &CalculatorWindow::b4Click},
      {ui_->digit5Button, ui_->digit5Entry, &CalculatorWindow::b5Click},
      {ui_->digit6Button, ui_->digit6Entry, &CalculatorWindow::b6Click},
      {ui_->digit7Button, ui_->digit7Entry, &CalculatorWindow::b7Click},
      {ui_->digit8Button, ui_->digit8Entry, &CalculatorWindow::b8Click},
      {ui_->digit9Button, ui_->digit9Entry, &CalculatorWindow::b9Click},
      {ui_->commaButton, ui_->commaEntry, &CalculatorWindow::bkClick},
      {ui_->resetButton, ui_->resetEntry, &CalculatorWindow::resetClick},
      {ui_->plusButton, ui_->plusEntry, &CalculatorWindow::plusClick},
      {ui_->minusButton, ui_->minusEntry, &CalculatorWindow::minusClick},
      {ui_->timesButton, ui_->timesEntry, &CalculatorWindow::mnClick},
      {ui_->divideButton, ui_->divideEntry, &CalculatorWindow::dilClick},
      {ui_->equalsButton, ui_->equalsEntry, &CalculatorWindow::dorClick},
  };
  for (const Key& key : keys) {
    ConnectHandler(key.button, &QAbstractButton::clicked, this, key.handler);
    ConnectHandler(key.entry, &QAction::triggered, this, key.handler);
  }
  ConnectHandler(ui_->exitEntry, &QAction::triggered, this, &CalculatorWindow::onExitChosen);
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::b0Click() { Run(&CalculatorModel::b0Click); }
void CalculatorWindow::b1Click() { Run(&CalculatorModel::b1Click); }
void CalculatorWindow::b2Click() { Run(&CalculatorModel::b2Click); }
void CalculatorWindow::b3Click() { Run(&CalculatorModel::b3Click); }
void CalculatorWindow::b4Click() { Run(&CalculatorModel::b4Click); }
void CalculatorWindow::b5Click() { Run(&CalculatorModel::b5Click); }
void CalculatorWindow::b6Click() { Run(&CalculatorModel::b6Click); }
void CalculatorWindow::b7Click() { Run(&CalculatorModel::b7Click); }
void CalculatorWindow::b8Click() { Run(&CalculatorModel::b8Click); }
void CalculatorWindow::b9Click() { Run(&CalculatorModel::b9Click); }
void CalculatorWindow::bkClick() { Run(&CalculatorModel::bkClick); }
void CalculatorWindow::resetClick() { Run(&CalculatorModel::resetClick); }
void CalculatorWindow::plusClick() { Run(&CalculatorModel::plusClick); }
void CalculatorWindow::minusClick() { Run(&CalculatorModel::minusClick); }
void CalculatorWindow::mnClick() { Run(&CalculatorModel::mnClick); }
void CalculatorWindow::dilClick() { Run(&CalculatorModel::dilClick); }
void CalculatorWindow::dorClick() { Run(&CalculatorModel::dorClick); }

void CalculatorWindow::onExitChosen() { hide(); }

void CalculatorWindow::Run(void (CalculatorModel::*operation)()) {
  // A failing key has still changed the model (the minus key empties Ans
  // before it evaluates), so the labels are written also when it throws.
  const auto show = qScopeGuard([this] { ShowDisplay(); });
  (model_.*operation)();
}

void CalculatorWindow::ShowDisplay() {
  const CalculatorDisplay& d = model_.display();
  ui_->firstOperand->setText(QString::fromStdString(d.e1));
  ui_->operation->setText(QString::fromStdString(d.zn));
  ui_->secondOperand->setText(QString::fromStdString(d.e2));
  ui_->answer->setText(QString::fromStdString(d.Ans));
  // An operand or answer must show whole, also where the window cuts its
  // line off.
  for (const NumberLine& line : numberLines_)
    ShrinkToFit(*line.label, line.font, LabelWidth::Fixed, line.smallest);
}

// The menu entry whose shortcut is this key press, read the way the keys are
// named in the menu: Enter is either Enter key, Del either Delete key, and the
// keypad's decimal key is the decimal point whichever character it types.
// Keys of the main keyboard match no keypad shortcut, so they do nothing.
QAction* CalculatorWindow::ShortcutAction(const QKeyEvent& event) const {
  const QKeyCombination pressed = ShortcutKey(event);
  Qt::Key key = pressed.key();
  Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    key = Qt::Key_Enter;
    modifiers &= ~Qt::KeypadModifier;
  } else if (key == Qt::Key_Delete) {
    modifiers &= ~Qt::KeypadModifier;
  } else if (key == Qt::Key_Comma && (modifiers & Qt::KeypadModifier)) {
    key = Qt::Key_Period;
  }
  return ActionWithShortcut(*this, QKeyCombination(modifiers, key));
}

// The window handles its menu's shortcuts itself rather than leaving them to
// Qt's shortcut map: on X11 a real keypad key comes as the plain key with the
// keypad modifier and the map never matches it against a "Num+" shortcut.
// Claiming the key at ShortcutOverride keeps the map from firing the same
// entry a second time where it would match.
bool CalculatorWindow::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && ShortcutAction(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QMainWindow::event(event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  if (QAction* action = ShortcutAction(*event)) {
    action->trigger();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace ombrix
