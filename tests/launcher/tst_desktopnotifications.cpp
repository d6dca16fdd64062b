#include <memory>

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

#include "launcher/desktopnotifications.h"
#include "support/privatebus.h"

namespace {

// A notification service as a desktop runs one: it keeps what each Notify
// brought and which notifications were closed.
class Service : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  struct Notification {
    QString appName;
    uint replacesId;
    QString appIcon;
    QString summary;
    QString body;
    QVariantMap hints;
    int expireTimeout;
  };

  explicit Service(QDBusConnection bus) : bus_(bus) {
    bus_.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportAllSlots);
    bus_.registerService("org.freedesktop.Notifications");
  }

  QList<Notification> notified;
  QList<uint> closed;

 public slots:
  uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
              const QString& body, const QStringList&, const QVariantMap& hints, int expireTimeout) {
    notified.append({appName, replacesId, appIcon, summary, body, hints, expireTimeout});
    return replacesId ? replacesId : ++lastId_;
  }
  void CloseNotification(uint id) { closed.append(id); }
  QStringList GetCapabilities() { return {"body"}; }

 private:
  QDBusConnection bus_;
  uint lastId_ = 40;
};

}  // namespace

class TestDesktopNotifications : public QObject {
  Q_OBJECT

  std::unique_ptr<PrivateBus> bus_;

  static QIcon Emblem() {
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
    ombrix::DesktopNotifications alone(nullptr, bus_->Connect());
    QTest::qWait(100);
    QVERIFY(!alone.available());
    Service service(bus_->Connect());
    ombrix::DesktopNotifications served(nullptr, bus_->Connect());
    QTRY_VERIFY(served.available());
    QTRY_VERIFY(alone.available());  // a service that comes later
  }

  // Every balloon is a banner kept in no list: transient, of normal
  // urgency (a byte, as the protocol has it), naming the program's desktop
  // entry and carrying its icon; closed by the program when its time is up.
  void aBalloonShowsAndGoes() {
    Service service(bus_->Connect());
    ombrix::DesktopNotifications notifications(nullptr, bus_->Connect());
    QTRY_VERIFY(notifications.available());
    notifications.Show("Інформація", "Ombrix2 запущено в треї", Emblem(), 300);
    QTRY_COMPARE(service.notified.size(), 1);
    const Service::Notification& shown = service.notified[0];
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
    Service service(bus_->Connect());
    ombrix::DesktopNotifications notifications(nullptr, bus_->Connect());
    QTRY_VERIFY(notifications.available());
    QSignalSpy shown(&notifications, &ombrix::DesktopNotifications::shown);
    notifications.Show("Інформація", "Quillo Calculator Запущено", Emblem(), 2000);
    QTRY_COMPARE(shown.size(), 1);
    notifications.Show("Інформація", "Bexolan Запущено", Emblem(), 300);
    QTRY_COMPARE(service.notified.size(), 2);
    QCOMPARE(service.notified[1].replacesId, 41u);
    QTRY_COMPARE(service.closed, QList<uint>{41});
    QTest::qWait(2000);
    QCOMPARE(service.closed, QList<uint>{41});
  }
};

QTEST_MAIN(TestDesktopNotifications)
#include "tst_desktopnotifications.moc"
