#include "shell/form2.h"

#include <QToolButton>

#include "shell/aboutwindow.h"
#include "shell/deferredicon.h"
#include "shell/handler.h"
#include "shell/optimalfill.h"
#include "shell/workarea.h"
#include "ui_form2.h"

namespace {
constexpr QPoint kStoredPosition{443, 306};
}

TForm2::TForm2(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Form2>()) {
  ui_->setupUi(this);
  ombrix::MakeFixedDialogFrame(*this);
  move(kStoredPosition);
  // Kept wherever it fits; on a small screen moved just enough to fit.
  ombrix::FitOnScreenWhenShown(*this);
  ui_->SpeedButton1->setIcon(ombrix::SvgIcon(":/about-return.svg"));  // drawn at the first show
  ombrix::ApplyOptimalFillWhenShown(*ui_->Label1);
  ombrix::ApplyOptimalFillWhenShown(*ui_->Label2);
  ombrix::ConnectHandler(ui_->SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);
}

TForm2::~TForm2() = default;

void TForm2::SpeedButton1Click() { close(); }
