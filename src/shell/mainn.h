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
//                      StatusNotifier tray shows the menu itself; on an
//                      XEmbed tray Mainn opens it at MenuPosition. On a
//                      desktop without a tray, LauncherWindow shows the same
//                      actions. Closing Mainn ends the run.
//   TForm8, TForm2     the About windows; TForm3 exists and is never shown.
//   every handler      bound with ConnectHandler and run by RunHandler: an
//                      error that leaves it shows ShowErrorReport and the
//                      event loop goes on.
//
// Tool windows keep their own state in their controls; nothing flows between
// windows except show, hide and move.

#include <memory>

#include <QSystemTrayIcon>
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

 signals:
  void shown();
  void closing();
  void trayClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TrayActivated(QSystemTrayIcon::ActivationReason reason);
  void PopUpMenu();
  void Announce(const QString& text);
  void ShowLauncherWindow();

  std::unique_ptr<Ui::Mainn> ui_;
  QTimer* Timer1;
  ombrix::TrayIcon* TrayIcon1;
  QMenu* mmenu;
  ombrix::StartSound* sound_;
  ombrix::LauncherWindow* launcher_ = nullptr;
  bool menuOnRelease_ = false;
};
