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
  ui_->BGRAPanel1->setEndColor(palette().color(QPalette::Button));
  ui_->Ans->setTextColor(palette().color(QPalette::Highlight));
  // An answer is at most 25 characters and always fits; an operand is as
  // long as the user types it.
  constexpr int kReadablePixelSize = 10;
  numberLines_ = {{{ui_->e1, ui_->e1->font(), kReadablePixelSize},
                   {ui_->e2, ui_->e2->font(), kReadablePixelSize},
                   {ui_->Ans, ui_->Ans->font(), 1}}};

  struct Key {
    QAbstractButton* button;
    QAction* entry;
    void (CalculatorWindow::*handler)();
  };
  const Key keys[] = {
      {ui_->b0, ui_->MenuItem15, &CalculatorWindow::b0Click},
      {ui_->b1, ui_->MenuItem5, &CalculatorWindow::b1Click},
      {ui_->b2, ui_->MenuItem7, &CalculatorWindow::b2Click},
      {ui_->b3, ui_->MenuItem8, &CalculatorWindow::b3Click},
      {ui_->b4, ui_->MenuItem9, &CalculatorWindow::b4Click},
      {ui_->b5, ui_->MenuItem10, &CalculatorWindow::b5Click},
      {ui_->b6, ui_->MenuItem11, &CalculatorWindow::b6Click},
      {ui_->b7, ui_->MenuItem12, &CalculatorWindow::b7Click},
      {ui_->b8, ui_->MenuItem13, &CalculatorWindow::b8Click},
      {ui_->b9, ui_->MenuItem14, &CalculatorWindow::b9Click},
      {ui_->bk, ui_->MenuItem20, &CalculatorWindow::bkClick},
      {ui_->reset, ui_->MenuItem2, &CalculatorWindow::resetClick},
      {ui_->plus, ui_->MenuItem6, &CalculatorWindow::plusClick},
      {ui_->minus, ui_->MenuItem16, &CalculatorWindow::minusClick},
      {ui_->mn, ui_->MenuItem17, &CalculatorWindow::mnClick},
      {ui_->dil, ui_->MenuItem18, &CalculatorWindow::dilClick},
      {ui_->dor, ui_->MenuItem21, &CalculatorWindow::dorClick},
  };
  for (const Key& key : keys) {
    ConnectHandler(key.button, &QAbstractButton::clicked, this, key.handler);
    ConnectHandler(key.entry, &QAction::triggered, this, key.handler);
  }
  ConnectHandler(ui_->MenuItem23, &QAction::triggered, this, &CalculatorWindow::MenuItem23Click);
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

void CalculatorWindow::MenuItem23Click() { hide(); }

void CalculatorWindow::Run(void (CalculatorModel::*operation)()) {
  // A failing key has still changed the model (the minus key empties Ans
  // before it evaluates), so the labels are written also when it throws.
  const auto show = qScopeGuard([this] { ShowDisplay(); });
  (model_.*operation)();
}

void CalculatorWindow::ShowDisplay() {
  const CalculatorDisplay& d = model_.display();
  ui_->e1->setText(QString::fromStdString(d.e1));
  ui_->zn->setText(QString::fromStdString(d.zn));
  ui_->e2->setText(QString::fromStdString(d.e2));
  ui_->Ans->setText(QString::fromStdString(d.Ans));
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
