#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class TrigWindow;
}

namespace ombrix {

// The trigonometric window: the function chosen from the function menu (its
// name shown beside the button that opens it) of the angle typed in degrees,
// written as one result line on "OK" or when the angle's editing is done.
class TrigWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TrigWindow(QWidget* parent = nullptr);
  ~TrigWindow() override;

  void onFunctionButtonClicked();
  void onFunctionChosen(const QString& name);
  void onCompute();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TrigWindow> ui_;
  QFont lineFont_;
};

}  // namespace ombrix
