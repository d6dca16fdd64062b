#pragma once

#include <QWidget>

namespace Ui {
class Form6;
}

// The power window: a raised to the power n, recomputed on every change of
// n and shown in V; it never reports an error. It moves itself to the
// screen's bottom-right corner whenever it is shown.
class TForm6 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm6(QWidget* parent = nullptr);
  ~TForm6() override;

  void nChange();
  void FormShow();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Ui::Form6* ui_;
};
