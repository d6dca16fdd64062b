#pragma once

// The launcher (see docs/ARCHITECTURE.md): the tray icon's menu and what
// its entries do, once the splash is over.
//
// When the splash's ticks are done, the tool switch shows the tray icon,
// hides the splash for good, plays the start sound and announces the
// program in a balloon. From then on each tool entry of the menu places its
// window, announces it, shows it and hides the other tools (one table, in
// toolswitch.cpp, says which); the exit entry closes the main window, which
// ends the run. The tray icon opens the menu itself (TrayIcon::setMenu). On
// a desktop without a tray, FallbackWindow shows the same entries after a
// short wait for one.

#include <map>
#include <vector>

#include <QObject>

class QAction;
class QMenu;
class QTimer;
class QWidget;

namespace ombrix {

class FallbackWindow;
class SplashWindow;
class StartSound;
class TrayIcon;

// The windows the entries show, hide and place.
enum class Tool { Calculator, Triangle, Quadratic, Power, Trig, SuiteAbout };
using ToolWindows = std::map<Tool, QWidget*>;

// Where a tool entry puts its window before showing it: in the screen's
// bottom-right corner, or where the window puts itself (the power window
// goes to the corner whenever it is shown; the suite's About window stays
// where it was).
enum class Placement { Corner, Own };

class ToolSwitch : public QObject {
  Q_OBJECT

 public:
  // Takes over from `splash`, the main window, when its ticks are done, and
  // lives as long as it, whose child it is.
  explicit ToolSwitch(SplashWindow& splash);
  ~ToolSwitch() override;

  // The windows of the entries; until they are handed in, a tool entry
  // only announces itself.
  void setWindows(const ToolWindows& windows);

  // A tool entry, `entry` in the order of the menu.
  void onEntryChosen(int entry);
  void onExitChosen();
  // Another start of the program asked this one to show itself: the menu
  // opens where it can, otherwise the start balloon shows again.
  void onShowRequested();

 private:
  // The window handed in for `tool`, nullptr for none.
  QWidget* windowOf(Tool tool) const;
  void onSplashTicked();
  void onSplashDone();
  // The main window is closing: the tray icon goes.
  void onMainWindowClosing();
  void announce(const QString& text);
  // Without a tray after the splash, the tool switch waits a little for one
  // (autostart may run before the panel) before showing its window.
  void awaitTray();
  void trayAvailabilityChanged(bool available);
  void showFallbackWindow();
  void onFallbackWindowClosed();

  SplashWindow& splash_;
  bool splashOver_ = false;
  ToolWindows windows_;
  // The tool entries' actions, in the order of the menu and of the table.
  std::vector<QAction*> entries_;
  QMenu* menu_;
  TrayIcon* trayIcon_;
  StartSound* sound_;
  FallbackWindow* fallback_ = nullptr;
  QTimer* trayWait_;
};

}  // namespace ombrix
