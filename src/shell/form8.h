#pragma once

#include <memory>

#include <QWidget>

namespace Ui {
class Form8;
}

// The About window of the suite. Its site label behaves like a link: blue and
// underlined once the pointer comes onto it, grey and plain again only when
// the pointer comes onto the window's own surface; the other labels and the
// picture leave it as it is.
class TForm8 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm8(QWidget* parent = nullptr);
  ~TForm8() override;

  void Label2MouseEnter();
  void FormMouseEnter();

 signals:
  void label2MouseEntered();
  // The pointer came onto the window where no control lies, from outside the
  // window or from one of its controls.
  void surfaceMouseEntered();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PointerAt(QPoint pos);
  void SetLabel2Look(const QColor& color, bool underline);

  std::unique_ptr<Ui::Form8> ui_;
  bool pointerOnSurface_ = false;
};
