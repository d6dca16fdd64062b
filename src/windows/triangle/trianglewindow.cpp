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

void updateText(QLineEdit* edit, const std::string& text) {
  // Rewriting an unchanged text would move the caret of the field being typed in.
  if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
}

// The results size themselves to their text.
void setCaption(QLabel* label, const std::string& text) {
  label->setText(QString::fromStdString(text));
  label->adjustSize();
}

// Ctrl+1 and Ctrl+2 are the main keyboard's digits; with a keypad digit
// Ctrl is no shortcut and types nothing either.
bool isCtrlKeypadDigit(const QKeyEvent& key) {
  return (key.modifiers() & Qt::ControlModifier) && (key.modifiers() & Qt::KeypadModifier) && key.key() >= Qt::Key_0 &&
         key.key() <= Qt::Key_9;
}

}  // namespace

TriangleWindow::TriangleWindow(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TriangleWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  makeRoomForMenuBar(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  // Drawn at the first show and the first opening of the menu.
  ui_->computeButton->setIcon(svgIcon(":/triangle-compute.svg"));
  ui_->exitButton->setIcon(svgIcon(":/triangle-exit.svg"));
  ui_->computeEntry->setIcon(svgIcon(":/triangle-menu-compute.svg"));
  ui_->exitEntry->setIcon(svgIcon(":/triangle-menu-exit.svg"));
  ui_->areaFormulaMenu->setIcon(svgIcon(":/triangle-menu-area.svg"));
  ui_->aboutEntry->setIcon(svgIcon(":/triangle-menu-about.svg"));
  // Enter on the main keyboard and on the keypad is one key to the menu.
  ui_->computeEntry->setShortcuts({ui_->computeEntry->shortcut(), QKeySequence(Qt::Key_Return)});
  for (QLineEdit* edit : {ui_->sideA, ui_->sideB, ui_->sideC, ui_->height}) {
    edit->installEventFilter(this);
  }

  connectHandler(ui_->computeButton, &QToolButton::clicked, this, &TriangleWindow::onCompute);
  connectHandler(ui_->computeEntry, &QAction::triggered, this, &TriangleWindow::onCompute);
  connectHandler(ui_->exitButton, &QToolButton::clicked, this, &TriangleWindow::onExit);
  connectHandler(ui_->exitEntry, &QAction::triggered, this, &TriangleWindow::onExit);
  connectHandler(ui_->heronEntry, &QAction::triggered, this, &TriangleWindow::onHeronChosen);
  connectHandler(ui_->baseHeightEntry, &QAction::triggered, this, &TriangleWindow::onBaseHeightChosen);
  connectHandler(ui_->aboutEntry, &QAction::triggered, this, &TriangleWindow::onAboutChosen);
  connectHandler(ui_->surface, &WindowSurface::mouseMoved, this, &TriangleWindow::onPointerOverSurface);
}

TriangleWindow::~TriangleWindow() = default;

void TriangleWindow::onCompute() {
  TriangleForm form = readForm();
  compute(form);
  writeForm(form);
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
  TriangleForm form = readForm();
  zeroIdleFields(form);
  writeForm(form);
}

// The menu's keys come before the edit fields: a field would otherwise claim
// a printable key such as Q for itself before any shortcut is looked at. A
// key that no menu entry takes still reaches the field.
bool TriangleWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (isCtrlKeypadDigit(key)) {
      // Accepting the override keeps the shortcuts out; the press is dropped.
      event->accept();
      return true;
    }
    if (type == QEvent::ShortcutOverride) {
      event->ignore();
      return true;
    }
    if (triggerShortcut(key)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TriangleWindow::keyPressEvent(QKeyEvent* event) {
  if (!triggerShortcut(*event)) QMainWindow::keyPressEvent(event);
}

// A press that arrives here has passed Qt's shortcuts unmatched. Under a
// Cyrillic layout that is the Q key typing "й": the menu still reads it as
// Q, as it reads it under a Latin layout.
bool TriangleWindow::triggerShortcut(const QKeyEvent& event) {
  QAction* action = actionWithShortcut(*this, shortcutKey(event));
  if (!action) return false;
  action->trigger();
  return true;
}

TriangleForm TriangleWindow::readForm() const {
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

void TriangleWindow::writeForm(const TriangleForm& form) {
  updateText(ui_->sideA, form.sideA);
  updateText(ui_->sideB, form.sideB);
  updateText(ui_->sideC, form.sideC);
  updateText(ui_->height, form.height);
  setCaption(ui_->perimeter, form.perimeter);
  setCaption(ui_->area, form.area);
}

}  // namespace ombrix
