#pragma once

#include <QWidget>

namespace Ui {
class Form7;
}

// The trigonometric window: the function chosen from PopupMenu1 (the caption
// of tf) of the angle typed into Edit1 in degrees, written as one line into
// Label1 on "OK" or when Edit1's editing is done.
class TForm7 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm7(QWidget* parent = nullptr);
  ~TForm7() override;

  void tfClick();
  void sinusClick();
  void cosinusClick();
  void tangensClick();
  void cotangensClick();
  void asdClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Ui::Form7* ui_;
  QFont lineFont_;
};
