#include "windows/calculator/calculatorwindow.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include "errors/handler.h"
#include "ui_calculatorwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/menubarroom.h"
#include "widgets/shortcutkey.h"
#include "widgets/textfit.h"

namespace ombrix {

CalculatorWindow::CalculatorWindow(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::CalculatorWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  makeRoomForMenuBar(*this);
  // No frame and no title bar, yet a window of its own with a task bar button.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
  // System colours are known only at run time.
  ui_->display->setEndColor(palette().color(QPalette::Button));
  ui_->answer->setTextColor(palette().color(QPalette::Highlight));
  // An answer is at most 25 characters and always fits; an operand is as
  // long as the user types it.
  constexpr int kReadablePixelSize = 10;
  numberLines_ = {{{ui_->firstOperand, ui_->firstOperand->font(), kReadablePixelSize},
                   {ui_->secondOperand, ui_->secondOperand->font(), kReadablePixelSize},
                   {ui_->answer, ui_->answer->font(), 1}}};

  const auto digit = [](int n) -> Key { return [n](CalculatorModel& m) { m.enterDigit(n); }; };
  const auto sign = [](Operation operation) -> Key {
    return [operation](CalculatorModel& m) { m.operate(operation); };
  };
  struct Row {
    QAbstractButton* button;
    QAction* entry;
    Key key;
  };
  const Row keys[] = {
      {ui_->digit0Button, ui_->digit0Entry, digit(0)},
      {ui_->digit1Button, ui_->digit1Entry, digit(1)},
      {ui_->digit2Button, ui_->digit2Entry, digit(2)},
      {ui_->digit3Button, ui_->digit3Entry, digit(3)},
      {ui_->digit4Button, ui_->digit4Entry, digit(4)},
      {ui_->digit5Button, ui_->digit5Entry, digit(5)},
      {ui_->digit6Button, ui_->digit6Entry, digit(6)},
      {ui_->digit7Button, ui_->digit7Entry, digit(7)},
      {ui_->digit8Button, ui_->digit8Entry, digit(8)},
      {ui_->digit9Button, ui_->digit9Entry, digit(9)},
      {ui_->commaButton, ui_->commaEntry, &CalculatorModel::enterComma},
      {ui_->resetButton, ui_->resetEntry, &CalculatorModel::reset},
      {ui_->plusButton, ui_->plusEntry, sign(Operation::Plus)},
      {ui_->minusButton, ui_->minusEntry, sign(Operation::Minus)},
      {ui_->timesButton, ui_->timesEntry, sign(Operation::Times)},
      {ui_->divideButton, ui_->divideEntry, sign(Operation::Divide)},
      {ui_->equalsButton, ui_->equalsEntry, &CalculatorModel::equals},
  };
  for (const Row& row : keys) {
    const auto press = [this, key = row.key] { runHandler([&] { pressKey(key); }, this); };
    connect(row.button, &QAbstractButton::clicked, this, press);
    connect(row.entry, &QAction::triggered, this, press);
  }
  connectHandler(ui_->exitEntry, &QAction::triggered, this, &CalculatorWindow::onExitChosen);
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::onExitChosen() { hide(); }

void CalculatorWindow::pressKey(const Key& key) {
  // A failing key has still changed the model (the minus key empties the
  // answer before it evaluates), so the labels are written also when it
  // throws.
  const auto show = qScopeGuard([this] { showDisplay(); });
  key(model_);
}

void CalculatorWindow::showDisplay() {
  const CalculatorDisplay& d = model_.display();
  ui_->firstOperand->setText(QString::fromStdString(d.firstOperand));
  ui_->operation->setText(QString::fromStdString(d.operation));
  ui_->secondOperand->setText(QString::fromStdString(d.secondOperand));
  ui_->answer->setText(QString::fromStdString(d.answer));
  // An operand or answer must show whole, also where the window cuts its
  // line off.
  for (const NumberLine& line : numberLines_) shrinkToFit(*line.label, line.font, LabelWidth::Fixed, line.smallest);
}

// The menu entry whose shortcut is this key press, read the way the keys are
// named in the menu: Enter is either Enter key, Del either Delete key, and the
// keypad's decimal key is the decimal point whichever character it types.
// Keys of the main keyboard match no keypad shortcut, so they do nothing.
QAction* CalculatorWindow::shortcutAction(const QKeyEvent& event) const {
  const QKeyCombination pressed = shortcutKey(event);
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
  return actionWithShortcut(*this, QKeyCombination(modifiers, key));
}

// The window handles its menu's shortcuts itself rather than leaving them to
// Qt's shortcut map: on X11 a real keypad key comes as the plain key with the
// keypad modifier and the map never matches it against a "Num+" shortcut.
// Claiming the key at ShortcutOverride keeps the map from firing the same
// entry a second time where it would match.
bool CalculatorWindow::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && shortcutAction(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QMainWindow::event(event);
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
  if (QAction* action = shortcutAction(*event)) {
    action->trigger();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace ombrix
