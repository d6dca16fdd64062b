#include "shell/form8.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "shell/aboutwindow.h"
#include "shell/handler.h"
#include "shell/optimalfill.h"
#include "shell/workarea.h"
#include "ui_form8.h"

namespace {
constexpr QPoint kStoredPosition{626, 384};
const QColor kGray(128, 128, 128);
const QColor kBlue(0, 0, 255);
}  // namespace

TForm8::TForm8(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Form8>()) {
  ui_->setupUi(this);
  ombrix::MakeFixedDialogFrame(*this);
  move(kStoredPosition);
  // Kept wherever it fits; on a small screen moved just enough to fit.
  ombrix::FitOnScreenWhenShown(*this);

  // The site's typeface is rarely installed; a serif face keeps its look.
  QFont siteFont = ui_->Label2->font();
  siteFont.setFamilies({"Californian FB", "Liberation Serif", "DejaVu Serif"});
  ui_->Label2->setFont(siteFont);
  ombrix::ApplyOptimalFillWhenShown(*ui_->Label4);
  ombrix::ApplyOptimalFillWhenShown(*ui_->Label2);
  SetLabel2Look(kGray, false);

  // Qt tells a window nothing when the pointer comes back from a child onto
  // its surface, so the window follows the pointer itself and asks every
  // control for its enter events.
  setMouseTracking(true);
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);

  ombrix::ConnectHandler(this, &TForm8::label2MouseEntered, this, &TForm8::Label2MouseEnter);
  ombrix::ConnectHandler(this, &TForm8::surfaceMouseEntered, this, &TForm8::FormMouseEnter);
}

TForm8::~TForm8() = default;

void TForm8::Label2MouseEnter() { SetLabel2Look(kBlue, true); }

void TForm8::FormMouseEnter() { SetLabel2Look(kGray, false); }

void TForm8::SetLabel2Look(const QColor& color, bool underline) {
  QPalette palette = ui_->Label2->palette();
  palette.setColor(QPalette::WindowText, color);
  ui_->Label2->setPalette(palette);
  // Each look is a whole font style: underline alone, or plain.
  QFont font = ui_->Label2->font();
  font.setBold(false);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(underline);
  ui_->Label2->setFont(font);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    pointerOnSurface_ = false;
    if (watched == ui_->Label2) emit label2MouseEntered();
  }
  return QWidget::eventFilter(watched, event);
}

void TForm8::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  PointerAt(event->position().toPoint());
}

void TForm8::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  PointerAt(event->position().toPoint());
}

void TForm8::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  pointerOnSurface_ = false;
}

void TForm8::PointerAt(QPoint pos) {
  if (childAt(pos) || pointerOnSurface_) return;
  pointerOnSurface_ = true;
  emit surfaceMouseEntered();
}
