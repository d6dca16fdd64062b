#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class TriangleAbout;
}

namespace ombrix {

// The About window of the triangle tool; its return button closes it, which
// only hides it.
class TriangleAbout : public QWidget {
  Q_OBJECT

 public:
  explicit TriangleAbout(QWidget* parent = nullptr);
  ~TriangleAbout() override;

  void onReturn();

 private:
  std::unique_ptr<Ui::TriangleAbout> ui_;
};

}  // namespace ombrix
