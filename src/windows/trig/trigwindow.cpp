#include "windows/trig/trigwindow.h"

#include <optional>
#include <string>
#include <utility>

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
  passClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  lineFont_ = ui_->resultLine->font();

  // Only the body opens the menu; the strip of the drop-down button has no
  // action here.
  connectHandler(ui_->functionButton, &GradientButton::clicked, this, &TrigWindow::onFunctionButtonClicked);
  // The name written is the one the model knows, not the entry's caption.
  const std::pair<QAction*, QString> functions[] = {
      {ui_->sineEntry, QStringLiteral("sin")},
      {ui_->cosineEntry, QStringLiteral("cos")},
      {ui_->tangentEntry, QStringLiteral("tg")},
      {ui_->cotangentEntry, QStringLiteral("ctg")},
  };
  for (const auto& [entry, name] : functions) {
    connect(entry, &QAction::triggered, this,
            [this, name = name] { runHandler([&] { onFunctionChosen(name); }, this); });
  }
  connectHandler(ui_->okButton, &GradientButton::clicked, this, &TrigWindow::onCompute);
  // Editing is done on Enter; a lost focus is caught by the event filter.
  // QLineEdit::editingFinished would also fire when a pop-up menu or another
  // window takes the focus, and once more for the report of a failed Enter.
  connectHandler(ui_->angle, &QLineEdit::returnPressed, this, &TrigWindow::onCompute);
  // After Enter the whole text is selected, so typing replaces it.
  connect(ui_->angle, &QLineEdit::returnPressed, ui_->angle, &QLineEdit::selectAll);
  ui_->angle->installEventFilter(this);
}

TrigWindow::~TrigWindow() = default;

void TrigWindow::onFunctionButtonClicked() { ui_->functionMenu->popup(QCursor::pos()); }

void TrigWindow::onFunctionChosen(const QString& name) { ui_->functionName->setText(name); }

void TrigWindow::onCompute() {
  const std::optional<std::string> line =
      trigLine(ui_->functionName->text().toStdString(), ui_->angle->text().toStdString());
  if (!line) return;
  ui_->resultLine->setText(QString::fromStdString(*line));
  // The line sizes itself to its text; a line longer than the window shrinks.
  shrinkToFit(*ui_->resultLine, lineFont_, LabelWidth::FollowsText);
  ui_->resultLine->adjustSize();
}

bool TrigWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->angle) {
    if (event->type() == QEvent::FocusIn) {
      // A click places the caret where it lands; every other way in selects
      // the whole text.
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) ui_->angle->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
      // Editing is done when the focus goes to another control of this
      // window while it is active, not when a menu or another window takes
      // it. The new focus widget is already set when the old one hears of it.
      const QWidget* next = QApplication::focusWidget();
      if (next && next != ui_->angle && next->window() == this && isActiveWindow())
        runHandler([this] { onCompute(); }, this);
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ombrix
