#include "tools/power/form6.h"

#include <QShowEvent>

#include "shell/handler.h"
#include "shell/optimalfill.h"
#include "shell/windowset.h"
#include "tools/power/powermodel.h"
#include "ui_form6.h"

TForm6::TForm6(QWidget* parent) : QWidget(parent), ui_(new Ui::Form6) {
  ui_->setupUi(this);
  setWindowFlag(Qt::FramelessWindowHint);
  ombrix::ConnectHandler(ui_->n, &QLineEdit::textChanged, this, &TForm6::nChange);
}

TForm6::~TForm6() { delete ui_; }

void TForm6::nChange() {
  // One write per run, so V never shows a half-done or stale result.
  ui_->V->setText(QString::fromStdString(
      ombrix::PowerText(ui_->a->text().toStdString(), ui_->n->text().toStdString())));
  ombrix::ApplyOptimalFill(*ui_->V);
}

void TForm6::FormShow() { ombrix::PlaceInCorner(*this); }

void TForm6::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system (a restore), not from
  // the window going from hidden to shown.
  if (!event->spontaneous()) ombrix::RunHandler([this] { FormShow(); }, this);
}
