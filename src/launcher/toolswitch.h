#pragma once

// The program's main window and its launcher (see docs/ARCHITECTURE.md).
//
// At start it is the splash: `ticks` fills the progress bar in ten ticks of
// 100 ms; at the tenth the window hides for good, the start sound plays and
// the tray icon announces itself. From then on the tray icon's menu is the
// launcher: each tool entry places its window, announces it in a balloon,
// shows it and hides the other tools (one table, Entry, says which). A
// StatusNotifier host that reads the exported menu draws it itself;
// otherwise (an XEmbed tray, swaybar) the launcher opens it at
// MenuPosition. On a desktop without a tray, FallbackWindow shows the same
// entries after a short wait for one. Closing this window ends the run.

#include <memory>
#include <vector>

#include <QRect>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class QTimer;

namespace Ui {
class Launcher;
}

namespace ombrix {

class FallbackWindow;
class StartSound;
class TrayIcon;

// The windows the launcher's entries show, hide and place.
struct LaunchedWindows {
  QWidget* calculator;
  QWidget* triangle;
  QWidget* quadratic;
  QWidget* power;
  QWidget* trig;
  QWidget* suiteAbout;
};

class Launcher : public QWidget {
  Q_OBJECT

 public:
  explicit Launcher(QWidget* parent = nullptr);
  ~Launcher() override;

  // The windows of the entries; until they are handed in, a tool entry
  // only announces itself.
  void setWindows(const LaunchedWindows& windows);

  // Borderless, and moved into the work area: at creation and at each show.
  void onShown();
  void onTick();
  // The window is closing: the tray icon goes.
  void onClosing();
  // A left click on the tray icon, which does nothing.
  void onTrayClicked();
  // A tool entry, `entry` in the order of the menu.
  void onEntryChosen(int entry);
  void onExitChosen();
  // Another start of the program asked this one to show itself: the
  // launcher opens where it can, otherwise the start balloon shows again.
  void onShowRequested();

 signals:
  void shown();
  void closing();
  void trayClicked();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // One tool entry of the menu: its window, the windows it hides, whether it
  // puts its window in the screen's corner, and the balloon that announces
  // it. Its steps run in one order: place, announce, show, hide the others.
  struct Entry {
    QAction* action;
    QWidget* LaunchedWindows::*window;
    std::vector<QWidget* LaunchedWindows::*> hides;
    bool corner;
    QString balloon;
  };

  // Opens the menu at `at`, clear of the icon's rectangle `icon`, once no
  // hidden window holds the focus (see focusWait_).
  void PopUpMenu(QPoint at, QRect icon);
  void OpenMenu();
  void Announce(const QString& text);
  // Without a tray after the splash, the launcher waits a little for one
  // (autostart may run before the panel) before showing its window.
  void AwaitTray();
  void TrayAvailabilityChanged(bool available);
  void ShowFallbackWindow();
  void onFallbackWindowClosed();

  std::unique_ptr<Ui::Launcher> ui_;
  std::vector<Entry> entries_;
  LaunchedWindows windows_{};
  QTimer* ticks_;
  TrayIcon* trayIcon_;
  QMenu* menu_;
  StartSound* sound_;
  FallbackWindow* fallback_ = nullptr;
  QTimer* trayWait_;
  // A window hidden a moment ago still holds the focus until the window
  // system reports its loss, a little later; that report makes the program
  // inactive, which closes every open pop-up. A menu asked for in between
  // waits for the report, and no longer than this timer if none comes.
  QTimer* focusWait_;
  QPoint menuAt_;
  QRect menuIcon_;
};

}  // namespace ombrix
