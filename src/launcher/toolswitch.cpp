#include "launcher/toolswitch.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QTimer>
#include <QWindow>

#include "errors/handler.h"
#include "launcher/fallbackwindow.h"
#include "sound/startsound.h"
#include "tray/menuplacement.h"
#include "tray/trayicon.h"
#include "ui_splashwindow.h"
#include "widgets/clickthrough.h"
#include "widgets/deferredicon.h"
#include "widgets/screenplacement.h"
#include "widgets/showinfront.h"

namespace ombrix {

namespace {

constexpr QPoint kStoredPosition{496, 269};
constexpr int kTickMs = 100;
constexpr int kMenuIconSize = 26;
// How long the launcher waits for a tray before it shows its own window.
constexpr int kTrayWaitMs = 3000;
// How long a menu waits for the news that a hidden window lost the focus:
// Qt's X11 plugin passes it on a tenth of a second after the server's.
constexpr int kFocusWaitMs = 500;

const QString kStartBalloon = QStringLiteral("Ombrix2 запущено в треї");

// The menu draws its icons at their stored 26 x 26 instead of the style's
// small-icon size.
class MenuIconStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kMenuIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

bool FocusHeldByHiddenWindow() {
  const QWindow* focused = QGuiApplication::focusWindow();
  return focused && !focused->isVisible();
}

}  // namespace

Launcher::Launcher(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Launcher>()) {
  ui_->setupUi(this);
  PassClicksToInputControls(*this);
  move(kStoredPosition);
  ui_->background->setEndColor(palette().color(QPalette::ToolTipBase));

  ticks_ = new QTimer(this);
  ticks_->setObjectName("ticks");
  ticks_->setInterval(kTickMs);

  menu_ = new QMenu(this);
  menu_->setObjectName("launcherMenu");
  auto* iconStyle = new MenuIconStyle;
  iconStyle->setParent(menu_);
  menu_->setStyle(iconStyle);
  // The entries' pictures are drawn when the menu first opens.
  ui_->calculatorEntry->setIcon(SvgIcon(":/menu-calculator.svg"));
  ui_->triangleEntry->setIcon(SvgIcon(":/menu-triangle.svg"));
  ui_->quadraticEntry->setIcon(SvgIcon(":/menu-quadratic.svg"));
  ui_->powerEntry->setIcon(SvgIcon(":/menu-power.svg"));
  ui_->trigEntry->setIcon(SvgIcon(":/menu-trig.svg"));
  ui_->aboutEntry->setIcon(SvgIcon(":/menu-about.svg"));
  ui_->exitEntry->setIcon(SvgIcon(":/menu-exit.svg"));

  // The tool entries, in the menu's order. Every tool entry hides the other
  // tools and the suite's About window; the About entry hides nothing and
  // leaves its window where it is. The power window places itself whenever
  // it is shown, so its entry does not.
  using W = LaunchedWindows;
  entries_ = {
      {ui_->calculatorEntry, &W::calculator, {&W::triangle, &W::power, &W::quadratic, &W::trig, &W::suiteAbout},
       true, QStringLiteral("Quillo Calculator Запущено")},
      {ui_->triangleEntry, &W::triangle, {&W::power, &W::quadratic, &W::trig, &W::calculator, &W::suiteAbout},
       true, QStringLiteral("Bexolan Запущено")},
      {ui_->quadraticEntry, &W::quadratic, {&W::trig, &W::triangle, &W::power, &W::calculator, &W::suiteAbout},
       true, QStringLiteral("Квадратне рівняння Запущено")},
      {ui_->powerEntry, &W::power, {&W::quadratic, &W::trig, &W::triangle, &W::calculator, &W::suiteAbout},
       false, QStringLiteral("Степінь Запущено")},
      {ui_->trigEntry, &W::trig, {&W::triangle, &W::power, &W::calculator, &W::suiteAbout, &W::quadratic},
       true, QStringLiteral("Тригонометричні рівняння Запущено")},
      {ui_->aboutEntry, &W::suiteAbout, {}, false, QStringLiteral("OmbrixHelp Запущено")},
  };
  for (const Entry& entry : entries_) menu_->addAction(entry.action);
  menu_->addSeparator()->setObjectName("entriesSeparator");
  menu_->addAction(ui_->exitEntry);

  trayIcon_ = new TrayIcon(this);
  trayIcon_->setObjectName("trayIcon");
  trayIcon_->setIcon(SvgIcon(":/tray.svg"));  // drawn when the tray asks
  trayIcon_->setToolTip("Ombrix 2");
  trayIcon_->setBalloonTitle("Інформація");
  trayIcon_->setBalloonFlags(TrayIcon::BalloonIcon::Information);
  trayIcon_->setBalloonTimeout(300);
  trayIcon_->setMenu(menu_);

  trayWait_ = new QTimer(this);
  trayWait_->setObjectName("trayWait");
  trayWait_->setSingleShot(true);
  trayWait_->setInterval(kTrayWaitMs);

  focusWait_ = new QTimer(this);
  focusWait_->setObjectName("focusWait");
  focusWait_->setSingleShot(true);
  focusWait_->setInterval(kFocusWaitMs);

  sound_ = new StartSound(this);
  sound_->setObjectName("sound");

  ConnectHandler(this, &Launcher::shown, this, &Launcher::onShown);
  ConnectHandler(this, &Launcher::closing, this, &Launcher::onClosing);
  ConnectHandler(ticks_, &QTimer::timeout, this, &Launcher::onTick);
  ConnectHandler(this, &Launcher::trayClicked, this, &Launcher::onTrayClicked);
  connect(trayIcon_, &TrayIcon::clicked, this, &Launcher::trayClicked);
  connect(trayIcon_, &TrayIcon::menuRequested, this, &Launcher::PopUpMenu);
  connect(trayIcon_, &TrayIcon::trayAvailableChanged, this, &Launcher::TrayAvailabilityChanged);
  connect(focusWait_, &QTimer::timeout, this, &Launcher::OpenMenu);
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (focusWait_->isActive() && !FocusHeldByHiddenWindow()) OpenMenu();
  });
  connect(trayWait_, &QTimer::timeout, this, [this] {
    if (!trayIcon_->trayAvailable()) ShowFallbackWindow();
  });
  for (int i = 0; i < int(entries_.size()); ++i) {
    connect(entries_[i].action, &QAction::triggered, this, [this, i] { RunHandler([&] { onEntryChosen(i); }, this); });
  }
  ConnectHandler(ui_->exitEntry, &QAction::triggered, this, &Launcher::onExitChosen);

  trayIcon_->show();
  ticks_->start();  // its ticks wait for the event loop
  RunHandler([this] { onShown(); }, this);
}

Launcher::~Launcher() = default;

void Launcher::setWindows(const LaunchedWindows& windows) { windows_ = windows; }

void Launcher::onShown() {
  // Setting a flag re-creates a visible window, so only the first run sets it.
  if (!windowFlags().testFlag(Qt::FramelessWindowHint)) setWindowFlag(Qt::FramelessWindowHint);

  FitOnScreen(*this);
}

void Launcher::onTick() {
  ui_->progressBar->setValue(ui_->progressBar->value() + 1);
  if (ui_->progressBar->value() != ui_->progressBar->maximum()) {
    trayIcon_->hide();
    return;
  }
  ticks_->stop();
  trayIcon_->show();
  hide();  // for good: nothing shows the splash again
  sound_->Play("huhu.wav");
  Announce(kStartBalloon);
  if (!trayIcon_->trayAvailable()) AwaitTray();
}

void Launcher::onClosing() { trayIcon_->hide(); }

void Launcher::onTrayClicked() {}

// The window is placed before it is shown: window managers and compositors
// that honour a window's place only when it maps would otherwise leave it
// wherever they first put it.
void Launcher::onEntryChosen(int entry) {
  const Entry& chosen = entries_[entry];
  QWidget* window = windows_.*chosen.window;
  if (window && chosen.corner) PlaceInCorner(*window);
  Announce(chosen.balloon);
  if (!window) return;
  ShowInFront(*window);
  for (QWidget* LaunchedWindows::*other : chosen.hides)
    if (QWidget* hidden = windows_.*other) hidden->hide();
}

void Launcher::onExitChosen() { close(); }

void Launcher::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit shown();
}

void Launcher::closeEvent(QCloseEvent* event) {
  emit closing();
  event->accept();
  // Only the main window ends the run, visible or not.
  QCoreApplication::quit();
}

void Launcher::PopUpMenu(QPoint at, QRect icon) {
  menuAt_ = at;
  menuIcon_ = icon;
  if (FocusHeldByHiddenWindow()) {
    if (!focusWait_->isActive()) focusWait_->start();
    return;
  }
  OpenMenu();
}

void Launcher::OpenMenu() {
  focusWait_->stop();
  menu_->ensurePolished();
  menu_->popup(MenuPosition(menuAt_, menuIcon_, menu_->sizeHint(), ScreenAround(menuAt_)));
}

void Launcher::Announce(const QString& text) {
  trayIcon_->setBalloonHint(text);
  trayIcon_->showBalloonHint();
}

void Launcher::AwaitTray() { trayWait_->start(); }

void Launcher::TrayAvailabilityChanged(bool available) {
  if (ticks_->isActive()) return;  // the splash decides at its end
  if (!available) {
    AwaitTray();
    return;
  }
  // The icon has moved into the tray that came: the window is not needed.
  trayWait_->stop();
  if (fallback_) fallback_->hide();
}

void Launcher::ShowFallbackWindow() {
  if (!fallback_) {
    fallback_ = new FallbackWindow(menu_->actions(), this);
    ConnectHandler(fallback_, &FallbackWindow::closed, this, &Launcher::onFallbackWindowClosed);
  }
  ShowInFront(*fallback_);
}

void Launcher::onFallbackWindowClosed() {
  // While the icon lives in a tray, the window only goes; without one it was
  // the last way to the program, and closing it ends the run.
  if (!trayIcon_->trayAvailable()) onExitChosen();
}

void Launcher::onShowRequested() {
  if (ticks_->isActive()) return;  // the splash is on screen: that is the answer
  if (!trayIcon_->trayAvailable()) {
    ShowFallbackWindow();
  } else if (const QRect icon = trayIcon_->geometry(); !icon.isEmpty()) {
    PopUpMenu(icon.center(), icon);
  } else {
    Announce(kStartBalloon);
  }
}

}  // namespace ombrix
