#include "shell/mainn.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>

#include "shell/deferredicon.h"
#include "shell/handler.h"
#include "shell/launcherwindow.h"
#include "shell/startsound.h"
#include "shell/trayicon.h"
#include "shell/windowset.h"
#include "shell/workarea.h"
#include "ui_mainn.h"

using ombrix::ConnectHandler;
using ombrix::PlaceInCorner;
using ombrix::Window;
using ombrix::WindowId;

namespace {

constexpr QPoint kStoredPosition{496, 269};
constexpr int kTickMs = 100;
constexpr int kMenuIconSize = 26;
// How long the launcher waits for a tray before it shows its own window.
constexpr int kTrayWaitMs = 3000;

// The menu draws its icons at their stored 26 x 26 instead of the style's
// small-icon size.
class MenuIconStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_SmallIconSize) return kMenuIconSize;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// show: visible and in front, whether it was hidden or not.
void Show(WindowId id) {
  QWidget* window = Window(id);
  window->show();
  window->raise();
  window->activateWindow();
}

void Hide(std::initializer_list<WindowId> ids) {
  for (WindowId id : ids) Window(id)->hide();
}

void Corner(WindowId id) { PlaceInCorner(*Window(id)); }

}  // namespace

TMainn::TMainn(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::Mainn>()) {
  // Reachable by its name from the moment its creation begins.
  ombrix::RegisterWindow(WindowId::Mainn, this);
  ui_->setupUi(this);
  move(kStoredPosition);
  ui_->BGRAPanel1->setEndColor(palette().color(QPalette::ToolTipBase));

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kTickMs);

  mmenu = new QMenu(this);
  mmenu->setObjectName("mmenu");
  auto* iconStyle = new MenuIconStyle;
  iconStyle->setParent(mmenu);
  mmenu->setStyle(iconStyle);
  // The entries' pictures are drawn when the menu first opens.
  using ombrix::SvgIcon;
  ui_->QuilloCalculator->setIcon(SvgIcon(":/menu-calculator.svg"));
  ui_->MenuItem6->setIcon(SvgIcon(":/menu-triangle.svg"));
  ui_->KR->setIcon(SvgIcon(":/menu-quadratic.svg"));
  ui_->CTEPIHb->setIcon(SvgIcon(":/menu-power.svg"));
  ui_->MenuItem1->setIcon(SvgIcon(":/menu-trig.svg"));
  ui_->MenuItem2->setIcon(SvgIcon(":/menu-about.svg"));
  ui_->MenuItem3->setIcon(SvgIcon(":/menu-exit.svg"));
  mmenu->addActions({ui_->QuilloCalculator, ui_->MenuItem6, ui_->KR, ui_->CTEPIHb, ui_->MenuItem1, ui_->MenuItem2});
  mmenu->addSeparator()->setObjectName("MenuItem5");
  mmenu->addAction(ui_->MenuItem3);

  TrayIcon1 = new ombrix::TrayIcon(this);
  TrayIcon1->setObjectName("TrayIcon1");
  TrayIcon1->setIcon(SvgIcon(":/tray.svg"));  // drawn when the tray asks
  TrayIcon1->setToolTip("Ombrix 2");
  TrayIcon1->setBalloonTitle("Інформація");
  TrayIcon1->setBalloonFlags(ombrix::TrayIcon::BalloonIcon::Information);
  TrayIcon1->setBalloonTimeout(300);
  TrayIcon1->setMenu(mmenu);

  trayWait_ = new QTimer(this);
  trayWait_->setObjectName("trayWait");
  trayWait_->setSingleShot(true);
  trayWait_->setInterval(kTrayWaitMs);

  sound_ = new ombrix::StartSound(this);
  sound_->setObjectName("sound");

  ConnectHandler(this, &TMainn::shown, this, &TMainn::Formcreate);
  ConnectHandler(this, &TMainn::closing, this, &TMainn::FormClose);
  ConnectHandler(Timer1, &QTimer::timeout, this, &TMainn::Timer1Timer);
  ConnectHandler(this, &TMainn::trayClicked, this, &TMainn::TrayIcon1Click);
  connect(TrayIcon1, &ombrix::TrayIcon::clicked, this, &TMainn::trayClicked);
  connect(TrayIcon1, &ombrix::TrayIcon::menuRequested, this, &TMainn::PopUpMenu);
  connect(TrayIcon1, &ombrix::TrayIcon::trayAvailableChanged, this, &TMainn::TrayAvailabilityChanged);
  connect(trayWait_, &QTimer::timeout, this, [this] {
    if (!TrayIcon1->trayAvailable()) ShowLauncherWindow();
  });
  ConnectHandler(ui_->QuilloCalculator, &QAction::triggered, this, &TMainn::QuilloCalculatorClick);
  ConnectHandler(ui_->MenuItem6, &QAction::triggered, this, &TMainn::MenuItem6Click);
  ConnectHandler(ui_->KR, &QAction::triggered, this, &TMainn::KRClick);
  ConnectHandler(ui_->CTEPIHb, &QAction::triggered, this, &TMainn::CTEPIHbClick);
  ConnectHandler(ui_->MenuItem1, &QAction::triggered, this, &TMainn::MenuItem1Click);
  ConnectHandler(ui_->MenuItem2, &QAction::triggered, this, &TMainn::MenuItem2Click);
  ConnectHandler(ui_->MenuItem3, &QAction::triggered, this, &TMainn::MenuItem3Click);

  TrayIcon1->show();
  Timer1->start();  // its ticks wait for the event loop
  ombrix::RunHandler([this] { Formcreate(); }, this);
}

TMainn::~TMainn() = default;

void TMainn::Formcreate() {
  // Setting a flag re-creates a visible window, so only the first run sets it.
  if (!windowFlags().testFlag(Qt::FramelessWindowHint)) setWindowFlag(Qt::FramelessWindowHint);

  ombrix::FitOnScreen(*this);
}

void TMainn::Timer1Timer() {
  ui_->pro->setValue(ui_->pro->value() + 1);
  if (ui_->pro->value() != ui_->pro->maximum()) {
    TrayIcon1->hide();
    return;
  }
  Timer1->stop();
  TrayIcon1->show();
  hide();  // for good: nothing shows the splash again
  sound_->Play("huhu.wav");
  Announce("Ombrix2 запущено в треї");
  if (!TrayIcon1->trayAvailable()) AwaitTray();
}

void TMainn::FormClose() { TrayIcon1->hide(); }

void TMainn::TrayIcon1Click() {}

void TMainn::QuilloCalculatorClick() {
  Corner(WindowId::Quillocalc);
  Announce("Quillo Calculator Запущено");
  Show(WindowId::Quillocalc);
  Hide({WindowId::Form4, WindowId::Form6, WindowId::Form5, WindowId::Form7, WindowId::Form8});
}

// The corner step of an entry comes before its window is shown: window
// managers and compositors that honour a window's place only when it maps
// would otherwise leave it wherever they first put it.
void TMainn::MenuItem6Click() {
  Announce("Bexolan Запущено");
  Corner(WindowId::Form4);
  Show(WindowId::Form4);
  Hide({WindowId::Form6, WindowId::Form5, WindowId::Form7});
  Hide({WindowId::Quillocalc, WindowId::Form8});
}

void TMainn::KRClick() {
  Announce("Квадратне рівняння Запущено");
  Corner(WindowId::Form5);
  Show(WindowId::Form5);
  Hide({WindowId::Form7, WindowId::Form4, WindowId::Form6, WindowId::Quillocalc, WindowId::Form8});
}

void TMainn::CTEPIHbClick() {
  // No corner step: the power window places itself whenever it is shown.
  Announce("Степінь Запущено");
  Show(WindowId::Form6);
  Hide({WindowId::Form5, WindowId::Form7, WindowId::Form4, WindowId::Quillocalc, WindowId::Form8});
}

void TMainn::MenuItem1Click() {
  Announce("Тригонометричні рівняння Запущено");
  Corner(WindowId::Form7);
  Show(WindowId::Form7);
  Hide({WindowId::Form4, WindowId::Form6, WindowId::Quillocalc, WindowId::Form8, WindowId::Form5});
}

void TMainn::MenuItem2Click() {
  // The About window joins whatever tool is open, at its own position.
  Announce("OmbrixHelp Запущено");
  Show(WindowId::Form8);
}

void TMainn::MenuItem3Click() { close(); }

void TMainn::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  emit shown();
}

void TMainn::closeEvent(QCloseEvent* event) {
  emit closing();
  event->accept();
  // Only the main window ends the run, visible or not.
  QCoreApplication::quit();
}

void TMainn::PopUpMenu(QPoint at, QRect icon) {
  mmenu->ensurePolished();
  const QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  mmenu->popup(ombrix::MenuPosition(at, icon, mmenu->sizeHint(), screen->geometry()));
}

void TMainn::Announce(const QString& text) {
  TrayIcon1->setBalloonHint(text);
  TrayIcon1->showBalloonHint();
}

void TMainn::AwaitTray() { trayWait_->start(); }

void TMainn::TrayAvailabilityChanged(bool available) {
  if (Timer1->isActive()) return;  // the splash decides at its end
  if (!available) {
    AwaitTray();
    return;
  }
  // The icon has moved into the tray that came: the window is not needed.
  trayWait_->stop();
  if (launcher_) launcher_->hide();
}

void TMainn::ShowLauncherWindow() {
  if (!launcher_) {
    launcher_ = new ombrix::LauncherWindow(mmenu->actions(), this);
    ConnectHandler(launcher_, &ombrix::LauncherWindow::closed, this, &TMainn::LauncherWindowClosed);
  }
  launcher_->show();
  launcher_->raise();
  launcher_->activateWindow();
}

void TMainn::LauncherWindowClosed() {
  // While the icon lives in a tray, the window only goes; without one it was
  // the last way to the program, and closing it ends the run.
  if (!TrayIcon1->trayAvailable()) MenuItem3Click();
}

void TMainn::ShowYourself() {
  if (Timer1->isActive()) return;  // the splash is on screen: that is the answer
  if (!TrayIcon1->trayAvailable()) {
    ShowLauncherWindow();
  } else if (const QRect icon = TrayIcon1->geometry(); !icon.isEmpty()) {
    PopUpMenu(icon.center(), icon);
  } else {
    Announce("Ombrix2 запущено в треї");
  }
}
