#include <memory>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "support/notificationservice.h"
#include "support/privatebus.h"
#include "tray/desktopnotifications.h"

class TestDesktopNotifications : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateBus> bus_;

  static QIcon emblem() {
    QPixmap picture(64, 64);
    picture.fill(Qt::blue);
    return QIcon(picture);
  }

 private slots:
  void init() {
    bus_ = std::make_unique<PrivateBus>();
    if (!bus_->running()) QSKIP("dbus-daemon is not installed");
    QApplication::setApplicationName("Ombrix");
  }
  void cleanup() { bus_.reset(); }

  void availableOnlyWithAService() {
    ombrix::DesktopNotifications alone(nullptr, bus_->connect());
    QTest::qWait(100);
    QVERIFY(!alone.available());
    NotificationService service(bus_->connect());
    ombrix::DesktopNotifications served(nullptr, bus_->connect());
    QTRY_VERIFY(served.available());
    QTRY_VERIFY(alone.available());  // a service that comes later
  }

  // Every balloon is a banner kept in no list: transient, of normal
  // urgency (a byte, as the protocol has it), naming the program's desktop
  // entry and carrying its icon; closed by the program when its time is up.
  void aBalloonShowsAndGoes() {
    NotificationService service(bus_->connect());
    ombrix::DesktopNotifications notifications(nullptr, bus_->connect());
    QTRY_VERIFY(notifications.available());
    notifications.notify("Інформація", "Ombrix2 запущено в треї", emblem(), 300);
    QTRY_COMPARE(service.notified.size(), 1);
    const NotificationService::Notification& shown = service.notified[0];
    QCOMPARE(shown.appName, QStringLiteral("Ombrix"));
    QCOMPARE(shown.replacesId, 0u);
    QCOMPARE(shown.appIcon, QStringLiteral("org.example.Ombrix"));
    QCOMPARE(shown.summary, QStringLiteral("Інформація"));
    QCOMPARE(shown.body, QStringLiteral("Ombrix2 запущено в треї"));
    QCOMPARE(shown.expireTimeout, -1);  // the program closes it, not the service's clock
    QCOMPARE(shown.hints.value("urgency").metaType(), QMetaType::fromType<uchar>());
    QCOMPARE(shown.hints.value("urgency").value<uchar>(), uchar(1));
    QCOMPARE(shown.hints.value("transient"), QVariant(true));
    QCOMPARE(shown.hints.value("desktop-entry"), QVariant(QStringLiteral("org.example.Ombrix")));

    // (iiibiiay): width, height, row stride, alpha, bits per sample,
    // channels, RGBA bytes.
    const QDBusArgument image = shown.hints.value("image-data").value<QDBusArgument>();
    int width, height, stride, bits, channels;
    bool alpha;
    QByteArray rgba;
    image.beginStructure();
    image >> width >> height >> stride >> alpha >> bits >> channels >> rgba;
    image.endStructure();
    QCOMPARE(channels, 4);
    QCOMPARE(bits, 8);
    QVERIFY(alpha);
    QCOMPARE(rgba.size(), stride * height);
    QCOMPARE(rgba.left(4), QByteArray("\x00\x00\xff\xff", 4));  // opaque blue

    QTRY_COMPARE(service.closed, QList<uint>{41});
  }

  // A balloon that comes while one is up takes its place: they never pile
  // up, and only the last is closed, when its own time is up.
  void aNewBalloonReplacesTheOneUp() {
    NotificationService service(bus_->connect());
    ombrix::DesktopNotifications notifications(nullptr, bus_->connect());
    QTRY_VERIFY(notifications.available());
    QSignalSpy shown(&notifications, &ombrix::DesktopNotifications::shown);
    notifications.notify("Інформація", "Quillo Calculator Запущено", emblem(), 2000);
    QTRY_COMPARE(shown.size(), 1);
    notifications.notify("Інформація", "Bexolan Запущено", emblem(), 300);
    QTRY_COMPARE(service.notified.size(), 2);
    QCOMPARE(service.notified[1].replacesId, 41u);
    QTRY_COMPARE(service.closed, QList<uint>{41});
    QTest::qWait(2000);
    QCOMPARE(service.closed, QList<uint>{41});
  }

  // A service that leaves a notification unanswered (one the bus is still
  // starting, perhaps for ever) or refuses it leaves the balloon to the
  // program within a moment, and later balloons do not wait for it again.
  void anUnansweredOrRefusedNotificationIsLeftToTheProgram_data() {
    QTest::addColumn<NotificationService::Answers>("answers");
    QTest::newRow("unanswered") << NotificationService::Answers::Held;
    QTest::newRow("refused") << NotificationService::Answers::Refused;
  }
  void anUnansweredOrRefusedNotificationIsLeftToTheProgram() {
    QFETCH(NotificationService::Answers, answers);
    NotificationService service(bus_->connect(), answers);
    ombrix::DesktopNotifications notifications(nullptr, bus_->connect());
    QTRY_VERIFY(notifications.available());
    QSignalSpy notShown(&notifications, &ombrix::DesktopNotifications::notShown);
    QElapsedTimer sent;
    sent.start();
    notifications.notify("Інформація", "Ombrix2 запущено в треї", emblem(), 300);
    QTRY_COMPARE(notShown.size(), 1);
    QVERIFY2(sent.elapsed() < 1000, qPrintable(QString("left to the program after %1 ms").arg(sent.elapsed())));
    QCOMPARE(service.notified.size(), 1);
    QVERIFY(!notifications.available());
  }

  // An answer after the program showed the balloon itself: the service's
  // is closed at once, and the service counts again.
  void aLateAnswerIsClosedAtOnce() {
    NotificationService service(bus_->connect(), NotificationService::Answers::Held);
    ombrix::DesktopNotifications notifications(nullptr, bus_->connect());
    QTRY_VERIFY(notifications.available());
    QSignalSpy notShown(&notifications, &ombrix::DesktopNotifications::notShown);
    notifications.notify("Інформація", "Bexolan Запущено", emblem(), 60000);
    QTRY_COMPARE(notShown.size(), 1);
    service.answer();
    QTRY_COMPARE(service.closed, QList<uint>{41});
    QVERIFY(notifications.available());
  }

  // With the bus, the service is gone too; nothing is sent to a bus that
  // is not there.
  void theServiceGoesWithTheBus() {
    NotificationService service(bus_->connect());
    ombrix::DesktopNotifications notifications(nullptr, bus_->connect());
    QTRY_VERIFY(notifications.available());
    bus_->kill();
    QTRY_VERIFY(!notifications.available());
  }
};

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
