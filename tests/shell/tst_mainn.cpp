/*
 * Drives a TMainn with plain substitute windows, a fixed screen size and a fixed kind of tray, and
 * checks which windows its menu entries show, hide and move, how the splash counts up to its end,
 * and where the menu and the launcher's own window appear. A test builds its StandIns before its
 * TMainn, triggers entries by object name or emits the tray's signals itself, and reads the result
 * from the widgets and from signal spies. Screen size, tray kind and working directory are
 * process-wide, so init sets them and cleanup restores them around each test. The exit entry ends
 * an event loop, so it is checked in a second process: this same program started with an extra
 * argument.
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

#include "shell/launcherwindow.h"
#include "shell/mainn.h"
#include "shell/startsound.h"
#include "shell/trayicon.h"
#include "shell/windowset.h"
#include "shell/workarea.h"
#include "widgets/progressbar.h"

using ombrix::WindowId;
using WindowSet = QList<WindowId>;
// Test data columns travel through QVariant, which needs these types known to the meta-type
// system. A QList of a declared type is then covered as well, so WindowSet needs no line of its
// own.
Q_DECLARE_METATYPE(WindowId)
Q_DECLARE_METATYPE(ombrix::TrayIcon::Place)

namespace {

// Plain windows stand in for the calculator, the tools and the About
// windows: the launcher only shows, hides and moves them.
struct StandIns {
  // Owns the windows; RegisterWindow gets only the raw pointer. Tests declare their StandIns
  // before the TMainn, so the windows are destroyed after it and outlive whatever it does with
  // them.
  std::map<WindowId, std::unique_ptr<QWidget>> windows;

  StandIns() {
    int n = 0;
    // The order fixes each window's n and so its geometry: Form4 comes fourth, n is 3, and it gets
    // 180x130 at (23, 33). On a 1024x768 screen its corner position is therefore (844, 638).
    // Inserting an id shifts the sizes of those after it, which is harmless as the tests compute
    // corners from the actual sizes.
    for (WindowId id : {WindowId::Quillocalc, WindowId::Form2, WindowId::Form3, WindowId::Form4, WindowId::Form5,
                        WindowId::Form6, WindowId::Form7, WindowId::Form8}) {
      auto window = std::make_unique<QWidget>();
      window->setGeometry(20 + n, 30 + n, 150 + 10 * n, 100 + 10 * n);  // sizes differ
      ombrix::RegisterWindow(id, window.get());
      windows[id] = std::move(window);
      ++n;
    }
  }
  // Uses at(), so an id that has no window throws instead of adding a null entry to the map.
  QWidget& operator[](WindowId id) { return *windows.at(id); }

  // Lists the visible windows in the key order of the map. QList compares element by element, so
  // an expected WindowSet must name its ids in that same order, not in the order the windows were
  // opened.
  WindowSet Visible() const {
    WindowSet visible;
    for (const auto& [id, window] : windows)
      if (window->isVisible()) visible << id;
    return visible;
  }
};

// The windows of which one at a time is to be open. Form2, Form3 and Form8 are left out because
// they follow other rules, so a count over this list is not disturbed by them.
const WindowSet kTools{WindowId::Quillocalc, WindowId::Form4, WindowId::Form5, WindowId::Form6, WindowId::Form7};

// Child run: Mainn never shown, the exit entry chosen from the event loop.
// The loop must end, and with the tray icon already gone.
int RunExitChild() {
  StandIns standIns;
  TMainn mainn;
  auto* tray = mainn.findChild<ombrix::TrayIcon*>("TrayIcon1");
  // The word goes to standard output, where the parent test compares the whole text. Printing here
  // and again after exec() also proves the order: closing is emitted before the loop returns.
  QObject::connect(&mainn, &TMainn::closing, [tray] { std::printf("closing "); });
  // A zero timer fires only once exec() is running. Triggering the entry directly would ask for
  // the end of a loop that has not begun, and exec() would then wait on.
  QTimer::singleShot(0, [&] { mainn.findChild<QAction*>("MenuItem3")->trigger(); });
  const int code = QApplication::exec();
  // Reads the icon while mainn, and with it the tray object, is still alive, so "hidden" means
  // that the exit path hid it and not that a destructor did.
  std::printf("loop ended, icon %s", tray->isVisible() ? "visible" : "hidden");
  return code;
}

}  // namespace

class TestMainn : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> workDir_;
  // The working directory to go back to, saved by init and used by cleanup.
  QString previousDir_;

  // Objects are found by their object names, so renaming one in the launcher makes these lookups
  // return null and the tests dereference it.
  static QAction* Entry(TMainn& mainn, const QString& name) { return mainn.findChild<QAction*>(name); }
  static ombrix::TrayIcon* Tray(TMainn& mainn) { return mainn.findChild<ombrix::TrayIcon*>("TrayIcon1"); }
  static QMenu* Menu(TMainn& mainn) { return mainn.findChild<QMenu*>("mmenu"); }

 private slots:
  void init() {
    // Corner positions are computed from this size, so the expected values hold whatever display
    // the tests run on.
    ombrix::SetScreenSizeForTesting({1024, 768});
    // Most cases want a tray to be there. Tests about a missing or late tray override this before
    // they create their TMainn.
    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::XEmbed);
    // No "huhu.wav" where the splash looks for it.
    previousDir_ = QDir::currentPath();
    // A fresh, empty directory for each test, so a sound file lying where the tests were started
    // cannot change how the splash sounds.
    workDir_ = std::make_unique<QTemporaryDir>();
    QDir::setCurrent(workDir_->path());
  }
  void cleanup() {
    ombrix::SetScreenSizeForTesting({});
    ombrix::TrayIcon::SetTrayForTesting(std::nullopt);
    // Leaves the temporary directory before workDir_ is reset, since resetting deletes it and the
    // process would otherwise stand in a removed directory.
    QDir::setCurrent(previousDir_);
    workDir_.reset();
  }

  void menuEntries() {
    StandIns standIns;
    TMainn mainn;
    const QList<QAction*> entries = Menu(mainn)->actions();
    // Both lists run parallel to the menu's actions, so the index is the expected position.
    // MenuItem5 is the separator: it has an empty caption and is the one entry without an icon.
    const QStringList names{"QuilloCalculator", "MenuItem6", "KR", "CTEPIHb", "MenuItem1", "MenuItem2", "MenuItem5",
                            "MenuItem3"};
    const QStringList captions{"Quillo Calculator", "Bexolan", "Квадратне Рівняння", "Степінь",
                               "Тригонометричні рівняння", "Про Ombrix", "", "Вихід"};
    // Checked before the loop, because QCOMPARE returns from the test on failure and so keeps a
    // longer menu from indexing past the end of the lists.
    QCOMPARE(entries.size(), names.size());
    for (int i = 0; i < entries.size(); ++i) {
      QCOMPARE(entries[i]->objectName(), names[i]);
      QCOMPARE(entries[i]->text(), captions[i]);
      QCOMPARE(entries[i]->isSeparator(), names[i] == "MenuItem5");
      QCOMPARE(entries[i]->icon().isNull(), names[i] == "MenuItem5");
    }
    // The menu is passed along so that a style which answers differently per widget answers for
    // this one.
    QCOMPARE(Menu(mainn)->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Menu(mainn)), 26);

    ombrix::TrayIcon* tray = Tray(mainn);
    QCOMPARE(tray->toolTip(), QStringLiteral("Ombrix 2"));
    QVERIFY(!tray->icon().isNull());
    QCOMPARE(tray->balloonTitle(), QStringLiteral("Інформація"));
    QCOMPARE(tray->balloonFlags(), ombrix::TrayIcon::BalloonIcon::Information);
    QCOMPARE(tray->balloonTimeout(), 300);
  }

  // Every tool entry starts from all windows open, Form3 aside.
  void toolSwitch_data() {
    QTest::addColumn<QString>("entry");
    // The balloon text is a column of its own because it cannot be derived from the caption: the
    // case of letters differs for the quadratic entry, and the last row announces "OmbrixHelp".
    QTest::addColumn<QString>("balloon");
    QTest::addColumn<WindowSet>("visibleAfter");
    // Windows expected in the bottom right corner afterwards. Any window not listed must keep its
    // position, hidden ones included.
    QTest::addColumn<WindowSet>("cornered");
    // The same set that toolSwitch opens, in the order Visible() reports. Using it as the expected
    // result means that nothing was hidden.
    const WindowSet all{WindowId::Quillocalc, WindowId::Form2, WindowId::Form4, WindowId::Form5,
                        WindowId::Form6,      WindowId::Form7, WindowId::Form8};
    QTest::newRow("Quillo Calculator") << "QuilloCalculator" << "Quillo Calculator Запущено"
                                       << WindowSet{WindowId::Quillocalc, WindowId::Form2}
                                       << WindowSet{WindowId::Quillocalc};
    QTest::newRow("Bexolan") << "MenuItem6" << "Bexolan Запущено" << WindowSet{WindowId::Form2, WindowId::Form4}
                             << WindowSet{WindowId::Form4};
    QTest::newRow("Квадратне Рівняння") << "KR" << "Квадратне рівняння Запущено"
                                        << WindowSet{WindowId::Form2, WindowId::Form5} << WindowSet{WindowId::Form5};
    // Form6 is shown but not listed as cornered, so toolSwitch demands that the launcher leaves
    // its position alone.
    QTest::newRow("Степінь: the power window places itself")
        << "CTEPIHb" << "Степінь Запущено" << WindowSet{WindowId::Form2, WindowId::Form6} << WindowSet{};
    QTest::newRow("Тригонометричні рівняння") << "MenuItem1" << "Тригонометричні рівняння Запущено"
                                              << WindowSet{WindowId::Form2, WindowId::Form7}
                                              << WindowSet{WindowId::Form7};
    QTest::newRow("Про Ombrix hides and moves nothing")
        << "MenuItem2" << "OmbrixHelp Запущено" << all << WindowSet{};
  }
  void toolSwitch() {
    QFETCH(QString, entry);
    QFETCH(QString, balloon);
    QFETCH(WindowSet, visibleAfter);
    QFETCH(WindowSet, cornered);
    StandIns standIns;
    TMainn mainn;
    std::map<WindowId, QPoint> before;
    for (auto& [id, window] : standIns.windows) {
      if (id != WindowId::Form3) window->show();
      // Recorded after show(), so a shift caused by showing the window is not mistaken for a move
      // by the launcher.
      before[id] = window->pos();
    }
    // Starts counting only now, so the single balloon expected below belongs to the entry and not
    // to the setup.
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);

    Entry(mainn, entry)->trigger();

    QCOMPARE(Tray(mainn)->balloonHint(), balloon);
    QCOMPARE(balloons.size(), 1);
    QCOMPARE(balloons[0][0].toString(), QStringLiteral("Інформація"));
    QCOMPARE(balloons[0][1].toString(), balloon);
    QCOMPARE(standIns.Visible(), visibleAfter);
    for (auto& [id, window] : standIns.windows) {
      // For Form5, the fifth window with n of 4, the size is 190x140 and the expected corner (834,
      // 628).
      const QPoint expected = cornered.contains(id) ? QPoint(1024 - window->width(), 768 - window->height())
                                                    : before[id];
      QCOMPARE(window->pos(), expected);
    }
  }

  // The same entry again: the balloon shows again, and a window moved away
  // meanwhile goes back to the corner; with the others the power window
  // stays where it is.
  void sameEntryAgain_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<bool>("backInCorner");
    QTest::newRow("calculator") << "QuilloCalculator" << WindowId::Quillocalc << true;
    QTest::newRow("triangle") << "MenuItem6" << WindowId::Form4 << true;
    QTest::newRow("quadratic") << "KR" << WindowId::Form5 << true;
    QTest::newRow("trigonometry") << "MenuItem1" << WindowId::Form7 << true;
    QTest::newRow("power") << "CTEPIHb" << WindowId::Form6 << false;
  }
  void sameEntryAgain() {
    QFETCH(QString, entry);
    QFETCH(WindowId, window);
    QFETCH(bool, backInCorner);
    StandIns standIns;
    TMainn mainn;
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);
    Entry(mainn, entry)->trigger();
    // Any place other than the corner would do. It shows whether the second trigger moves the
    // window again or, for the power window, leaves it at (5, 6).
    standIns[window].move(5, 6);
    Entry(mainn, entry)->trigger();
    QCOMPARE(balloons.size(), 2);
    QVERIFY(standIns[window].isVisible());
    const QPoint corner(1024 - standIns[window].width(), 768 - standIns[window].height());
    QCOMPARE(standIns[window].pos(), backInCorner ? corner : QPoint(5, 6));
  }

  // A window is in its place before it maps: window managers and
  // compositors that honour a place only at that moment put it there.
  void placedBeforeShown_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<WindowId>("window");
    QTest::newRow("calculator") << "QuilloCalculator" << WindowId::Quillocalc;
    QTest::newRow("triangle") << "MenuItem6" << WindowId::Form4;
    QTest::newRow("quadratic") << "KR" << WindowId::Form5;
    QTest::newRow("trigonometry") << "MenuItem1" << WindowId::Form7;
  }
  void placedBeforeShown() {
    QFETCH(QString, entry);
    QFETCH(WindowId, window);
    StandIns standIns;
    TMainn mainn;
    // Notes the position at the moment of the show event, which Qt sends before the window
    // appears. Checking after the trigger would not tell a window placed first from one shown and
    // then moved.
    struct PlaceAtShow : QObject {
      QPoint at;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) at = static_cast<QWidget*>(watched)->pos();
        // Lets the event go on to the window; returning true would swallow it. If no show event
        // came, the position would stay (0, 0) and the comparison with the corner would fail.
        return false;
      }
    } placeAtShow;
    standIns[window].installEventFilter(&placeAtShow);
    Entry(mainn, entry)->trigger();
    QCOMPARE(placeAtShow.at, QPoint(1024 - standIns[window].width(), 768 - standIns[window].height()));
  }

  // The About window joins the open tool instead of replacing it, but the next tool closes both.
  void aboutThenToolHidesAbout() {
    StandIns standIns;
    TMainn mainn;
    Entry(mainn, "KR")->trigger();
    Entry(mainn, "MenuItem2")->trigger();
    QCOMPARE(standIns.Visible(), (WindowSet{WindowId::Form5, WindowId::Form8}));
    Entry(mainn, "MenuItem1")->trigger();
    QCOMPARE(standIns.Visible(), WindowSet{WindowId::Form7});
  }

  // Form2 is opened by hand, and no entry may hide it. The run passes through the About entry,
  // which leaves the previous tool open, so the count of visible tools stays at one there too.
  void triangleAboutSurvivesEveryToolSwitch() {
    StandIns standIns;
    TMainn mainn;
    standIns[WindowId::Form2].show();
    for (const char* entry : {"QuilloCalculator", "MenuItem6", "KR", "CTEPIHb", "MenuItem1", "MenuItem2",
                              "QuilloCalculator"}) {
      Entry(mainn, entry)->trigger();
      QVERIFY2(standIns[WindowId::Form2].isVisible(), entry);
      int toolsVisible = 0;
      for (WindowId id : kTools) toolsVisible += standIns[id].isVisible();
      QCOMPARE(toolsVisible, 1);
    }
    QVERIFY(!standIns[WindowId::Form3].isVisible());
  }

  // Ticks of the real timer, watched after each tick's handler has run.
  void splashTicks() {
    StandIns standIns;
    TMainn mainn;
    // Timer1 already runs after creation, but its ticks need the event loop. None can pass before
    // the spies and the handler below are connected.
    auto* timer = mainn.findChild<QTimer*>("Timer1");
    auto* pro = mainn.findChild<ombrix::ProgressBar*>("pro");
    auto* sound = mainn.findChild<ombrix::StartSound*>("sound");
    QSignalSpy fallBacks(sound, &ombrix::StartSound::fellBack);
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);
    QCOMPARE(timer->interval(), 100);
    QVERIFY(timer->isActive());
    QVERIFY(Tray(mainn)->isVisible());  // from creation until the first tick

    struct Tick {
      int value;
      bool trayVisible, timerActive, mainnVisible;
    };
    QList<Tick> ticks;
    // Slots run in the order they were connected. The launcher connected its own handler during
    // creation, so this one sees the state that handler left behind.
    connect(timer, &QTimer::timeout, this,
            [&] { ticks.append({pro->value(), Tray(mainn)->isVisible(), timer->isActive(), mainn.isVisible()}); });
    mainn.show();
    // Ten ticks of 100 ms take about a second; the longer limit only allows for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(ticks.size(), 10, 5000);
    QTest::qWait(300);  // no tick after the tenth
    QCOMPARE(ticks.size(), 10);

    for (int i = 0; i < 9; ++i) {
      QCOMPARE(ticks[i].value, i + 1);
      QVERIFY(!ticks[i].trayVisible);
      QVERIFY(ticks[i].timerActive);
      QVERIFY(ticks[i].mainnVisible);
    }
    // The tenth tick does everything at once: progress at 10, tray icon back, timer stopped and
    // splash hidden.
    QCOMPARE(ticks[9].value, 10);
    QVERIFY(ticks[9].trayVisible);
    QVERIFY(!ticks[9].timerActive);
    QVERIFY(!ticks[9].mainnVisible);
    QCOMPARE(balloons.size(), 1);
    QCOMPARE(balloons[0][1].toString(), QStringLiteral("Ombrix2 запущено в треї"));
    QCOMPARE(fallBacks.size(), 1);  // no huhu.wav here: the default beep
    QCOMPARE(standIns.Visible(), WindowSet{});
    // With a tray present the entries are reachable through its menu, so no window is created for
    // them.
    QCOMPARE(mainn.findChild<ombrix::LauncherWindow*>(), nullptr);
  }

  // Past the splash with no tray: the launcher waits a moment for one, then
  // shows its entries in a window of their own, which ends the run when
  // closed.
  void withoutTrayTheLauncherGetsAWindow() {
    // Set before TMainn is created, so the launcher never sees the tray that init announced.
    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::None);
    StandIns standIns;
    TMainn mainn;
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);
    mainn.show();
    // Calls the tick handler directly instead of waiting for the timer. The event loop does not
    // run in between, so no real tick can add to the ten.
    for (int i = 0; i < 10; ++i) mainn.Timer1Timer();
    QVERIFY(!mainn.isVisible());
    QCOMPARE(mainn.findChild<ombrix::LauncherWindow*>(), nullptr);

    ombrix::LauncherWindow* launcher = nullptr;
    // The extra parentheses hold an assignment: each retry looks the window up again, as it does
    // not exist until the wait is over. The pointer is used below.
    QTRY_VERIFY_WITH_TIMEOUT((launcher = mainn.findChild<ombrix::LauncherWindow*>()) && launcher->isVisible(), 10000);
    QStringList captions;
    // The separator gets no button, so seven captions remain of the eight menu entries.
    for (QToolButton* b : launcher->findChildren<QToolButton*>()) captions << b->text();
    QCOMPARE(captions, (QStringList{"Quillo Calculator", "Bexolan", "Квадратне Рівняння", "Степінь",
                                    "Тригонометричні рівняння", "Про Ombrix", "Вихід"}));

    // The buttons carry the object names of their menu entries, so the click goes to the quadratic
    // entry and must have the same effect on the windows.
    QTest::mouseClick(launcher->findChild<QToolButton*>("KR"), Qt::LeftButton);
    QCOMPARE(standIns.Visible(), WindowSet{WindowId::Form5});
    QCOMPARE(Tray(mainn)->balloonHint(), QStringLiteral("Квадратне рівняння Запущено"));
    QCOMPARE(balloons.size(), 0);  // nowhere to show them

    QSignalSpy closing(&mainn, &TMainn::closing);
    launcher->close();
    // With no tray icon, closing this window is the user's way out, so it must emit closing
    // exactly once.
    QCOMPARE(closing.size(), 1);
    QVERIFY(!Tray(mainn)->isVisible());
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
    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::None);
    StandIns standIns;
    TMainn mainn;
    mainn.show();
    for (int i = 0; i < 10; ++i) mainn.Timer1Timer();
    if (!beforeTheWindow)
      QTRY_VERIFY_WITH_TIMEOUT(mainn.findChild<ombrix::LauncherWindow*>(), 10000);

    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::StatusNotifier);
    // The test emits the signal itself, so that the launcher learns of the change at a known
    // moment.
    emit Tray(mainn)->trayAvailableChanged(true);
    // Null in the first row, where the wait was cut short. In the second row the check above has
    // already made sure that the window exists; it is hidden, not destroyed.
    auto* launcher = mainn.findChild<ombrix::LauncherWindow*>();
    if (beforeTheWindow) {
      QVERIFY(!mainn.findChild<QTimer*>("trayWait")->isActive());  // no window will come
      QVERIFY(!mainn.findChild<ombrix::LauncherWindow*>());
    } else {
      QVERIFY(!launcher->isVisible());
      QSignalSpy closing(&mainn, &TMainn::closing);
      // Shown again by hand so that close() acts on a visible window. With the icon present this
      // must not emit closing.
      launcher->show();
      launcher->close();
      QCOMPARE(closing.size(), 0);
      QVERIFY(Tray(mainn)->isVisible());
    }

    // The tray goes for good: after the wait the window is back.
    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::None);
    emit Tray(mainn)->trayAvailableChanged(false);
    // Both rows must end here. Visibility is checked as well as existence, since in the second row
    // the window object still exists, hidden.
    QTRY_VERIFY_WITH_TIMEOUT((launcher = mainn.findChild<ombrix::LauncherWindow*>()) && launcher->isVisible(), 10000);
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
    ombrix::TrayIcon::SetTrayForTesting(tray);
    StandIns standIns;
    TMainn mainn;
    mainn.show();
    if (splashOver)
      for (int i = 0; i < 10; ++i) mainn.Timer1Timer();
    // Created after the ticks, so the balloon of the tenth tick is not counted and only the one
    // caused by ShowYourself() is.
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);
    mainn.ShowYourself();
    QCOMPARE(balloons.size(), balloon ? 1 : 0);
    if (balloon) QCOMPARE(balloons[0][1].toString(), QStringLiteral("Ombrix2 запущено в треї"));
    auto* launcher = mainn.findChild<ombrix::LauncherWindow*>();
    // Checked without waiting: when asked, the launcher must show its window at once, not after
    // the usual wait for a tray.
    QCOMPARE(launcher && launcher->isVisible(), window);
    QCOMPARE(standIns.Visible(), WindowSet{});
  }

  // The menu opens centred on the point asked for and never over it, so a
  // second right click on the icon reaches the icon, not an entry; where the
  // icon's rectangle is known, it keeps clear of all of it.
  void menuKeepsClearOfThePointer_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("below");
    // The real screen, not the fixed 1024x768, because the menu is placed on the actual display.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("room below") << QPoint(screen.center().x(), screen.top() + 10) << true;
    QTest::newRow("tray at the bottom") << QPoint(screen.center().x(), screen.bottom() - 10) << false;
    QTest::newRow("bottom-right corner") << QPoint(screen.right() - 5, screen.bottom() - 5) << false;
  }
  void menuKeepsClearOfThePointer() {
    QFETCH(QPoint, pointer);
    QFETCH(bool, below);
    StandIns standIns;
    TMainn mainn;
    QMenu* menu = Menu(mainn);
    // An empty rectangle means that the icon's place is unknown, so the menu has only the point to
    // keep clear of.
    emit Tray(mainn)->menuRequested(pointer, QRect());
    QTRY_VERIFY(menu->isVisible());
    const QRect placed = menu->geometry();
    // Closed before the checks, since a failing one returns at once and would leave the popup
    // open. The geometry was copied first.
    menu->close();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.contains(placed));
    // QRect::bottom() is the last row inside the rectangle. With the pointer at row 700 a menu
    // above it ends at 699 and one below it starts at 701.
    QCOMPARE(below ? placed.top() : placed.bottom(), below ? pointer.y() + 1 : pointer.y() - 1);
    const int centred = pointer.x() - placed.width() / 2;
    // Centred unless that would cross the right edge. On a 1024 wide screen starting at 0, with
    // the pointer at 1018 and a menu 200 wide, centring gives 918 but the limit is 824, so 824 is
    // expected.
    QCOMPARE(placed.left(), std::min(centred, screen.right() + 1 - placed.width()));
  }

  void leftClickDoesNothing() {
    StandIns standIns;
    TMainn mainn;
    standIns[WindowId::Form7].show();
    QSignalSpy balloons(Tray(mainn), &ombrix::TrayIcon::balloonShown);
    emit Tray(mainn)->clicked();
    // Gives a delayed reaction the chance to show up, as the menu may open only after control
    // returns to the event loop.
    QTest::qWait(50);
    QVERIFY(!Menu(mainn)->isVisible());
    QCOMPARE(standIns.Visible(), WindowSet{WindowId::Form7});
    QCOMPARE(balloons.size(), 0);
  }

  void creationMakesItBorderlessAndFitsIt() {
    StandIns standIns;
    TMainn mainn;
    QVERIFY(mainn.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(mainn.size(), QSize(493, 360));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected place is the rectangle at (496, 269) fitted into the work area, so the test
    // also holds on a display too small for it.
    QCOMPARE(mainn.pos(), ombrix::FitIntoWorkArea(QRect(496, 269, 493, 360), area));
    QCOMPARE(ombrix::Window(WindowId::Mainn), &mainn);
  }

  void exitEntryRemovesTheIconAndEndsTheRun() {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--exit-child"});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    // The exact text proves the order: closing first, then the end of the loop with the icon
    // hidden. A child that hung would already have failed the wait above.
    QCOMPARE(child.readAllStandardOutput(), QByteArray("closing loop ended, icon hidden"));
  }
};

// Written out instead of using QTEST_MAIN, because the child argument must be caught before QTest
// parses the command line and rejects it.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 2 && QByteArray(argv[1]) == "--exit-child") {
    // init does not run in the child, so the tray is fixed here, before TMainn is created.
    ombrix::TrayIcon::SetTrayForTesting(ombrix::TrayIcon::Place::XEmbed);
    return RunExitChild();
  }
  TestMainn test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_mainn.moc"
