#include "windows/triangle/triangleabout.h"

#include <QToolButton>

#include "errors/handler.h"
#include "ui_triangleabout.h"
#include "widgets/clickthrough.h"
#include "widgets/deferredicon.h"
#include "widgets/dialogframe.h"
#include "widgets/screenplacement.h"
#include "widgets/textfit.h"

namespace ombrix {

namespace {
constexpr QPoint kStoredPosition{443, 306};
}

TriangleAbout::TriangleAbout(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TriangleAbout>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  makeFixedDialogFrame(*this);
  move(kStoredPosition);
  // Kept wherever it fits; on a small screen moved just enough to fit.
  fitOnScreenWhenShown(*this);
  ui_->returnButton->setIcon(svgIcon(":/about-return.svg"));  // drawn at the first show
  applyOptimalFillWhenShown(*ui_->notice);
  applyOptimalFillWhenShown(*ui_->author);
  connectHandler(ui_->returnButton, &QToolButton::clicked, this, &TriangleAbout::onReturn);
}

TriangleAbout::~TriangleAbout() = default;

void TriangleAbout::onReturn() { close(); }

}  // namespace ombrix
