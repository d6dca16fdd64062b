#pragma once

#include <QWidget>

namespace ombrix {

// A picture of a triangle filling the widget: apex at the top middle, base
// along the bottom, outlined in the menu-highlight colour. It is a control
// of its own, so the pointer over it is not over the window's surface.
class TriangleShape : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)

 public:
  explicit TriangleShape(QWidget* parent = nullptr);

  int penWidth() const { return penWidth_; }
  void setPenWidth(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int penWidth_ = 2;
};

}  // namespace ombrix
