#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace ombrix {

// The tray's balloon as the program draws it, where no notification service
// shows it: a small pop-up with an icon, a bold title and the text. It
// opens beside the tray icon by the rule of the tray's menu (menuPosition),
// so it never covers the icon and a click meant for the icon reaches it;
// and it goes when its time is up, wherever the pointer rests. A click on
// it closes it at once.
class Balloon : public QWidget {
  Q_OBJECT

 public:
  Balloon();

  // Shows `picture` (none when null), `title` and `text` for `timeoutMs`
  // beside `trayIcon`, the tray icon's rectangle on `screen`. Where the
  // icon's place is not known (an empty rectangle), the balloon goes to the
  // screen's bottom-right corner, where trays usually are. A balloon on
  // screen is replaced.
  void popUp(const QIcon& picture, const QString& title, const QString& text, const QRect& trayIcon,
             const QRect& screen, int timeoutMs);
  // Moves beside the tray icon's new rectangle.
  void follow(const QRect& trayIcon, const QRect& screen);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* picture_;
  QLabel* title_;
  QLabel* text_;
  QTimer timeout_;
};

}  // namespace ombrix
