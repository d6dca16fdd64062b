#include "launcher/toolswitch.h"

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QTimer>

#include "errors/handler.h"
#include "launcher/fallbackwindow.h"
#include "launcher/splashwindow.h"
#include "sound/startsound.h"
#include "startup/platform.h"
#include "tray/trayicon.h"
#include "widgets/deferredicon.h"
#include "widgets/screenplacement.h"
#include "widgets/showinfront.h"

namespace ombrix {

namespace {

constexpr int kMenuIconSize = 26;
// How long the tool switch waits for a tray before it shows its own window.
constexpr int kTrayWaitMs = 3000;
// How long after the splash the start is over: the start balloon's 300 ms
// are up, and a balloon the program draws itself has gone.
constexpr int kStartOverMs = 500;

const QString kStartBalloon = QStringLiteral("Ombrix2 запущено в треї");

// One tool entry of the menu: its action's name, caption and picture, the
// window it shows and where it puts it, the balloon that announces it and
// the windows it hides. Its steps run in one order: place, announce, show,
// hide the others.
struct Entry {
  const char* name;
  QString caption;
  QString picture;
  Tool window;
  Placement placement;
  QString balloon;
  std::vector<Tool> hides;
};

// The tool entries, in the menu's order. Every tool entry hides the other
// tools and the suite's About window; the About entry hides nothing.
const std::vector<Entry>& entries() {
  using enum Tool;
  static const std::vector<Entry> kEntries{
      {"calculatorEntry",
       QStringLiteral("Quillo Calculator"),
       QStringLiteral(":/menu-calculator.svg"),
       Calculator,
       Placement::Corner,
       QStringLiteral("Quillo Calculator Запущено"),
       {Triangle, Power, Quadratic, Trig, SuiteAbout}},
      {"triangleEntry",
       QStringLiteral("Bexolan"),
       QStringLiteral(":/menu-triangle.svg"),
       Triangle,
       Placement::Corner,
       QStringLiteral("Bexolan Запущено"),
       {Power, Quadratic, Trig, Calculator, SuiteAbout}},
      {"quadraticEntry",
       QStringLiteral("Квадратне Рівняння"),
       QStringLiteral(":/menu-quadratic.svg"),
       Quadratic,
       Placement::Corner,
       QStringLiteral("Квадратне рівняння Запущено"),
       {Trig, Triangle, Power, Calculator, SuiteAbout}},
      {"powerEntry",
       QStringLiteral("Степінь"),
       QStringLiteral(":/menu-power.svg"),
       Power,
       Placement::Own,
       QStringLiteral("Степінь Запущено"),
       {Quadratic, Trig, Triangle, Calculator, SuiteAbout}},
      {"trigEntry",
       QStringLiteral("Тригонометричні рівняння"),
       QStringLiteral(":/menu-trig.svg"),
       Trig,
       Placement::Corner,
       QStringLiteral("Тригонометричні рівняння Запущено"),
       {Triangle, Power, Calculator, SuiteAbout, Quadratic}},
      {"aboutEntry",
       QStringLiteral("Про Ombrix"),
       QStringLiteral(":/menu-about.svg"),
       SuiteAbout,
       Placement::Own,
       QStringLiteral("OmbrixHelp Запущено"),
       {}},
  };
  return kEntries;
}

// The menu draws its icons at their stored 26 x 26 instead of the style's
// small-icon size.
class MenuIconStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kMenuIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

ToolSwitch::ToolSwitch(SplashWindow& splash) : QObject(&splash), splash_(splash) {
  // The menu and the fallback window belong to the main window, as windows
  // of its own that the window system keeps with it.
  menu_ = new QMenu(&splash);
  menu_->setObjectName("launcherMenu");
  auto* iconStyle = new MenuIconStyle;
  iconStyle->setParent(menu_);
  menu_->setStyle(iconStyle);
  for (const Entry& entry : entries()) {
    auto* action = new QAction(entry.caption, this);
    action->setObjectName(entry.name);
    action->setIcon(svgIcon(entry.picture));  // drawn when the menu first opens
    menu_->addAction(action);
    entries_.push_back(action);
  }
  menu_->addSeparator()->setObjectName("entriesSeparator");
  auto* exitEntry = new QAction(QStringLiteral("Вихід"), this);
  exitEntry->setObjectName("exitEntry");
  exitEntry->setIcon(svgIcon(":/menu-exit.svg"));
  menu_->addAction(exitEntry);

  trayIcon_ = new TrayIcon(this);
  trayIcon_->setObjectName("trayIcon");
  trayIcon_->setIcon(svgIcon(":/tray.svg"));  // drawn when the tray asks
  trayIcon_->setToolTip("Ombrix 2");
  trayIcon_->setBalloonTitle("Інформація");
  trayIcon_->setBalloonFlags(TrayIcon::BalloonIcon::Information);
  trayIcon_->setBalloonTimeout(300);
  trayIcon_->setMenu(menu_);

  trayWait_ = new QTimer(this);
  trayWait_->setObjectName("trayWait");
  trayWait_->setSingleShot(true);
  trayWait_->setInterval(kTrayWaitMs);

  sound_ = new StartSound(this);
  sound_->setObjectName("sound");

  // The splash's signals come from within its tick's handler.
  connect(&splash, &SplashWindow::ticked, this, &ToolSwitch::onSplashTicked);
  connect(&splash, &SplashWindow::ticksDone, this, &ToolSwitch::onSplashDone);
  connectHandler(&splash, &SplashWindow::closing, this, &ToolSwitch::onMainWindowClosing);
  connect(trayIcon_, &TrayIcon::trayAvailableChanged, this, &ToolSwitch::trayAvailabilityChanged);
  connect(trayWait_, &QTimer::timeout, this, [this] {
    if (!trayIcon_->trayAvailable()) showFallbackWindow();
  });
  for (int i = 0; i < int(entries_.size()); ++i) {
    connect(entries_[i], &QAction::triggered, this, [this, i] { runHandler([&] { onEntryChosen(i); }, this); });
  }
  connectHandler(exitEntry, &QAction::triggered, this, &ToolSwitch::onExitChosen);

  trayIcon_->show();
}

ToolSwitch::~ToolSwitch() = default;

void ToolSwitch::setWindows(const ToolWindows& windows) { windows_ = windows; }

QWidget* ToolSwitch::windowOf(Tool tool) const {
  const auto found = windows_.find(tool);
  return found == windows_.end() ? nullptr : found->second;
}

void ToolSwitch::onSplashTicked() { trayIcon_->hide(); }

void ToolSwitch::onSplashDone() {
  splashOver_ = true;
  trayIcon_->show();
  splash_.hide();  // for good: nothing shows the splash again
  sound_->play("huhu.wav");
  announce(kStartBalloon);
  if (!trayIcon_->trayAvailable()) awaitTray();
  // What the start built and dropped leaves the process, which then sleeps
  // in the tray.
  QTimer::singleShot(kStartOverMs, &returnFreedMemory);
}

void ToolSwitch::onMainWindowClosing() { trayIcon_->hide(); }

// The window is placed before it is shown: window managers and compositors
// that honour a window's place only when it maps would otherwise leave it
// wherever they first put it.
void ToolSwitch::onEntryChosen(int entry) {
  const Entry& chosen = entries()[entry];
  QWidget* window = windowOf(chosen.window);
  if (window && chosen.placement == Placement::Corner) placeInCorner(*window);
  announce(chosen.balloon);
  if (!window) return;
  showInFront(*window);
  for (Tool other : chosen.hides)
    if (QWidget* hidden = windowOf(other)) hidden->hide();
}

void ToolSwitch::onExitChosen() { splash_.close(); }

void ToolSwitch::announce(const QString& text) {
  trayIcon_->setBalloonHint(text);
  trayIcon_->showBalloonHint();
}

void ToolSwitch::awaitTray() { trayWait_->start(); }

void ToolSwitch::trayAvailabilityChanged(bool available) {
  if (!splashOver_) return;  // the splash decides at its end
  if (!available) {
    awaitTray();
    return;
  }
  // The icon has moved into the tray that came: the window is not needed.
  trayWait_->stop();
  if (fallback_) fallback_->hide();
}

void ToolSwitch::showFallbackWindow() {
  if (!fallback_) {
    fallback_ = new FallbackWindow(menu_->actions(), &splash_);
    connectHandler(fallback_, &FallbackWindow::closed, this, &ToolSwitch::onFallbackWindowClosed);
  }
  showInFront(*fallback_);
}

void ToolSwitch::onFallbackWindowClosed() {
  // While the icon lives in a tray, the window only goes; without one it was
  // the last way to the program, and closing it ends the run.
  if (!trayIcon_->trayAvailable()) onExitChosen();
}

void ToolSwitch::onShowRequested() {
  if (!splashOver_) return;  // the splash is on screen: that is the answer
  if (!trayIcon_->trayAvailable()) {
    showFallbackWindow();
  } else if (const QRect icon = trayIcon_->geometry(); !icon.isEmpty()) {
    trayIcon_->popUpMenu(icon.center(), icon);
  } else {
    announce(kStartBalloon);
  }
}

}  // namespace ombrix
