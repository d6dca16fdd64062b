#include "windows/suite/suiteabout.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "errors/handler.h"
#include "ui_suiteabout.h"
#include "widgets/clickthrough.h"
#include "widgets/dialogframe.h"
#include "widgets/screenplacement.h"
#include "widgets/textfit.h"

namespace ombrix {

namespace {
constexpr QPoint kStoredPosition{626, 384};
const QColor kGray(128, 128, 128);
const QColor kBlue(0, 0, 255);
}  // namespace

SuiteAbout::SuiteAbout(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::SuiteAbout>()) {
  ui_->setupUi(this);
  passClicksToInputControls(*this);
  makeFixedDialogFrame(*this);
  move(kStoredPosition);
  // Kept wherever it fits; on a small screen moved just enough to fit.
  fitOnScreenWhenShown(*this);

  // The site's typeface is rarely installed; a serif face keeps its look.
  QFont siteFont = ui_->site->font();
  siteFont.setFamilies({"Californian FB", "Liberation Serif", "DejaVu Serif"});
  ui_->site->setFont(siteFont);
  applyOptimalFillWhenShown(*ui_->siteCaption);
  applyOptimalFillWhenShown(*ui_->site);
  setSiteLook(kGray, false);

  // Qt tells a window nothing when the pointer comes back from a child onto
  // its surface, so the window follows the pointer itself and asks every
  // control for its enter events.
  setMouseTracking(true);
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);

  connectHandler(this, &SuiteAbout::sitePointerEntered, this, &SuiteAbout::onSitePointerEntered);
  connectHandler(this, &SuiteAbout::surfacePointerEntered, this, &SuiteAbout::onSurfacePointerEntered);
}

SuiteAbout::~SuiteAbout() = default;

void SuiteAbout::onSitePointerEntered() { setSiteLook(kBlue, true); }

void SuiteAbout::onSurfacePointerEntered() { setSiteLook(kGray, false); }

void SuiteAbout::setSiteLook(const QColor& color, bool underline) {
  QPalette palette = ui_->site->palette();
  palette.setColor(QPalette::WindowText, color);
  ui_->site->setPalette(palette);
  // Each look is a whole font style: underline alone, or plain.
  QFont font = ui_->site->font();
  font.setBold(false);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(underline);
  ui_->site->setFont(font);
}

bool SuiteAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    pointerOnSurface_ = false;
    if (watched == ui_->site) emit sitePointerEntered();
  }
  return QWidget::eventFilter(watched, event);
}

void SuiteAbout::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  pointerAt(event->position().toPoint());
}

void SuiteAbout::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  pointerAt(event->position().toPoint());
}

void SuiteAbout::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  pointerOnSurface_ = false;
}

void SuiteAbout::pointerAt(QPoint pos) {
  if (childAt(pos) || pointerOnSurface_) return;
  pointerOnSurface_ = true;
  emit surfacePointerEntered();
}

}  // namespace ombrix
