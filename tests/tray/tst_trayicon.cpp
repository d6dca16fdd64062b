#include <memory>

#include <QApplication>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/notificationservice.h"
#include "support/privatebus.h"
#include "support/statusnotifierwatcher.h"
#include "tray/menuplacement.h"
#include "tray/trayicon.h"

namespace {

// Two outputs side by side, the second larger, as a laptop with a monitor
// on its right.
const QRect kFirstOutput(0, 0, 1024, 768);
const QRect kSecondOutput(1024, 0, 1280, 1024);

QString outputsConfig() {
  const auto output = [](const QRect& box) {
    return QStringLiteral(R"({"name": "out%1", "x": %1, "y": %2, "width": %3, "height": %4,
                              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
  };
  return QStringLiteral(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false,
                            "screens": [%1, %2]})")
      .arg(output(kFirstOutput), output(kSecondOutput));
}

// The balloon the program draws itself, while it is up.
QWidget* shownBalloon() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == "Balloon" && window->isVisible()) return window;
  return nullptr;
}

// An icon off every tray (no bus), with the menu it opens, as the tool
// switch hands it one.
struct IconWithMenu {
  QMenu menu;
  ombrix::TrayIcon icon;

  IconWithMenu() {
    menu.addAction("Quillo Calculator");
    menu.addAction("Вихід");
    icon.setMenu(&menu);
  }
};

}  // namespace

class TestTrayIcon : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<QDBusConnection> panel_;
  std::unique_ptr<Watcher> watcher_;

  // An icon shown in the panel's host, registered once this returns.
  std::unique_ptr<ombrix::TrayIcon> iconOnThePanel() {
    auto icon = std::make_unique<ombrix::TrayIcon>(nullptr, bus_->connect());
    icon->setBalloonTitle("Інформація");
    icon->setBalloonHint("Степінь Запущено");
    icon->setBalloonTimeout(60000);
    icon->show();
    [&] { QTRY_COMPARE(watcher_->registered.size(), 1); }();
    return icon;
  }

  // The host's call `method`(x, y) on the item, as a click on the icon
  // makes it.
  void hostCalls(const QString& method, QPoint at) {
    panel_->call(QDBusMessage::createMethodCall(watcher_->registered.value(0), "/StatusNotifierItem",
                                                "org.kde.StatusNotifierItem", method)
                     << at.x() << at.y(),
                 QDBus::BlockWithGui);
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

  void init() {
    bus_ = std::make_unique<PrivateBus>();
    if (!bus_->running()) QSKIP("dbus-daemon is not installed");
    panel_ = std::make_unique<QDBusConnection>(bus_->connect());
    watcher_ = std::make_unique<Watcher>(*panel_);
    QVERIFY(watcher_->start(true));
  }
  void cleanup() {
    watcher_.reset();
    panel_.reset();
    bus_.reset();
  }

  // The icon is made before the splash shows, which waits for it: it waits
  // for no answer of the bus (a bus whose daemon hangs holds up no start),
  // and finds the panel's host and the notification service once the bus
  // answers.
  void madeWithoutWaitingForTheBus() {
    NotificationService service(bus_->connect());
    const QDBusConnection bus = bus_->connect();
    bus_->stop();
    QElapsedTimer making;
    making.start();
    ombrix::TrayIcon icon(nullptr, bus);
    const qint64 madeMs = making.elapsed();
    bus_->resume();
    // A call the bus leaves unanswered waits 25 s.
    QVERIFY2(madeMs < 5000, qPrintable(QStringLiteral("made in %1 ms").arg(madeMs)));
    icon.setBalloonHint("Ombrix2 запущено в треї");
    icon.show();
    QTRY_COMPARE(icon.place(), ombrix::TrayIcon::Place::StatusNotifier);
    QTRY_COMPARE(watcher_->registered.size(), 1);
    icon.showBalloonHint();
    QTRY_COMPARE(service.notified.size(), 1);
  }

  // Without a notification service the program draws the balloon, beside
  // the point where the host last said the icon was clicked, on the output
  // that holds it: below a bar at the top, above one at the bottom, off the
  // icon and the bar, centred on the point unless the output's edge is in
  // the way.
  void ownBalloonBesideThePointTheHostNamed_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRect>("output");
    QTest::addColumn<bool>("below");
    QTest::newRow("menu, top bar, second output") << "ContextMenu" << QPoint(1700, 12) << kSecondOutput << true;
    QTest::newRow("left click, bottom bar, first output") << "Activate" << QPoint(500, 755) << kFirstOutput << false;
    QTest::newRow("middle click, second output's corner")
        << "SecondaryActivate" << QPoint(2295, 1015) << kSecondOutput << false;
  }
  void ownBalloonBesideThePointTheHostNamed() {
    QFETCH(QString, method);
    QFETCH(QPoint, at);
    QFETCH(QRect, output);
    QFETCH(bool, below);
    const std::unique_ptr<ombrix::TrayIcon> icon = iconOnThePanel();
    if (QTest::currentTestFailed()) return;
    hostCalls(method, at);
    icon->showBalloonHint();
    QWidget* balloon = shownBalloon();
    QVERIFY(balloon);
    const QRect placed = balloon->frameGeometry();
    QVERIFY2(output.contains(placed), qPrintable(QString("at %1,%2").arg(placed.x()).arg(placed.y())));
    const QRect iconPlace = ombrix::iconAroundPoint(at, output);
    QVERIFY(!placed.intersects(iconPlace));
    QCOMPARE(below ? placed.top() : placed.bottom(), below ? iconPlace.bottom() + 1 : iconPlace.top() - 1);
    if (placed.right() < output.right()) QVERIFY(qAbs(placed.center().x() - at.x()) <= 1);
  }

  // The host's calls on the item: a right click on a host that draws no
  // menu (swaybar) opens the icon's menu beside the point, off the icon; a
  // left or middle click opens nothing and shows no balloon.
  void theHostsClicks_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("menuOpens");
    QTest::newRow("right click") << "ContextMenu" << true;
    QTest::newRow("left click") << "Activate" << false;
    QTest::newRow("middle click") << "SecondaryActivate" << false;
  }
  void theHostsClicks() {
    QFETCH(QString, method);
    QFETCH(bool, menuOpens);
    QMenu menu;
    menu.addAction("Вихід");
    const std::unique_ptr<ombrix::TrayIcon> icon = iconOnThePanel();
    if (QTest::currentTestFailed()) return;
    icon->setMenu(&menu);
    QSignalSpy balloons(icon.get(), &ombrix::TrayIcon::balloonShown);
    const QPoint at(1700, 12);
    hostCalls(method, at);
    QCOMPARE(menu.isVisible(), menuOpens);
    if (menuOpens) QVERIFY(!menu.geometry().intersects(ombrix::iconAroundPoint(at, kSecondOutput)));
    QCOMPARE(balloons.size(), 0);
    menu.close();
  }

  // The menu opens centred on the point asked for and never over it, so a
  // second right click on the icon reaches the icon, not an entry; where the
  // icon's rectangle is known, it keeps clear of all of it.
  void menuKeepsClearOfThePointer_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<bool>("below");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("room below") << QPoint(screen.center().x(), screen.top() + 10) << true;
    QTest::newRow("tray at the bottom") << QPoint(screen.center().x(), screen.bottom() - 10) << false;
    QTest::newRow("bottom-right corner") << QPoint(screen.right() - 5, screen.bottom() - 5) << false;
  }
  void menuKeepsClearOfThePointer() {
    QFETCH(QPoint, pointer);
    QFETCH(bool, below);
    IconWithMenu tray;
    tray.icon.popUpMenu(pointer, QRect());
    QTRY_VERIFY(tray.menu.isVisible());
    const QRect placed = tray.menu.geometry();
    tray.menu.close();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.contains(placed));
    QCOMPARE(below ? placed.top() : placed.bottom(), below ? pointer.y() + 1 : pointer.y() - 1);
    const int centred = pointer.x() - placed.width() / 2;
    QCOMPARE(placed.left(), std::min(centred, screen.right() + 1 - placed.width()));
  }

  // A tool closed just before the right click still holds the focus until
  // the window system reports its loss, and that report closes every open
  // pop-up: the menu waits for it, and opens once it came, or once the
  // icon stops waiting for a report that does not come. (The offscreen
  // platform reports a focus loss only as the focus going to a window shown.)
  void menuWaitsForTheFocusLossOfAWindowJustHidden_data() {
    QTest::addColumn<bool>("reported");
    QTest::newRow("the loss reported") << true;
    QTest::newRow("no report") << false;
  }
  void menuWaitsForTheFocusLossOfAWindowJustHidden() {
    QFETCH(bool, reported);
    IconWithMenu tray;
    QWidget tool;
    QWidget other;
    tool.show();
    tool.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    tool.hide();
    // Waiting for the report, the icon must not give up in this test.
    if (reported) tray.icon.findChild<QTimer*>("focusWait")->setInterval(3600 * 1000);
    tray.icon.popUpMenu(QPoint(500, 10), QRect());
    QVERIFY(!tray.menu.isVisible());
    if (reported) other.show();
    QTRY_VERIFY(tray.menu.isVisible());
    tray.menu.close();
  }

  // With no hidden window holding the focus the menu opens at once.
  void menuOpensAtOnceWithTheFocusOnAShownWindow() {
    IconWithMenu tray;
    QWidget tool;
    tool.show();
    tool.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tool));
    tray.icon.popUpMenu(QPoint(500, 10), QRect());
    QVERIFY(tray.menu.isVisible());
    tray.menu.close();
  }

  // A service that never answers (one the bus starts and that hangs) leaves
  // the balloon to the program, a moment later.
  void anUnansweredNotificationBecomesTheProgramsOwnBalloon() {
    NotificationService service(bus_->connect(), NotificationService::Answers::Held);
    const std::unique_ptr<ombrix::TrayIcon> icon = iconOnThePanel();
    if (QTest::currentTestFailed()) return;
    icon->showBalloonHint();
    QTRY_COMPARE(service.notified.size(), 1);
    QVERIFY(!shownBalloon());
    QTRY_VERIFY(shownBalloon());
  }

  // The session bus ends (its daemon killed, the panel with it): the icon
  // has no tray left, so that an XEmbed tray or the launcher's window takes
  // over.
  void theBusEndingLeavesTheIconWithoutATray() {
    const std::unique_ptr<ombrix::TrayIcon> icon = iconOnThePanel();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(icon->place(), ombrix::TrayIcon::Place::StatusNotifier);
    QSignalSpy trayChanges(icon.get(), &ombrix::TrayIcon::trayAvailableChanged);
    bus_->kill();
    QTRY_COMPARE(trayChanges.size(), 1);
    QCOMPARE(trayChanges[0][0].toBool(), false);
    QCOMPARE(icon->place(), ombrix::TrayIcon::Place::None);
  }
};

int main(int argc, char** argv) {
  QTemporaryDir folder;
  QFile config(folder.filePath("outputs.json"));
  if (!config.open(QIODevice::WriteOnly) || config.write(outputsConfig().toUtf8()) < 0) return 1;
  config.close();
  qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + config.fileName()));
  QApplication app(argc, argv);
  TestTrayIcon test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_trayicon.moc"
