#pragma once

#include <QList>
#include <QWidget>

class QAction;

namespace ombrix {

// The launcher's entries as a small window of their own, for desktops that
// have no system tray: without it the program would run on out of the user's
// reach. Each button triggers the very action of the tray menu; closing the
// window asks to end the run, as the exit entry does.
class FallbackWindow : public QWidget {
  Q_OBJECT

 public:
  // `entries` as in the menu; a separator action becomes a line.
  explicit FallbackWindow(const QList<QAction*>& entries, QWidget* parent = nullptr);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace ombrix
