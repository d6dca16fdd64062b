#include "tools/trig/form7.h"

#include <optional>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QFocusEvent>

#include "shell/handler.h"
#include "shell/optimalfill.h"
#include "tools/trig/trigmodel.h"
#include "ui_form7.h"

TForm7::TForm7(QWidget* parent) : QWidget(parent), ui_(new Ui::Form7) {
  ui_->setupUi(this);
  setWindowFlag(Qt::FramelessWindowHint);
  lineFont_ = ui_->Label1->font();

  using ombrix::ConnectHandler;
  // Only the body opens the menu; the strip of the drop-down button has no
  // action here.
  ConnectHandler(ui_->BGRAButton2, &ombrix::GradientButton::clicked, this, &TForm7::tfClick);
  ConnectHandler(ui_->sinus, &QAction::triggered, this, &TForm7::sinusClick);
  ConnectHandler(ui_->cosinus, &QAction::triggered, this, &TForm7::cosinusClick);
  ConnectHandler(ui_->tangens, &QAction::triggered, this, &TForm7::tangensClick);
  ConnectHandler(ui_->cotangens, &QAction::triggered, this, &TForm7::cotangensClick);
  ConnectHandler(ui_->asd, &ombrix::GradientButton::clicked, this, &TForm7::asdClick);
  // Editing is done on Enter; a lost focus is caught by the event filter.
  // QLineEdit::editingFinished would also fire when a pop-up menu or another
  // window takes the focus, and once more for the report of a failed Enter.
  ConnectHandler(ui_->Edit1, &QLineEdit::returnPressed, this, &TForm7::asdClick);
  // After Enter the whole text is selected, so typing replaces it.
  connect(ui_->Edit1, &QLineEdit::returnPressed, ui_->Edit1, &QLineEdit::selectAll);
  ui_->Edit1->installEventFilter(this);
}

TForm7::~TForm7() { delete ui_; }

void TForm7::tfClick() { ui_->PopupMenu1->popup(QCursor::pos()); }

void TForm7::sinusClick() { ui_->tf->setText(QStringLiteral("sin")); }

void TForm7::cosinusClick() { ui_->tf->setText(QStringLiteral("cos")); }

void TForm7::tangensClick() { ui_->tf->setText(QStringLiteral("tg")); }

void TForm7::cotangensClick() { ui_->tf->setText(QStringLiteral("ctg")); }

void TForm7::asdClick() {
  const std::optional<std::string> line =
      ombrix::TrigLine(ui_->tf->text().toStdString(), ui_->Edit1->text().toStdString());
  if (!line) return;
  ui_->Label1->setText(QString::fromStdString(*line));
  // The line sizes itself to its text; a line longer than the window shrinks.
  ombrix::ShrinkToFit(*ui_->Label1, lineFont_, ombrix::LabelWidth::FollowsText);
  ui_->Label1->adjustSize();
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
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
        ombrix::RunHandler([this] { asdClick(); }, this);
    }
  }
  return QWidget::eventFilter(watched, event);
}
