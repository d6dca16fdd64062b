/*
 * Drives the launcher through its whole run: splash ticks, tray icon and menu, switching between
 * tool windows, the window that replaces a missing tray, and the exit. A test usually makes
 * StandIns, then a Launcher, hands the windows over, triggers entries by object name and compares
 * visibility, positions and balloons. The screen and the kind of tray are process-wide overrides,
 * which init() sets and cleanup() clears. The exit test needs an event loop of its own to end, so
 * it starts this same program again as a child, and main() tells the two modes apart.
 */
#include <map>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "launcher/fallbackwindow.h"
#include "launcher/splashwindow.h"
#include "launcher/toolswitch.h"
#include "sound/startsound.h"
#include "tray/trayicon.h"
#include "widgets/progressbar.h"
#include "widgets/screenplacement.h"

using ombrix::Tool;
using ToolSet = QList<Tool>;
// Needed for QFETCH and addColumn to carry these types in a QVariant. Qt covers QList<Tool>, and
// with it ToolSet, once Tool itself is declared.
Q_DECLARE_METATYPE(ombrix::Tool)
Q_DECLARE_METATYPE(ombrix::TrayIcon::Place)

namespace {

// The main window and the tool switch that takes over from it, as the
// window set makes them.
struct Launcher {
  // Has to stay the first member: members are built in order of declaration, and the switch is
  // constructed with a reference to the splash.
  ombrix::SplashWindow splash;
  ombrix::ToolSwitch& toolSwitch = *new ombrix::ToolSwitch(splash);
};

// Plain windows stand in for the calculator, the tools and the suite's
// About window: the launcher only shows, hides and moves them.
struct StandIns {
  // Owns the windows, while the launcher gets bare pointers through handTo(). Tests declare
  // StandIns before Launcher, so the launcher is destroyed first and the pointers stay valid as
  // long as it lives.
  std::map<Tool, std::unique_ptr<QWidget>> windows;

  StandIns() {
    int n = 0;
    for (Tool tool : {Tool::Calculator, Tool::Triangle, Tool::Quadratic, Tool::Power, Tool::Trig, Tool::SuiteAbout}) {
      auto window = std::make_unique<QWidget>();
      // Calculator (n = 0) is 150 by 100 and Trig (n = 4) is 190 by 140, so on the 1024 by 768
      // test screen their corner positions are (874, 668) and (834, 628). A position worked out
      // from the wrong window's size would fail.
      window->setGeometry(20 + n, 30 + n, 150 + 10 * n, 100 + 10 * n);  // sizes differ
      windows[tool] = std::move(window);
      ++n;
    }
  }
  // at() throws for a tool without a window, where the map's own operator[] would insert a null
  // pointer.
  QWidget& operator[](Tool tool) { return *windows.at(tool); }

  void handTo(Launcher& launcher) {
    ombrix::ToolWindows handed;
    for (const auto& [tool, window] : windows) handed[tool] = window.get();
    launcher.toolSwitch.setWindows(handed);
  }

  // The result follows the map's order, which is that of the Tool values. ToolSet is a list and
  // compares element by element, so expected sets must be written in the same order.
  ToolSet visible() const {
    ToolSet visible;
    for (const auto& [tool, window] : windows)
      if (window->isVisible()) visible << tool;
    return visible;
  }
};

const ToolSet kTools{Tool::Calculator, Tool::Triangle, Tool::Quadratic, Tool::Power, Tool::Trig};

// Child run: Mainn never shown, the exit entry chosen from the event loop.
// The loop must end, and with the tray icon already gone.
int runExitChild() {
  StandIns standIns;
  Launcher launcher;
  standIns.handTo(launcher);
  auto* tray = launcher.splash.findChild<ombrix::TrayIcon*>("trayIcon");
  QObject::connect(&launcher.splash, &ombrix::SplashWindow::closing, [] { std::printf("closing "); });
  // A zero timer fires only once exec() is running. Quitting before that would have no effect, and
  // the loop would then never end.
  QTimer::singleShot(0, [&] { launcher.splash.findChild<QAction*>("exitEntry")->trigger(); });
  const int code = QApplication::exec();
  // Read while the launcher still exists, so a hidden icon is the work of the exit entry and not
  // of a destructor.
  std::printf("loop ended, icon %s", tray->isVisible() ? "visible" : "hidden");
  return code;
}

}  // namespace

class TestToolSwitch : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> workDir_;
  QString previousDir_;

  // findChild() returns null for an unknown name, so the object names set in the launcher are part
  // of what these tests rely on.
  static QAction* entryOf(Launcher& launcher, const QString& name) { return launcher.splash.findChild<QAction*>(name); }
  static ombrix::TrayIcon* trayOf(Launcher& launcher) {
    return launcher.splash.findChild<ombrix::TrayIcon*>("trayIcon");
  }
  static QMenu* menuOf(Launcher& launcher) { return launcher.splash.findChild<QMenu*>("launcherMenu"); }

 private slots:
  void init() {
    ombrix::setScreenForTesting({0, 0, 1024, 768});
    // The default for the tests; one that needs another kind of tray overrides it before it makes
    // its Launcher.
    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::XEmbed);
    // No "huhu.wav" where the splash looks for it.
    previousDir_ = QDir::currentPath();
    workDir_ = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(workDir_->path());
  }
  void cleanup() {
    ombrix::setScreenForTesting({});
    ombrix::TrayIcon::setTrayForTesting(std::nullopt);
    // The process has to leave the temporary directory before that is removed, since some systems
    // refuse to delete a current directory.
    QDir::setCurrent(previousDir_);
    workDir_.reset();
  }

  void menuEntries() {
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    const QList<QAction*> entries = menuOf(launcher)->actions();
    // Runs in parallel with the captions and in menu order. Index 6 is the separator, the one
    // entry with an empty caption and no icon.
    const QStringList names{"calculatorEntry", "triangleEntry", "quadraticEntry",   "powerEntry",
                            "trigEntry",       "aboutEntry",    "entriesSeparator", "exitEntry"};
    const QStringList captions{"Quillo Calculator",
                               "Bexolan",
                               "Квадратне Рівняння",
                               "Степінь",
                               "Тригонометричні рівняння",
                               "Про Ombrix",
                               "",
                               "Вихід"};
    // Compared first because the loop uses the menu's own size to index both lists.
    QCOMPARE(entries.size(), names.size());
    for (int i = 0; i < entries.size(); ++i) {
      QCOMPARE(entries[i]->objectName(), names[i]);
      QCOMPARE(entries[i]->text(), captions[i]);
      QCOMPARE(entries[i]->isSeparator(), names[i] == "entriesSeparator");
      QCOMPARE(entries[i]->icon().isNull(), names[i] == "entriesSeparator");
    }
    // The menu is passed along as the widget, so the answer is the icon size for this menu and not
    // the style's general one.
    QCOMPARE(menuOf(launcher)->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menuOf(launcher)), 26);

    ombrix::TrayIcon* tray = trayOf(launcher);
    QCOMPARE(tray->toolTip(), QStringLiteral("Ombrix 2"));
    QVERIFY(!tray->icon().isNull());
    QCOMPARE(tray->balloonTitle(), QStringLiteral("Інформація"));
    QCOMPARE(tray->balloonFlags(), ombrix::TrayIcon::BalloonIcon::Information);
    QCOMPARE(tray->balloonTimeout(), 300);
  }

  // Every tool entry starts from all windows open.
  // clang-format off
  void toolSwitch_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("balloon");
    QTest::addColumn<ToolSet>("visibleAfter");
    // Windows expected in the bottom right corner of the screen. Those not listed must stay
    // exactly where they were, whether hidden or not.
    QTest::addColumn<ToolSet>("cornered");
    const ToolSet all{Tool::Calculator, Tool::Triangle, Tool::Quadratic,
                        Tool::Power,      Tool::Trig, Tool::SuiteAbout};
    QTest::newRow("Quillo Calculator") << "calculatorEntry" << "Quillo Calculator Запущено"
                                       << ToolSet{Tool::Calculator}
                                       << ToolSet{Tool::Calculator};
    QTest::newRow("Bexolan") << "triangleEntry" << "Bexolan Запущено" << ToolSet{Tool::Triangle}
                             << ToolSet{Tool::Triangle};
    QTest::newRow("Квадратне Рівняння") << "quadraticEntry" << "Квадратне рівняння Запущено"
                                        << ToolSet{Tool::Quadratic} << ToolSet{Tool::Quadratic};
    // Its window ends up alone on screen like any other tool's, but the switch must leave its
    // position as it was.
    QTest::newRow("Степінь: the power window places itself")
        << "powerEntry" << "Степінь Запущено" << ToolSet{Tool::Power} << ToolSet{};
    QTest::newRow("Тригонометричні рівняння") << "trigEntry" << "Тригонометричні рівняння Запущено"
                                              << ToolSet{Tool::Trig}
                                              << ToolSet{Tool::Trig};
    QTest::newRow("Про Ombrix hides and moves nothing")
        << "aboutEntry" << "OmbrixHelp Запущено" << all << ToolSet{};
  }
  // clang-format on
  void toolSwitch() {
    QFETCH(QString, entry);
    QFETCH(QString, balloon);
    QFETCH(ToolSet, visibleAfter);
    QFETCH(ToolSet, cornered);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    std::map<Tool, QPoint> before;
    for (auto& [id, window] : standIns.windows) {
      window->show();
      // Read after show(), as showing a window can itself change where it is.
      before[id] = window->pos();
    }
    QSignalSpy balloons(trayOf(launcher), &ombrix::TrayIcon::balloonShown);

    entryOf(launcher, entry)->trigger();

    // No event loop runs between the trigger and these checks, so the entry must have done its
    // work by the time trigger() returns.
    QCOMPARE(trayOf(launcher)->balloonHint(), balloon);
    QCOMPARE(balloons.size(), 1);
    QCOMPARE(balloons[0][0].toString(), QStringLiteral("Інформація"));
    QCOMPARE(balloons[0][1].toString(), balloon);
    QCOMPARE(standIns.visible(), visibleAfter);
    for (auto& [id, window] : standIns.windows) {
      const QPoint expected =
          cornered.contains(id) ? QPoint(1024 - window->width(), 768 - window->height()) : before[id];
      QCOMPARE(window->pos(), expected);
    }
  }

  // The same entry again: the balloon shows again, and a window moved away
  // meanwhile goes back to the corner; with the others the power window
  // stays where it is.
  void sameEntryAgain_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Tool>("window");
    QTest::addColumn<bool>("backInCorner");
    QTest::newRow("calculator") << "calculatorEntry" << Tool::Calculator << true;
    QTest::newRow("triangle") << "triangleEntry" << Tool::Triangle << true;
    QTest::newRow("quadratic") << "quadraticEntry" << Tool::Quadratic << true;
    QTest::newRow("trigonometry") << "trigEntry" << Tool::Trig << true;
    QTest::newRow("power") << "powerEntry" << Tool::Power << false;
  }
  void sameEntryAgain() {
    QFETCH(QString, entry);
    QFETCH(Tool, window);
    QFETCH(bool, backInCorner);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    QSignalSpy balloons(trayOf(launcher), &ombrix::TrayIcon::balloonShown);
    entryOf(launcher, entry)->trigger();
    // Away from the corner, so that the second trigger has something to put right. For the power
    // window (5, 6) must survive it.
    standIns[window].move(5, 6);
    entryOf(launcher, entry)->trigger();
    QCOMPARE(balloons.size(), 2);
    QVERIFY(standIns[window].isVisible());
    const QPoint corner(1024 - standIns[window].width(), 768 - standIns[window].height());
    QCOMPARE(standIns[window].pos(), backInCorner ? corner : QPoint(5, 6));
  }

  // A window is in its place before it maps: window managers and
  // compositors that honour a place only at that moment put it there.
  void placedBeforeShown_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Tool>("window");
    QTest::newRow("calculator") << "calculatorEntry" << Tool::Calculator;
    QTest::newRow("triangle") << "triangleEntry" << Tool::Triangle;
    QTest::newRow("quadratic") << "quadraticEntry" << Tool::Quadratic;
    QTest::newRow("trigonometry") << "trigEntry" << Tool::Trig;
  }
  void placedBeforeShown() {
    QFETCH(QString, entry);
    QFETCH(Tool, window);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    struct PlaceAtShow : QObject {
      QPoint at;
      bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt delivers this event just before the window is shown, so the position seen here is the
        // one it maps with. A window moved only afterwards would be caught with its old place.
        if (event->type() == QEvent::Show) at = static_cast<QWidget*>(watched)->pos();
        return false;
      }
    } placeAtShow;
    standIns[window].installEventFilter(&placeAtShow);
    entryOf(launcher, entry)->trigger();
    QCOMPARE(placeAtShow.at, QPoint(1024 - standIns[window].width(), 768 - standIns[window].height()));
  }

  // The about entry leaves the quadratic window open beside its own; the next tool entry has to
  // close both.
  void aboutThenToolHidesAbout() {
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    entryOf(launcher, "quadraticEntry")->trigger();
    entryOf(launcher, "aboutEntry")->trigger();
    QCOMPARE(standIns.visible(), (ToolSet{Tool::Quadratic, Tool::SuiteAbout}));
    entryOf(launcher, "trigEntry")->trigger();
    QCOMPARE(standIns.visible(), ToolSet{Tool::Trig});
  }

  // Ticks of the real timer, watched after each tick's handler has run.
  void splashTicks() {
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    auto* timer = launcher.splash.findChild<QTimer*>("ticks");
    auto* pro = launcher.splash.findChild<ombrix::ProgressBar*>("progressBar");
    auto* sound = launcher.splash.findChild<ombrix::StartSound*>("sound");
    QSignalSpy fallBacks(sound, &ombrix::StartSound::fellBack);
    QSignalSpy balloons(trayOf(launcher), &ombrix::TrayIcon::balloonShown);
    QCOMPARE(timer->interval(), 100);
    // The timer runs from construction, before show(), but its ticks are delivered only once the
    // event loop turns below.
    QVERIFY(timer->isActive());
    QVERIFY(trayOf(launcher)->isVisible());  // from creation until the first tick

    struct Tick {
      int value;
      bool trayVisible, timerActive, mainVisible;
    };
    QList<Tick> ticks;
    // Slots run in the order they were connected. The launcher connected its handler during
    // construction, so this one records the state that handler left behind.
    connect(timer, &QTimer::timeout, this, [&] {
      ticks.append({pro->value(), trayOf(launcher)->isVisible(), timer->isActive(), launcher.splash.isVisible()});
    });
    launcher.splash.show();
    // Ten ticks of 100 ms take about one second; the limit of five leaves room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 10, 5000);
    QTest::qWait(300);  // no tick after the tenth
    QCOMPARE(ticks.size(), 10);

    // The first nine ticks count the bar from 1 to 9 with the icon hidden and the splash on
    // screen. The tenth brings it to 10, stops the timer, hides the splash and shows the icon
    // again with its balloon.
    for (int i = 0; i < 9; ++i) {
      QCOMPARE(ticks[i].value, i + 1);
      QVERIFY(!ticks[i].trayVisible);
      QVERIFY(ticks[i].timerActive);
      QVERIFY(ticks[i].mainVisible);
    }
    QCOMPARE(ticks[9].value, 10);
    QVERIFY(ticks[9].trayVisible);
    QVERIFY(!ticks[9].timerActive);
    QVERIFY(!ticks[9].mainVisible);
    QCOMPARE(balloons.size(), 1);
    QCOMPARE(balloons[0][1].toString(), QStringLiteral("Ombrix2 запущено в треї"));
    QCOMPARE(fallBacks.size(), 1);  // no huhu.wav here: the default beep
    QCOMPARE(standIns.visible(), ToolSet{});
    // With a tray present the launcher needs no window of its own.
    QCOMPARE(launcher.splash.findChild<ombrix::FallbackWindow*>(), nullptr);
  }

  // Past the splash with no tray: the launcher waits a moment for one, then
  // shows its entries in a window of their own, which ends the run when
  // closed.
  void withoutTrayTheLauncherGetsAWindow() {
    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::None);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    QSignalSpy balloons(trayOf(launcher), &ombrix::TrayIcon::balloonShown);
    launcher.splash.show();
    // Ticks are called directly, with no event loop in between, so the real timer can't add any
    // and the splash is over at once.
    for (int i = 0; i < 10; ++i) launcher.splash.onTick();
    QVERIFY(!launcher.splash.isVisible());
    // Still in the wait for a late tray, so the window must not exist yet.
    QCOMPARE(launcher.splash.findChild<ombrix::FallbackWindow*>(), nullptr);

    ombrix::FallbackWindow* fallback = nullptr;
    // The window is created during the wait, so the lookup is repeated at every try and the
    // pointer assigned anew.
    QTRY_VERIFY_WITH_TIMEOUT((fallback = launcher.splash.findChild<ombrix::FallbackWindow*>()) && fallback->isVisible(),
                             10000);
    QStringList captions;
    // findChildren() gives the buttons in the order they were added. The seven captions are those
    // of the menu without its separator.
    for (QToolButton* b : fallback->findChildren<QToolButton*>()) captions << b->text();
    QCOMPARE(captions, (QStringList{"Quillo Calculator", "Bexolan", "Квадратне Рівняння", "Степінь",
                                    "Тригонометричні рівняння", "Про Ombrix", "Вихід"}));

    // Buttons carry the same object names as the menu's actions; the type asked for and the search
    // starting at the window keep them apart.
    QTest::mouseClick(fallback->findChild<QToolButton*>("quadraticEntry"), Qt::LeftButton);
    QCOMPARE(standIns.visible(), ToolSet{Tool::Quadratic});
    // The balloon text is still set without a tray, although no balloon is shown.
    QCOMPARE(trayOf(launcher)->balloonHint(), QStringLiteral("Квадратне рівняння Запущено"));
    QCOMPARE(balloons.size(), 0);  // nowhere to show them

    QSignalSpy closing(&launcher.splash, &ombrix::SplashWindow::closing);
    // With no tray this window is the only way to reach the launcher, so closing it must announce
    // the end of the run, exactly once.
    fallback->close();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!trayOf(launcher)->isVisible());
  }

  // A tray that comes after the splash (a panel started after the program,
  // or one restarting) takes the icon, and the launcher's window goes by
  // itself; closing that window while the icon lives no longer ends the run.
  void aTrayThatComesLateTakesOver_data() {
    QTest::addColumn<bool>("beforeTheWindow");
    QTest::newRow("during the wait") << true;
    QTest::newRow("after the window showed") << false;
  }
  void aTrayThatComesLateTakesOver() {
    QFETCH(bool, beforeTheWindow);
    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::None);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    launcher.splash.show();
    for (int i = 0; i < 10; ++i) launcher.splash.onTick();
    if (!beforeTheWindow) QTRY_VERIFY_WITH_TIMEOUT(launcher.splash.findChild<ombrix::FallbackWindow*>(), 10000);

    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::StatusNotifier);
    // Emitted by hand, and only after the place was changed, so that whoever handles the signal
    // finds the new tray already there.
    emit trayOf(launcher)->trayAvailableChanged(true);
    // Null in the first row, where the tray came before any window was made. The lookup at the end
    // of the test therefore fetches it again.
    auto* fallback = launcher.splash.findChild<ombrix::FallbackWindow*>();
    if (beforeTheWindow) {
      QVERIFY(!launcher.splash.findChild<QTimer*>("trayWait")->isActive());  // no window will come
      QVERIFY(!launcher.splash.findChild<ombrix::FallbackWindow*>());
    } else {
      QVERIFY(!fallback->isVisible());
      QSignalSpy closing(&launcher.splash, &ombrix::SplashWindow::closing);
      // The takeover has hidden the window, so it is shown again by hand just to be closed. With
      // the icon alive, closing must not be announced.
      fallback->show();
      fallback->close();
      QCOMPARE(closing.size(), 0);
      QVERIFY(trayOf(launcher)->isVisible());
    }

    // The tray goes for good: after the wait the window is back.
    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::None);
    emit trayOf(launcher)->trayAvailableChanged(false);
    QTRY_VERIFY_WITH_TIMEOUT((fallback = launcher.splash.findChild<ombrix::FallbackWindow*>()) && fallback->isVisible(),
                             10000);
  }

  // A second start of the program asks this one to show itself.
  void showYourself_data() {
    QTest::addColumn<ombrix::TrayIcon::Place>("tray");
    QTest::addColumn<bool>("splashOver");
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<bool>("window");
    QTest::newRow("splash on screen: nothing more") << ombrix::TrayIcon::Place::XEmbed << false << false << false;
    QTest::newRow("tray that draws the menu: the start balloon")
        << ombrix::TrayIcon::Place::StatusNotifier << true << true << false;
    QTest::newRow("no tray: the launcher's window") << ombrix::TrayIcon::Place::None << true << false << true;
  }
  void showYourself() {
    QFETCH(ombrix::TrayIcon::Place, tray);
    QFETCH(bool, splashOver);
    QFETCH(bool, balloon);
    QFETCH(bool, window);
    ombrix::TrayIcon::setTrayForTesting(tray);
    StandIns standIns;
    Launcher launcher;
    standIns.handTo(launcher);
    launcher.splash.show();
    if (splashOver)
      for (int i = 0; i < 10; ++i) launcher.splash.onTick();
    // Created after the ticks, so the balloon that the tenth tick shows is not counted, only the
    // one the request brings.
    QSignalSpy balloons(trayOf(launcher), &ombrix::TrayIcon::balloonShown);
    launcher.toolSwitch.onShowRequested();
    QCOMPARE(balloons.size(), balloon ? 1 : 0);
    if (balloon) QCOMPARE(balloons[0][1].toString(), QStringLiteral("Ombrix2 запущено в треї"));
    auto* fallback = launcher.splash.findChild<ombrix::FallbackWindow*>();
    // Checked without waiting: the request has to open the window at once, although the wait for a
    // tray has only just begun. Where no window was made, the null pointer counts as not visible.
    QCOMPARE(fallback && fallback->isVisible(), window);
    QCOMPARE(standIns.visible(), ToolSet{});
  }

  void exitEntryRemovesTheIconAndEndsTheRun() {
    QProcess child;
    // One argument besides the program's path makes argc 2, which is what main() looks for.
    child.start(QCoreApplication::applicationFilePath(), {"--exit-child"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // The exact text also fixes the order: closing is announced first, then the loop ends, with
    // the icon already hidden.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("closing loop ended, icon hidden"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Tested before QTest sees the arguments, as it would reject an option it doesn't know. This is
  // why the file has its own main() and no QTEST_MAIN.
  if (argc == 2 && QByteArray(argv[1]) == "--exit-child") {
    // The child never passes through init(), so it has to choose its tray itself.
    ombrix::TrayIcon::setTrayForTesting(ombrix::TrayIcon::Place::XEmbed);
    return runExitChild();
  }
  TestToolSwitch test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_toolswitch.moc"
