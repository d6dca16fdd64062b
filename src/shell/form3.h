#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class Form3;
}

// A window of the set with no role: created with the others, never shown.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);
  ~TForm3() override;

 private:
  std::unique_ptr<Ui::Form3> ui_;
};
