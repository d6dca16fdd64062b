#include "windows/triangle/trianglewindow.h"

#include <QKeyEvent>

#include "errors/handler.h"
#include "ui_trianglewindow.h"
#include "widgets/clickthrough.h"
#include "widgets/deferredicon.h"
#include "widgets/screenplacement.h"
#include "widgets/shortcutkey.h"

namespace ombrix {

namespace {

void SetText(QLineEdit* edit, const std::string& text) {
  // Rewriting an unchanged text would move the caret of the field being typed in.
  if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
}

// The results size themselves to their text.
void SetCaption(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->adjustSize();
}

// Ctrl+1 and Ctrl+2 are the main keyboard's digits; with a keypad digit
// Ctrl is no shortcut and types nothing either.
bool IsCtrlKeypadDigit(const QKeyEvent& key) {
  return (key.modifiers() & Qt::ControlModifier) && (key.modifiers() & Qt::KeypadModifier) &&
         key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9;
}

}  // namespace

TriangleWindow::TriangleWindow(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TriangleWindow>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  // Drawn at the first show and the first opening of the menu.
  ui_->SpeedButton1->setIcon(SvgIcon(":/triangle-compute.svg"));
  ui_->SpeedButton4->setIcon(SvgIcon(":/triangle-exit.svg"));
  ui_->MenuItem4->setIcon(SvgIcon(":/triangle-menu-compute.svg"));
  ui_->MenuItem6->setIcon(SvgIcon(":/triangle-menu-exit.svg"));
  ui_->MenuItem7->setIcon(SvgIcon(":/triangle-menu-area.svg"));
  ui_->MenuItem14->setIcon(SvgIcon(":/triangle-menu-about.svg"));
  // Enter on the main keyboard and on the keypad is one key to the menu.
  ui_->MenuItem4->setShortcuts({ui_->MenuItem4->shortcut(), QKeySequence(Qt::Key_Return)});
  for (QLineEdit* edit : {ui_->Edit2, ui_->Edit3, ui_->Edit1, ui_->Edit4}) {
    edit->installEventFilter(this);
  }

  ConnectHandler(ui_->SpeedButton1, &QToolButton::clicked, this, &TriangleWindow::SpeedButton1Click);
  ConnectHandler(ui_->MenuItem4, &QAction::triggered, this, &TriangleWindow::SpeedButton1Click);
  ConnectHandler(ui_->SpeedButton4, &QToolButton::clicked, this, &TriangleWindow::SpeedButton4Click);
  ConnectHandler(ui_->MenuItem6, &QAction::triggered, this, &TriangleWindow::SpeedButton4Click);
  ConnectHandler(ui_->MenuItem8, &QAction::triggered, this, &TriangleWindow::MenuItem8Click);
  ConnectHandler(ui_->MenuItem9, &QAction::triggered, this, &TriangleWindow::MenuItem9Click);
  ConnectHandler(ui_->MenuItem14, &QAction::triggered, this, &TriangleWindow::MenuItem14Click);
  ConnectHandler(ui_->surface, &WindowSurface::mouseMoved, this, &TriangleWindow::FormMouseMove);
}

TriangleWindow::~TriangleWindow() = default;

void TriangleWindow::SpeedButton1Click() {
  TriangleForm form = ReadForm();
  Compute(form);
  WriteForm(form);
}

void TriangleWindow::SpeedButton4Click() { hide(); }

void TriangleWindow::MenuItem8Click() {
  ui_->Edit4->setEnabled(false);
  ui_->Edit1->setEnabled(true);
  ui_->Edit3->setEnabled(true);
}

void TriangleWindow::MenuItem9Click() {
  ui_->Edit4->setEnabled(true);
  ui_->Edit1->setEnabled(false);
  ui_->Edit3->setEnabled(false);
}

void TriangleWindow::MenuItem14Click() { emit aboutRequested(); }

void TriangleWindow::FormMouseMove() {
  TriangleForm form = ReadForm();
  ZeroIdleFields(form);
  WriteForm(form);
}

// The menu's keys come before the edit fields: a field would otherwise claim
// a printable key such as Q for itself before any shortcut is looked at. A
// key that no menu entry takes still reaches the field.
bool TriangleWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (IsCtrlKeypadDigit(key)) {
      // Accepting the override keeps the shortcuts out; the press is dropped.
      event->accept();
      return true;
    }
    if (type == QEvent::ShortcutOverride) {
      event->ignore();
      return true;
    }
    if (TriggerShortcut(key)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TriangleWindow::keyPressEvent(QKeyEvent* event) {
  if (!TriggerShortcut(*event)) QMainWindow::keyPressEvent(event);
}

// A press that arrives here has passed Qt's shortcuts unmatched. Under a
// Cyrillic layout that is the Q key typing "й": the menu still reads it as
// Q, as it reads it under a Latin layout.
bool TriangleWindow::TriggerShortcut(const QKeyEvent& event) {
  QAction* action = ActionWithShortcut(*this, ShortcutKey(event));
  if (!action) return false;
  action->trigger();
  return true;
}

TriangleForm TriangleWindow::ReadForm() const {
  TriangleForm form;
  form.Edit2 = ui_->Edit2->text().toStdString();
  form.Edit3 = ui_->Edit3->text().toStdString();
  form.Edit1 = ui_->Edit1->text().toStdString();
  form.Edit4 = ui_->Edit4->text().toStdString();
  form.edit4Enabled = ui_->Edit4->isEnabled();
  form.Label7 = ui_->Label7->text().toStdString();
  form.Label8 = ui_->Label8->text().toStdString();
  return form;
}

void TriangleWindow::WriteForm(const TriangleForm& form) {
  SetText(ui_->Edit2, form.Edit2);
  SetText(ui_->Edit3, form.Edit3);
  SetText(ui_->Edit1, form.Edit1);
  SetText(ui_->Edit4, form.Edit4);
  SetCaption(ui_->Label7, form.Label7);
  SetCaption(ui_->Label8, form.Label8);
}

}  // namespace ombrix
