#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class BlankWindow;
}

namespace ombrix {

// A window of the set with no role: created with the others, never shown.
class BlankWindow : public QWidget {
  Q_OBJECT

 public:
  explicit BlankWindow(QWidget* parent = nullptr);
  ~BlankWindow() override;

 private:
  std::unique_ptr<Ui::BlankWindow> ui_;
};

}  // namespace ombrix
