#pragma once

// The application shell: how the program starts, lives in the tray and
// reaches its windows.
//
//   main (src/app)     ApplyRegionalSettings fills the number format once,
//                      then WindowSet creates the nine windows hidden, in
//                      order, each registered under its WindowId, and the
//                      event loop shows Mainn.
//   TMainn             the splash: Timer1 fills `pro` in ten ticks; at the
//                      tenth Mainn hides for good, StartSound plays, TrayIcon1
//                      announces itself. From then on the tray menu `mmenu`
//                      is the launcher: each entry reaches the other windows
//                      only through Window(WindowId), shows one, hides the
//                      other tools and places it with PlaceInCorner. A
//                      StatusNotifier host that reads the exported menu
//                      draws it itself; otherwise (an XEmbed tray, swaybar)
//                      Mainn opens it at MenuPosition. On a desktop without
//                      a tray, LauncherWindow shows the same actions after
//                      a short wait for one. Closing Mainn ends the run.
//   TForm8, TForm2     the About windows; TForm3 exists and is never shown.
//   every handler      bound with ConnectHandler and run by RunHandler: an
//                      error that leaves it shows ShowErrorReport and the
//                      event loop goes on.
//
// Tool windows keep their own state in their controls; nothing flows between
// windows except show, hide and move.

#include <memory>

#include <QRect>
#include <QWidget>

class QMenu;
class QTimer;

namespace Ui {
class Mainn;
}

namespace ombrix {
class LauncherWindow;
class StartSound;
class TrayIcon;
}  // namespace ombrix

class TMainn : public QWidget {
  Q_OBJECT

 public:
  explicit TMainn(QWidget* parent = nullptr);
  ~TMainn() override;

  void Formcreate();
  void Timer1Timer();
  void FormClose();
  void TrayIcon1Click();
  void QuilloCalculatorClick();
  void MenuItem6Click();
  void KRClick();
  void CTEPIHbClick();
  void MenuItem1Click();
  void MenuItem2Click();
  void MenuItem3Click();

  // Another start of the program asked this one to show itself: the
  // launcher opens where it can, otherwise the start balloon shows again.
  void ShowYourself();

 signals:
  void shown();
  void closing();
  void trayClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PopUpMenu(QPoint at, QRect icon);
  void Announce(const QString& text);
  // Without a tray after the splash, the launcher waits a little for one
  // (autostart may run before the panel) before showing its window.
  void AwaitTray();
  void TrayAvailabilityChanged(bool available);
  void ShowLauncherWindow();
  void LauncherWindowClosed();

  std::unique_ptr<Ui::Mainn> ui_;
  QTimer* Timer1;
  ombrix::TrayIcon* TrayIcon1;
  QMenu* mmenu;
  ombrix::StartSound* sound_;
  ombrix::LauncherWindow* launcher_ = nullptr;
  QTimer* trayWait_;
};
