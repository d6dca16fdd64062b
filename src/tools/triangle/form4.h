#pragma once

#include <memory>
#include <QMainWindow>

#include "tools/triangle/trianglemodel.h"

namespace Ui {
class Form4;
}

// The triangle window: perimeter and area from the sides (Heron) or from side
// a and its height (a*h), the mode chosen in the window's menu.
class TForm4 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);
  ~TForm4() override;

  void SpeedButton1Click();
  void SpeedButton4Click();
  void MenuItem8Click();
  void MenuItem9Click();
  void MenuItem14Click();
  void FormMouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool TriggerShortcut(const QKeyEvent& event);
  ombrix::TriangleForm ReadForm() const;
  void WriteForm(const ombrix::TriangleForm& form);

  std::unique_ptr<Ui::Form4> ui_;
};
