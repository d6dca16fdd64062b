#include "windows/quadratic/quadraticwindow.h"

#include <QCursor>
#include <QMenu>
#include <QScopeGuard>

#include "errors/handler.h"
#include "ui_quadraticwindow.h"
#include "widgets/clickthrough.h"

namespace ombrix {

namespace {

// The sign menus open where the pointer is, not under their button.
void PopUpAtPointer(QMenu* menu) { menu->popup(QCursor::pos()); }

// A sign button's caption is its sign; a screen reader hears the button's
// hint ("знак а") and then the sign.
void SetSign(QAbstractButton* button, const QString& sign) {
  button->setText(sign);
  button->setAccessibleName((button->statusTip() + u' ' + sign).trimmed());
}

void Write(QLabel* control, const QuadraticResult& result) {
  control->setText(QString::fromStdString(result.text));
  control->setVisible(result.visible);
}

}  // namespace

QuadraticWindow::QuadraticWindow(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::QuadraticWindow>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  setWindowFlag(Qt::FramelessWindowHint);
  for (QAbstractButton* sign : {ui_->z0, ui_->Z1, ui_->z2}) SetSign(sign, sign->text());

  ConnectHandler(ui_->z0, &QAbstractButton::clicked, this, &QuadraticWindow::z0Click);
  ConnectHandler(ui_->Z1, &QAbstractButton::clicked, this, &QuadraticWindow::Z1Click);
  ConnectHandler(ui_->z2, &QAbstractButton::clicked, this, &QuadraticWindow::z2Click);
  ConnectHandler(ui_->plus0, &QAction::triggered, this, &QuadraticWindow::plus0Click);
  ConnectHandler(ui_->minus0, &QAction::triggered, this, &QuadraticWindow::minus0Click);
  ConnectHandler(ui_->plus1, &QAction::triggered, this, &QuadraticWindow::plus1Click);
  ConnectHandler(ui_->minus1, &QAction::triggered, this, &QuadraticWindow::minus1Click);
  ConnectHandler(ui_->plus2, &QAction::triggered, this, &QuadraticWindow::plus2Click);
  ConnectHandler(ui_->minus2, &QAction::triggered, this, &QuadraticWindow::minus2Click);
  ConnectHandler(ui_->BGRAButton1, &QAbstractButton::clicked, this, &QuadraticWindow::BGRAButton1Click);

  RunHandler([this] { FormCreate(); }, this);
}

QuadraticWindow::~QuadraticWindow() = default;

void QuadraticWindow::FormCreate() {
  ui_->x1->hide();
  ui_->x2->hide();
  ui_->d->hide();
  ui_->x1v->hide();
  ui_->x2v->hide();
  ui_->dv->hide();
}

void QuadraticWindow::z0Click() { PopUpAtPointer(ui_->PopupMenu0); }
void QuadraticWindow::Z1Click() { PopUpAtPointer(ui_->PopupMenu1); }
void QuadraticWindow::z2Click() { PopUpAtPointer(ui_->PopupMenu2); }

void QuadraticWindow::plus0Click() { SetSign(ui_->z0, QStringLiteral("+")); }
void QuadraticWindow::minus0Click() { SetSign(ui_->z0, QStringLiteral("-")); }
void QuadraticWindow::plus1Click() { SetSign(ui_->Z1, QStringLiteral("+")); }
void QuadraticWindow::minus1Click() { SetSign(ui_->Z1, QStringLiteral("-")); }
void QuadraticWindow::plus2Click() { SetSign(ui_->z2, QStringLiteral("+")); }
void QuadraticWindow::minus2Click() { SetSign(ui_->z2, QStringLiteral("-")); }

void QuadraticWindow::BGRAButton1Click() {
  QuadraticForm form = ReadForm();
  // A failing step ends the solve, but what the steps before it did stays on
  // screen, so the results are written back on the way out as well.
  const auto write = qScopeGuard([&] { WriteResults(form); });
  Solve(form);
}

QuadraticForm QuadraticWindow::ReadForm() const {
  const auto result = [](const QLabel* control) {
    return QuadraticResult{control->text().toStdString(), !control->isHidden()};
  };
  QuadraticForm form;
  form.z0 = ui_->z0->text().toStdString();
  form.Z1 = ui_->Z1->text().toStdString();
  form.z2 = ui_->z2->text().toStdString();
  form.k1 = ui_->k1->text().toStdString();
  form.k2 = ui_->k2->text().toStdString();
  form.k3 = ui_->k3->text().toStdString();
  form.x1 = result(ui_->x1);
  form.x2 = result(ui_->x2);
  form.d = result(ui_->d);
  form.x1v = result(ui_->x1v);
  form.x2v = result(ui_->x2v);
  form.dv = result(ui_->dv);
  return form;
}

void QuadraticWindow::WriteResults(const QuadraticForm& form) {
  Write(ui_->x1, form.x1);
  Write(ui_->x2, form.x2);
  Write(ui_->d, form.d);
  Write(ui_->x1v, form.x1v);
  Write(ui_->x2v, form.x2v);
  Write(ui_->dv, form.dv);
}

}  // namespace ombrix
