#include "calc/quillocalc.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include "shell/handler.h"
#include "shell/optimalfill.h"
#include "ui_quillocalc.h"
#include "widgets/shortcutkey.h"

TQuillocalc::TQuillocalc(QWidget* parent) : QMainWindow(parent), ui_(new Ui::TQuillocalc) {
  ui_->setupUi(this);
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
    void (TQuillocalc::*handler)();
  };
  const Key keys[] = {
      {ui_->b0, ui_->MenuItem15, &TQuillocalc::b0Click},
      {ui_->b1, ui_->MenuItem5, &TQuillocalc::b1Click},
      {ui_->b2, ui_->MenuItem7, &TQuillocalc::b2Click},
      {ui_->b3, ui_->MenuItem8, &TQuillocalc::b3Click},
      {ui_->b4, ui_->MenuItem9, &TQuillocalc::b4Click},
      {ui_->b5, ui_->MenuItem10, &TQuillocalc::b5Click},
      {ui_->b6, ui_->MenuItem11, &TQuillocalc::b6Click},
      {ui_->b7, ui_->MenuItem12, &TQuillocalc::b7Click},
      {ui_->b8, ui_->MenuItem13, &TQuillocalc::b8Click},
      {ui_->b9, ui_->MenuItem14, &TQuillocalc::b9Click},
      {ui_->bk, ui_->MenuItem20, &TQuillocalc::bkClick},
      {ui_->reset, ui_->MenuItem2, &TQuillocalc::resetClick},
      {ui_->plus, ui_->MenuItem6, &TQuillocalc::plusClick},
      {ui_->minus, ui_->MenuItem16, &TQuillocalc::minusClick},
      {ui_->mn, ui_->MenuItem17, &TQuillocalc::mnClick},
      {ui_->dil, ui_->MenuItem18, &TQuillocalc::dilClick},
      {ui_->dor, ui_->MenuItem21, &TQuillocalc::dorClick},
  };
  for (const Key& key : keys) {
    ombrix::ConnectHandler(key.button, &QAbstractButton::clicked, this, key.handler);
    ombrix::ConnectHandler(key.entry, &QAction::triggered, this, key.handler);
  }
  ombrix::ConnectHandler(ui_->MenuItem23, &QAction::triggered, this, &TQuillocalc::MenuItem23Click);
}

TQuillocalc::~TQuillocalc() { delete ui_; }

void TQuillocalc::b0Click() { Run(&ombrix::CalcModel::b0Click); }
void TQuillocalc::b1Click() { Run(&ombrix::CalcModel::b1Click); }
void TQuillocalc::b2Click() { Run(&ombrix::CalcModel::b2Click); }
void TQuillocalc::b3Click() { Run(&ombrix::CalcModel::b3Click); }
void TQuillocalc::b4Click() { Run(&ombrix::CalcModel::b4Click); }
void TQuillocalc::b5Click() { Run(&ombrix::CalcModel::b5Click); }
void TQuillocalc::b6Click() { Run(&ombrix::CalcModel::b6Click); }
void TQuillocalc::b7Click() { Run(&ombrix::CalcModel::b7Click); }
void TQuillocalc::b8Click() { Run(&ombrix::CalcModel::b8Click); }
void TQuillocalc::b9Click() { Run(&ombrix::CalcModel::b9Click); }
void TQuillocalc::bkClick() { Run(&ombrix::CalcModel::bkClick); }
void TQuillocalc::resetClick() { Run(&ombrix::CalcModel::resetClick); }
void TQuillocalc::plusClick() { Run(&ombrix::CalcModel::plusClick); }
void TQuillocalc::minusClick() { Run(&ombrix::CalcModel::minusClick); }
void TQuillocalc::mnClick() { Run(&ombrix::CalcModel::mnClick); }
void TQuillocalc::dilClick() { Run(&ombrix::CalcModel::dilClick); }
void TQuillocalc::dorClick() { Run(&ombrix::CalcModel::dorClick); }

void TQuillocalc::MenuItem23Click() { hide(); }

void TQuillocalc::Run(void (ombrix::CalcModel::*operation)()) {
  // A failing key has still changed the model (the minus key empties Ans
  // before it evaluates), so the labels are written also when it throws.
  const auto show = qScopeGuard([this] { ShowDisplay(); });
  (model_.*operation)();
}

void TQuillocalc::ShowDisplay() {
  const ombrix::CalcDisplay& d = model_.display();
  ui_->e1->setText(QString::fromStdString(d.e1));
  ui_->zn->setText(QString::fromStdString(d.zn));
  ui_->e2->setText(QString::fromStdString(d.e2));
  ui_->Ans->setText(QString::fromStdString(d.Ans));
  // An operand or answer must show whole, also where the window cuts its
  // line off.
  for (const NumberLine& line : numberLines_)
    ombrix::ShrinkToFit(*line.label, line.font, ombrix::LabelWidth::Fixed, line.smallest);
}

// The menu entry whose shortcut is this key press, read the way the keys are
// named in the menu: Enter is either Enter key, Del either Delete key, and the
// keypad's decimal key is the decimal point whichever character it types.
// Keys of the main keyboard match no keypad shortcut, so they do nothing.
QAction* TQuillocalc::ShortcutAction(const QKeyEvent& event) const {
  const QKeyCombination pressed = ombrix::ShortcutKey(event);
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
  return ombrix::ActionWithShortcut(*this, QKeyCombination(modifiers, key));
}

// The window handles its menu's shortcuts itself rather than leaving them to
// Qt's shortcut map: on X11 a real keypad key comes as the plain key with the
// keypad modifier and the map never matches it against a "Num+" shortcut.
// Claiming the key at ShortcutOverride keeps the map from firing the same
// entry a second time where it would match.
bool TQuillocalc::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && ShortcutAction(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QMainWindow::event(event);
}

void TQuillocalc::keyPressEvent(QKeyEvent* event) {
  if (QAction* action = ShortcutAction(*event)) {
    action->trigger();
    return;
  }
  QMainWindow::keyPressEvent(event);
}
