#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class TrigWindow;
}

namespace ombrix {

// The trigonometric window: the function chosen from PopupMenu1 (the caption
// of tf) of the angle typed into Edit1 in degrees, written as one line into
// Label1 on "OK" or when Edit1's editing is done.
class TrigWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TrigWindow(QWidget* parent = nullptr);
  ~TrigWindow() override;

  void tfClick();
  void sinusClick();
  void cosinusClick();
  void tangensClick();
  void cotangensClick();
  void asdClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<Ui::TrigWindow> ui_;
  QFont lineFont_;
};

}  // namespace ombrix
