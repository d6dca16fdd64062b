#include "windows/trig/trigwindow.h"

#include <optional>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>

#include "errors/handler.h"
#include "models/trigmodel.h"
#include "ui_trigwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/textfit.h"

namespace ombrix {

TrigWindow::TrigWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TrigWindow>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  lineFont_ = ui_->Label1->font();

  // Only the body opens the menu; the strip of the drop-down button has no
  // action here.
  ConnectHandler(ui_->BGRAButton2, &GradientButton::clicked, this, &TrigWindow::tfClick);
  ConnectHandler(ui_->sinus, &QAction::triggered, this, &TrigWindow::sinusClick);
  ConnectHandler(ui_->cosinus, &QAction::triggered, this, &TrigWindow::cosinusClick);
  ConnectHandler(ui_->tangens, &QAction::triggered, this, &TrigWindow::tangensClick);
  ConnectHandler(ui_->cotangens, &QAction::triggered, this, &TrigWindow::cotangensClick);
  ConnectHandler(ui_->asd, &GradientButton::clicked, this, &TrigWindow::asdClick);
  // Editing is done on Enter; a lost focus is caught by the event filter.
  // QLineEdit::editingFinished would also fire when a pop-up menu or another
  // window takes the focus, and once more for the report of a failed Enter.
  ConnectHandler(ui_->Edit1, &QLineEdit::returnPressed, this, &TrigWindow::asdClick);
  // After Enter the whole text is selected, so typing replaces it.
  connect(ui_->Edit1, &QLineEdit::returnPressed, ui_->Edit1, &QLineEdit::selectAll);
  ui_->Edit1->installEventFilter(this);
}

TrigWindow::~TrigWindow() = default;

void TrigWindow::tfClick() { ui_->PopupMenu1->popup(QCursor::pos()); }

void TrigWindow::sinusClick() { ui_->tf->setText(QStringLiteral("sin")); }

void TrigWindow::cosinusClick() { ui_->tf->setText(QStringLiteral("cos")); }

void TrigWindow::tangensClick() { ui_->tf->setText(QStringLiteral("tg")); }

void TrigWindow::cotangensClick() { ui_->tf->setText(QStringLiteral("ctg")); }

void TrigWindow::asdClick() {
  const std::optional<std::string> line =
      TrigLine(ui_->tf->text().toStdString(), ui_->Edit1->text().toStdString());
  if (!line) return;
  ui_->Label1->setText(QString::fromStdString(*line));
  // The line sizes itself to its text; a line longer than the window shrinks.
  ShrinkToFit(*ui_->Label1, lineFont_, LabelWidth::FollowsText);
  ui_->Label1->adjustSize();
}

bool TrigWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->Edit1) {
    if (event->type() == QEvent::FocusIn) {
      // A click places the caret where it lands; every other way in selects
      // the whole text.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        ui_->Edit1->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
      // Editing is done when the focus goes to another control of this
      // window while it is active, not when a menu or another window takes
      // it. The new focus widget is already set when the old one hears of it.
      const QWidget* next = QApplication::focusWidget();
      if (next && next != ui_->Edit1 && next->window() == this && isActiveWindow())
        RunHandler([this] { asdClick(); }, this);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ombrix
