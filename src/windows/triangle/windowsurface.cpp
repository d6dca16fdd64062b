#include "windows/triangle/windowsurface.h"

#include <QMouseEvent>

namespace ombrix {

WindowSurface::WindowSurface(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void WindowSurface::mouseMoveEvent(QMouseEvent* event) {
  // A control that lets a move through to its parent is still a control.
  if (!childAt(event->position().toPoint())) emit mouseMoved();
  QWidget::mouseMoveEvent(event);
}

}  // namespace ombrix
