#pragma once

#include <memory>

#include <QWidget>

class QTimer;

namespace Ui {
class SplashWindow;
}

namespace ombrix {

// The program's main window, shown at start as the splash: a borderless
// window with the title picture, "Loading..." and a progress bar that ten
// ticks of 100 ms fill. At the tenth tick the timer stops for good and the
// window says so (ticksDone); the tool switch then takes over and hides it
// for good, after it has shown the tray icon. Closing this window, visible
// or not, ends the run.
class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);
  ~SplashWindow() override;

  // Borderless, and moved into the work area: at creation and at each show.
  void onShown();
  void onTick();

 signals:
  void shown();
  // A tick that left the bar short of full.
  void ticked();
  // The tick that filled the bar; no tick follows.
  void ticksDone();
  // The window is closing, and the run ends with it.
  void closing();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  std::unique_ptr<Ui::SplashWindow> ui_;
  QTimer* ticks_;
};

}  // namespace ombrix
