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
  PassClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  ConnectHandler(ui_->n, &QLineEdit::textChanged, this, &PowerWindow::nChange);
}

PowerWindow::~PowerWindow() = default;

void PowerWindow::nChange() {
  // One write per run, so V never shows a half-done or stale result.
  ui_->V->setText(QString::fromStdString(
      PowerText(ui_->a->text().toStdString(), ui_->n->text().toStdString())));
  ApplyOptimalFill(*ui_->V);
}

void PowerWindow::FormShow() { PlaceInCorner(*this); }

void PowerWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system (a restore), not from
  // the window going from hidden to shown.
  if (!event->spontaneous()) RunHandler([this] { FormShow(); }, this);
}

}  // namespace ombrix
