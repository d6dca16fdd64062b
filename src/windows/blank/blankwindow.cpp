/*
 * Builds a window from its generated form alone.
 */
#include "windows/blank/blankwindow.h"

#include "ui_blankwindow.h"
#include "widgets/clickthrough.h"

namespace ombrix {

BlankWindow::BlankWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::BlankWindow>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
}

// Defaulted here, where Ui::BlankWindow is complete, as unique_ptr needs to delete it.
BlankWindow::~BlankWindow() = default;

}  // namespace ombrix
