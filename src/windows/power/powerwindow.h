#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class PowerWindow;
}

namespace ombrix {

// The power window: the base raised to the exponent, recomputed on every
// change of the exponent; it never reports an error. It moves itself to the
// screen's bottom-right corner whenever it is shown.
class PowerWindow : public QWidget {
  Q_OBJECT

 public:
  explicit PowerWindow(QWidget* parent = nullptr);
  ~PowerWindow() override;

  void onExponentChanged();
  void onShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::PowerWindow> ui_;
};

}  // namespace ombrix
