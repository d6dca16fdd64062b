#include "windows/triangle/trianglewindow.h"

#include <QKeyEvent>

#include "errors/handler.h"
#include "ui_trianglewindow.h"
#include "widgets/clickthrough.h"
#include "widgets/deferredicon.h"
#include "widgets/menubarroom.h"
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
  return (key.modifiers() & Qt::ControlModifier) && (key.modifiers() & Qt::KeypadModifier) && key.key() >= Qt::Key_0 &&
         key.key() <= Qt::Key_9;
}

}  // namespace

TriangleWindow::TriangleWindow(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TriangleWindow>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  MakeRoomForMenuBar(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  // Drawn at the first show and the first opening of the menu.
  ui_->computeButton->setIcon(SvgIcon(":/triangle-compute.svg"));
  ui_->exitButton->setIcon(SvgIcon(":/triangle-exit.svg"));
  ui_->computeEntry->setIcon(SvgIcon(":/triangle-menu-compute.svg"));
  ui_->exitEntry->setIcon(SvgIcon(":/triangle-menu-exit.svg"));
  ui_->areaFormulaMenu->setIcon(SvgIcon(":/triangle-menu-area.svg"));
  ui_->aboutEntry->setIcon(SvgIcon(":/triangle-menu-about.svg"));
  // Enter on the main keyboard and on the keypad is one key to the menu.
  ui_->computeEntry->setShortcuts({ui_->computeEntry->shortcut(), QKeySequence(Qt::Key_Return)});
  for (QLineEdit* edit : {ui_->sideA, ui_->sideB, ui_->sideC, ui_->height}) {
    edit->installEventFilter(this);
  }

  ConnectHandler(ui_->computeButton, &QToolButton::clicked, this, &TriangleWindow::onCompute);
  ConnectHandler(ui_->computeEntry, &QAction::triggered, this, &TriangleWindow::onCompute);
  ConnectHandler(ui_->exitButton, &QToolButton::clicked, this, &TriangleWindow::onExit);
  ConnectHandler(ui_->exitEntry, &QAction::triggered, this, &TriangleWindow::onExit);
  ConnectHandler(ui_->heronEntry, &QAction::triggered, this, &TriangleWindow::onHeronChosen);
  ConnectHandler(ui_->baseHeightEntry, &QAction::triggered, this, &TriangleWindow::onBaseHeightChosen);
  ConnectHandler(ui_->aboutEntry, &QAction::triggered, this, &TriangleWindow::onAboutChosen);
  ConnectHandler(ui_->surface, &WindowSurface::mouseMoved, this, &TriangleWindow::onPointerOverSurface);
}

TriangleWindow::~TriangleWindow() = default;

void TriangleWindow::onCompute() {
  TriangleForm form = ReadForm();
  Compute(form);
  WriteForm(form);
}

void TriangleWindow::onExit() { hide(); }

void TriangleWindow::onHeronChosen() {
  ui_->height->setEnabled(false);
  ui_->sideC->setEnabled(true);
  ui_->sideB->setEnabled(true);
}

void TriangleWindow::onBaseHeightChosen() {
  ui_->height->setEnabled(true);
  ui_->sideC->setEnabled(false);
  ui_->sideB->setEnabled(false);
}

void TriangleWindow::onAboutChosen() { emit aboutRequested(); }

void TriangleWindow::onPointerOverSurface() {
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
  form.sideA = ui_->sideA->text().toStdString();
  form.sideB = ui_->sideB->text().toStdString();
  form.sideC = ui_->sideC->text().toStdString();
  form.height = ui_->height->text().toStdString();
  form.heightEnabled = ui_->height->isEnabled();
  form.perimeter = ui_->perimeter->text().toStdString();
  form.area = ui_->area->text().toStdString();
  return form;
}

void TriangleWindow::WriteForm(const TriangleForm& form) {
  SetText(ui_->sideA, form.sideA);
  SetText(ui_->sideB, form.sideB);
  SetText(ui_->sideC, form.sideC);
  SetText(ui_->height, form.height);
  SetCaption(ui_->perimeter, form.perimeter);
  SetCaption(ui_->area, form.area);
}

}  // namespace ombrix
