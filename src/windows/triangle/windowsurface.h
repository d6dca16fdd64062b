#pragma once

#include <QWidget>

namespace ombrix {

// The client area of a window, which tells when the pointer moves over the
// window's own surface: mouseMoved() is emitted for every move (no button
// needed) over a spot where none of its controls lies.
class WindowSurface : public QWidget {
  Q_OBJECT

 public:
  explicit WindowSurface(QWidget* parent = nullptr);

 signals:
  void mouseMoved();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace ombrix
