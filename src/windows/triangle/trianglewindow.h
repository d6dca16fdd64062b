#pragma once

#include <memory>

#include <QMainWindow>

#include "models/trianglemodel.h"

namespace Ui {
class TriangleWindow;
}

namespace ombrix {

// The triangle window: perimeter and area from the sides (Heron) or from side
// a and its height (a*h), the mode chosen in the window's menu.
class TriangleWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TriangleWindow(QWidget* parent = nullptr);
  ~TriangleWindow() override;

  void onCompute();
  void onExit();
  void onHeronChosen();
  void onBaseHeightChosen();
  void onAboutChosen();
  void onPointerOverSurface();

 signals:
  // The About entry (F1): the triangle tool's About window is to show.
  void aboutRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool triggerShortcut(const QKeyEvent& event);
  TriangleForm readForm() const;
  void writeForm(const TriangleForm& form);

  std::unique_ptr<Ui::TriangleWindow> ui_;
};

}  // namespace ombrix
