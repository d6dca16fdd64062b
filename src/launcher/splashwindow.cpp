#include "launcher/splashwindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

#include "errors/handler.h"
#include "ui_splashwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/screenplacement.h"

namespace ombrix {

namespace {

constexpr QPoint kStoredPosition{496, 269};
constexpr int kTickMs = 100;

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SplashWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  move(kStoredPosition);
  ui_->background->setEndColor(palette().color(QPalette::ToolTipBase));

  ticks_ = new QTimer(this);
  ticks_->setObjectName("ticks");
  ticks_->setInterval(kTickMs);

  connectHandler(this, &SplashWindow::shown, this, &SplashWindow::onShown);
  connectHandler(ticks_, &QTimer::timeout, this, &SplashWindow::onTick);

  ticks_->start();  // its ticks wait for the event loop
  runHandler([this] { onShown(); }, this);
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::onShown() {
  // Setting a flag re-creates a visible window, so only the first run sets it.
  if (!windowFlags().testFlag(Qt::FramelessWindowHint)) setWindowFlag(Qt::FramelessWindowHint);

  fitOnScreen(*this);
}

void SplashWindow::onTick() {
  ui_->progressBar->setValue(ui_->progressBar->value() + 1);
  if (ui_->progressBar->value() != ui_->progressBar->maximum()) {
    emit ticked();
    return;
  }
  ticks_->stop();
  emit ticksDone();
}

void SplashWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit shown();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
  emit closing();
  event->accept();
  // Only the main window ends the run, visible or not.
  QCoreApplication::quit();
}

}  // namespace ombrix
