#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class Form2;
}

// The About window of the triangle tool; its return button closes it, which
// only hides it.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  void SpeedButton1Click();

 private:
  std::unique_ptr<Ui::Form2> ui_;
};
