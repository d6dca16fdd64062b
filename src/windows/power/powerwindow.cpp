#include "windows/power/powerwindow.h"

#include <QShowEvent>

#include "errors/handler.h"
#include "models/powermodel.h"
#include "ui_powerwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/screenplacement.h"
#include "widgets/textfit.h"

namespace ombrix {

PowerWindow::PowerWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::PowerWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  connectHandler(ui_->exponent, &QLineEdit::textChanged, this, &PowerWindow::onExponentChanged);
}

PowerWindow::~PowerWindow() = default;

void PowerWindow::onExponentChanged() {
  // One write per run, so the power never shows a half-done or stale result.
  ui_->power->setText(
      QString::fromStdString(powerText(ui_->base->text().toStdString(), ui_->exponent->text().toStdString())));
  applyOptimalFill(*ui_->power);
}

void PowerWindow::onShown() { placeInCorner(*this); }

void PowerWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system (a restore), not from
  // the window going from hidden to shown.
  if (!event->spontaneous()) runHandler([this] { onShown(); }, this);
}

}  // namespace ombrix
