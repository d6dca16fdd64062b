#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "launcher/singleinstance.h"
#include "support/privatebus.h"

namespace {

// A bus connection that reaches no bus, as on a desktop without one.
QDBusConnection NoBus() { return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none"); }

// Sends `bytes` over the socket at `path`, as another program would.
void Send(const QString& path, const QByteArray& bytes) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
  QVERIFY(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
  QCOMPARE(::write(client, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
  ::close(client);
}

}  // namespace

class TestSingleInstance : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> runtime_;

  QString Socket() const { return runtime_->filePath("org.example.Ombrix.socket"); }

 private slots:
  void init() { runtime_ = std::make_unique<QTemporaryDir>(); }
  void cleanup() { runtime_.reset(); }

  // Without a session bus: a lock file in the runtime folder, and a socket
  // beside it that the running copy listens on.
  void aSecondStartWithoutABusShowsTheFirst() {
    ombrix::SingleInstance first(nullptr, NoBus(), runtime_->path());
    QVERIFY(first.Claim());
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    ombrix::SingleInstance second(nullptr, NoBus(), runtime_->path());
    QVERIFY(!second.Claim());
    QTRY_COMPARE(shown.size(), 1);
  }

  // The copy that holds the bus name when the bus ends is still the one
  // running: a later start that finds that bus dead reaches it over the
  // socket instead of running beside it.
  void theClaimMovesToTheSocketWhenTheBusEnds() {
    PrivateBus bus;
    if (!bus.running()) QSKIP("dbus-daemon is not installed");
    ombrix::SingleInstance first(nullptr, bus.Connect(), runtime_->path());
    QVERIFY(first.Claim());
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    bus.Kill();
    QTRY_VERIFY(QFile::exists(Socket()));
    ombrix::SingleInstance second(nullptr, NoBus(), runtime_->path());
    QVERIFY(!second.Claim());
    QTRY_COMPARE(shown.size(), 1);
  }

  void theClaimGoesWithTheCopyThatHeldIt() {
    auto first = std::make_unique<ombrix::SingleInstance>(nullptr, NoBus(), runtime_->path());
    QVERIFY(first->Claim());
    first.reset();
    ombrix::SingleInstance next(nullptr, NoBus(), runtime_->path());
    QVERIFY(next.Claim());
  }

  // A copy that crashed leaves its lock behind; its process is gone, so the
  // lock no longer counts.
  void aLockLeftByACrashDoesNotCount() {
    QProcess crashed;
    crashed.start(QCoreApplication::applicationFilePath(), {"--claim-and-crash", runtime_->path()});
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFile::exists(runtime_->filePath("org.example.Ombrix.lock")));
    ombrix::SingleInstance next(nullptr, NoBus(), runtime_->path());
    QVERIFY(next.Claim());
  }

  // The socket hears one request: "show", whole and alone.
  void theSocketHearsShowAlone_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("shows");
    QTest::newRow("the request") << QByteArray("show\n") << true;
    QTest::newRow("anything else") << QByteArray("quit\n") << false;
    QTest::newRow("more than the request") << QByteArray("show\nquit\n") << false;
    QTest::newRow("part of it") << QByteArray("sho") << false;
    QTest::newRow("nothing") << QByteArray() << false;
  }
  void theSocketHearsShowAlone() {
    QFETCH(QByteArray, sent);
    QFETCH(bool, shows);
    ombrix::SingleInstance first(nullptr, NoBus(), runtime_->path());
    QVERIFY(first.Claim());
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    Send(Socket(), sent);
    // The request that comes after shows that the one before was heard.
    Send(Socket(), "show\n");
    QTRY_COMPARE(shown.size(), shows ? 2 : 1);
  }

  void theSocketIsItsUsersAlone() {
    ombrix::SingleInstance first(nullptr, NoBus(), runtime_->path());
    QVERIFY(first.Claim());
    QCOMPARE(QFile::permissions(Socket()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                             QFile::WriteOther),
             QFile::Permissions());
  }

  // With a session bus: the name org.example.Ombrix, and the standard
  // Activate of org.freedesktop.Application as the request.
  void aSecondStartOnTheBusShowsTheFirst() {
    PrivateBus bus;
    if (!bus.running()) QSKIP("dbus-daemon is not installed");
    ombrix::SingleInstance first(nullptr, bus.Connect(), runtime_->path());
    QVERIFY(first.Claim());
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    ombrix::SingleInstance second(nullptr, bus.Connect(), runtime_->path());
    // The running copy answers from the event loop, which the blocking
    // request of the second start does not run: it gives up waiting.
    QVERIFY(!second.Claim());
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(!QFile::exists(Socket()));  // the bus decided; no lock was taken
  }

  void theBusHearsActivateAlone_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<bool>("shows");
    QTest::newRow("Activate") << "Activate" << QVariantList{QVariantMap()} << true;
    QTest::newRow("Open") << "Open" << QVariantList{QStringList{"file:///etc/passwd"}, QVariantMap()} << false;
    QTest::newRow("ActivateAction") << "ActivateAction" << QVariantList{QString("quit"), QVariantList(), QVariantMap()}
                                    << false;
  }
  void theBusHearsActivateAlone() {
    QFETCH(QString, method);
    QFETCH(QVariantList, arguments);
    QFETCH(bool, shows);
    PrivateBus bus;
    if (!bus.running()) QSKIP("dbus-daemon is not installed");
    ombrix::SingleInstance first(nullptr, bus.Connect(), runtime_->path());
    QVERIFY(first.Claim());
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    QDBusMessage call = QDBusMessage::createMethodCall("org.example.Ombrix", "/org/example/Ombrix",
                                                      "org.freedesktop.Application", method);
    call.setArguments(arguments);
    QDBusConnection other = bus.Connect();
    QDBusPendingCall pending = other.asyncCall(call);
    QTRY_VERIFY(pending.isFinished());
    QCOMPARE(pending.isError(), !shows);
    QCOMPARE(shown.size(), shows ? 1 : 0);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--claim-and-crash") {
    ombrix::SingleInstance crashing(nullptr, NoBus(), QString::fromLocal8Bit(argv[2]));
    if (!crashing.Claim()) return 1;
    std::_Exit(0);  // no destructor, no unlock: as a crash leaves it
  }
  TestSingleInstance test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
