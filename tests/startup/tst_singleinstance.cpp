#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "startup/singleinstance.h"
#include "support/privatebus.h"

using Outcome = ombrix::SingleInstance::Outcome;

namespace {

// A bus connection that reaches no bus, as on a desktop without one.
QDBusConnection noBus() { return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"), "none"); }

// Sends `bytes` over the socket at `path`, as another program would.
void send(const QString& path, const QByteArray& bytes) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = QFile::encodeName(path);
  std::memcpy(address.sun_path, name.constData(), name.size());
  const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (client < 0) QFAIL("no socket to send with");
  QVERIFY(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
  QCOMPARE(::write(client, bytes.constData(), bytes.size()), ssize_t(bytes.size()));
  ::close(client);
}

// What the lock file holds, or what stands in its place, before a start.
enum class LockState { Empty, CutShort, Foreign, Unreadable, Folder, FullFolder, ElsewhereWithADeadSocket };

void leave(LockState state, const QString& lock, const QString& socket) {
  QFile file(lock);
  switch (state) {
    case LockState::Empty: QVERIFY(file.open(QIODevice::WriteOnly)); break;
    case LockState::CutShort:
      // A live process's id and name, and no more: the writing was cut off.
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n');
      break;
    case LockState::Foreign:
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(
          "\x7f"
          "ELF\0\0 not a lock of ours");
      break;
    case LockState::Unreadable:
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.close();
      QVERIFY(file.setPermissions({}));
      break;
    case LockState::Folder: QVERIFY(QDir().mkpath(lock)); break;
    case LockState::FullFolder: QVERIFY(QDir().mkpath(lock + "/inside")); break;
    case LockState::ElsewhereWithADeadSocket: {
      // A lock that names a process of another host (the folder shared),
      // and a socket bound but listened on by no one.
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("999999999\ntst_singleinstance\nhost\n");
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray name = QFile::encodeName(socket);
      std::memcpy(address.sun_path, name.constData(), name.size());
      const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
      QVERIFY(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
      ::close(dead);
      break;
    }
  }
}

// Uses up every file descriptor but `left`; gives them back when it goes.
class DescriptorsTaken {
 public:
  explicit DescriptorsTaken(int left) {
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
    for (int i = 0; i < left && !taken_.empty(); ++i) {
      ::close(taken_.back());
      taken_.pop_back();
    }
  }
  ~DescriptorsTaken() {
    for (int fd : taken_) ::close(fd);
  }
  DescriptorsTaken(const DescriptorsTaken&) = delete;
  DescriptorsTaken& operator=(const DescriptorsTaken&) = delete;

 private:
  std::vector<int> taken_;
};

// How long a later start may take to give up on a copy that does not
// answer: its own wait of 1.5 s, with room for a busy machine.
constexpr int kGivesUpWithinMs = 10000;

// The running copy in a process of its own: it claims the session, says
// "claimed" and then "shown" for each request it takes.
class RunningCopy {
 public:
  explicit RunningCopy(const QString& folder) {
    process_.start(QCoreApplication::applicationFilePath(), {"--run", folder});
    ready_ = process_.waitForReadyRead(kGivesUpWithinMs) && process_.readLine() == "claimed\n";
  }
  ~RunningCopy() {
    ::kill(pid_t(process_.processId()), SIGCONT);
    process_.kill();
    process_.waitForFinished();
  }
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  bool ready() const { return ready_; }
  void freeze() { ::kill(pid_t(process_.processId()), SIGSTOP); }
  void thaw() { ::kill(pid_t(process_.processId()), SIGCONT); }
  // The requests it has taken so far.
  int shown() {
    shown_ += process_.readAllStandardOutput().count("shown\n");
    return shown_;
  }

 private:
  QProcess process_;
  bool ready_ = false;
  int shown_ = 0;
};

// A later start in a process of its own, with `descriptorsLeft` file
// descriptors (or all it has, for -1): its outcome, or nothing when it did
// not end in time.
struct LaterStart {
  std::optional<Outcome> outcome;
  QByteArray errors;
};
LaterStart startAgain(const QString& folder, int descriptorsLeft = -1) {
  QProcess start;
  start.start(QCoreApplication::applicationFilePath(), {"--claim", folder, QString::number(descriptorsLeft)});
  LaterStart result;
  if (start.waitForFinished(kGivesUpWithinMs) && start.exitStatus() == QProcess::NormalExit)
    result.outcome = Outcome(start.exitCode());
  else
    start.kill();
  start.waitForFinished();
  result.errors = start.readAllStandardError();
  return result;
}
}  // namespace

Q_DECLARE_METATYPE(LockState)
Q_DECLARE_METATYPE(Outcome)

class TestSingleInstance : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> runtime_;

  QString socket() const { return runtime_->filePath("org.example.Ombrix.socket"); }
  QString lock() const { return runtime_->filePath("org.example.Ombrix.lock"); }

  // Without a bus a first start claims the session, and a second one
  // reaches it over the socket.
  void verifySecondStartShowsTheFirst() {
    ombrix::SingleInstance first(nullptr, noBus(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    ombrix::SingleInstance second(nullptr, noBus(), runtime_->path());
    QCOMPARE(second.claim(), Outcome::AskedRunningCopy);
    QTRY_COMPARE(shown.size(), 1);
  }

 private slots:
  void init() { runtime_ = std::make_unique<QTemporaryDir>(); }
  void cleanup() { runtime_.reset(); }

  // Without a session bus: a lock file in the runtime folder, and a socket
  // beside it that the running copy listens on.
  void aSecondStartWithoutABusShowsTheFirst() { verifySecondStartShowsTheFirst(); }

  // Whatever a lock file holds, only a live process's lock on it is another
  // copy: the start claims the session, and the start after it reaches it.
  void aLockInAnyStateIsTaken_data() {
    QTest::addColumn<LockState>("state");
    QTest::newRow("empty") << LockState::Empty;
    QTest::newRow("cut short") << LockState::CutShort;
    QTest::newRow("another program's") << LockState::Foreign;
    QTest::newRow("unreadable") << LockState::Unreadable;
    QTest::newRow("a folder in its place") << LockState::Folder;
    // One that cannot be replaced either: the socket decides.
    QTest::newRow("a folder of files in its place") << LockState::FullFolder;
    QTest::newRow("another host's, with a socket no one listens on") << LockState::ElsewhereWithADeadSocket;
  }
  void aLockInAnyStateIsTaken() {
    QFETCH(LockState, state);
    if (state == LockState::Unreadable && ::geteuid() == 0) QSKIP("root reads every file");
    leave(state, lock(), socket());
    if (QTest::currentTestFailed()) return;
    verifySecondStartShowsTheFirst();
  }

  // A copy that holds the lock but takes no requests, stopped or without
  // its socket: later starts give up in bounded time and say so, and none
  // runs as a second copy. The requests that fitted in the socket's queue
  // reach the stopped copy once it goes on.
  void aCopyThatDoesNotAnswerIsReported_data() {
    QTest::addColumn<bool>("frozen");  // or its socket gone
    QTest::newRow("stopped") << true;
    QTest::newRow("its socket gone") << false;
  }
  void aCopyThatDoesNotAnswerIsReported() {
    QFETCH(bool, frozen);
    RunningCopy running(runtime_->path());
    QVERIFY(running.ready());
    if (frozen)
      running.freeze();
    else
      QVERIFY(QFile::remove(socket()));
    // More starts than the socket's queue holds.
    int asked = 0;
    for (int start = 0; start < 8; ++start) {
      const LaterStart later = startAgain(runtime_->path());
      QVERIFY2(later.outcome, "a later start hangs");
      QVERIFY(*later.outcome != Outcome::Claimed);
      if (*later.outcome == Outcome::AskedRunningCopy) {
        ++asked;
        continue;
      }
      QVERIFY2(later.errors.contains("ombrix: already running as process ") &&
                   later.errors.contains("which does not answer"),
               later.errors.constData());
    }
    QVERIFY(asked < 8);
    running.thaw();
    QTRY_COMPARE(running.shown(), asked);
  }

  // Without descriptors to spare a start still reaches the running copy
  // with the one it has; with none at all it cannot tell, and runs.
  void fewDescriptors_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("one left") << 1 << Outcome::AskedRunningCopy;
    QTest::newRow("none left") << 0 << Outcome::Claimed;
  }
  void fewDescriptors() {
    QFETCH(int, left);
    QFETCH(Outcome, outcome);
    RunningCopy running(runtime_->path());
    QVERIFY(running.ready());
    const LaterStart later = startAgain(runtime_->path(), left);
    QCOMPARE(later.outcome, std::optional(outcome));
    if (outcome == Outcome::AskedRunningCopy) {
      QTRY_COMPARE(running.shown(), 1);
    } else {
      QVERIFY2(later.errors.contains("ombrix: cannot open ") && later.errors.contains("starting without checking"),
               later.errors.constData());
    }
  }

  // The copy that holds the bus name when the bus ends is still the one
  // running: a later start that finds that bus dead reaches it over the
  // socket instead of running beside it.
  void theClaimMovesToTheSocketWhenTheBusEnds() {
    PrivateBus bus;
    if (!bus.running()) QSKIP("dbus-daemon is not installed");
    ombrix::SingleInstance first(nullptr, bus.connect(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    bus.kill();
    QTRY_VERIFY(QFile::exists(socket()));
    ombrix::SingleInstance second(nullptr, noBus(), runtime_->path());
    QCOMPARE(second.claim(), Outcome::AskedRunningCopy);
    QTRY_COMPARE(shown.size(), 1);
  }

  void theClaimGoesWithTheCopyThatHeldIt() {
    auto first = std::make_unique<ombrix::SingleInstance>(nullptr, noBus(), runtime_->path());
    QCOMPARE(first->claim(), Outcome::Claimed);
    first.reset();
    ombrix::SingleInstance next(nullptr, noBus(), runtime_->path());
    QCOMPARE(next.claim(), Outcome::Claimed);
  }

  // A copy that crashed leaves its lock behind; its process is gone, so the
  // lock no longer counts.
  void aLockLeftByACrashDoesNotCount() {
    QProcess crashed;
    crashed.start(QCoreApplication::applicationFilePath(), {"--claim-and-crash", runtime_->path()});
    QVERIFY(crashed.waitForFinished());
    QVERIFY(QFile::exists(lock()));
    ombrix::SingleInstance next(nullptr, noBus(), runtime_->path());
    QCOMPARE(next.claim(), Outcome::Claimed);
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
    ombrix::SingleInstance first(nullptr, noBus(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    send(socket(), sent);
    // The request that comes after shows that the one before was heard.
    send(socket(), "show\n");
    QTRY_COMPARE(shown.size(), shows ? 2 : 1);
  }

  void theSocketIsItsUsersAlone() {
    ombrix::SingleInstance first(nullptr, noBus(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QCOMPARE(
        QFile::permissions(socket()) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
  }

  // With a session bus: the name org.example.Ombrix, and the standard
  // Activate of org.freedesktop.Application as the request.
  void aSecondStartOnTheBusShowsTheFirst() {
    PrivateBus bus;
    if (!bus.running()) QSKIP("dbus-daemon is not installed");
    ombrix::SingleInstance first(nullptr, bus.connect(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    ombrix::SingleInstance second(nullptr, bus.connect(), runtime_->path());
    // The running copy answers from the event loop, which the blocking
    // request of the second start does not run: it gives up waiting.
    QCOMPARE(second.claim(), Outcome::AskedRunningCopy);
    QTRY_COMPARE(shown.size(), 1);
    QVERIFY(!QFile::exists(socket()));  // the bus decided; no lock was taken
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
    ombrix::SingleInstance first(nullptr, bus.connect(), runtime_->path());
    QCOMPARE(first.claim(), Outcome::Claimed);
    QSignalSpy shown(&first, &ombrix::SingleInstance::showRequested);
    QDBusMessage call = QDBusMessage::createMethodCall("org.example.Ombrix", "/org/example/Ombrix",
                                                       "org.freedesktop.Application", method);
    call.setArguments(arguments);
    QDBusConnection other = bus.connect();
    QDBusPendingCall pending = other.asyncCall(call);
    QTRY_VERIFY(pending.isFinished());
    QCOMPARE(pending.isError(), !shows);
    QCOMPARE(shown.size(), shows ? 1 : 0);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QByteArray mode = argc >= 3 ? argv[1] : "";
  const QString folder = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (mode == "--claim-and-crash") {
    ombrix::SingleInstance crashing(nullptr, noBus(), folder);
    if (crashing.claim() != Outcome::Claimed) return 1;
    std::_Exit(0);  // no destructor, no unlock: as a crash leaves it
  }
  if (mode == "--claim" && argc == 4) {
    // The outcome is the exit code.
    const int left = std::atoi(argv[3]);
    ombrix::SingleInstance later(nullptr, noBus(), folder);
    std::optional<DescriptorsTaken> taken;
    if (left >= 0) taken.emplace(left);
    return int(later.claim());
  }
  if (mode == "--run") {
    ombrix::SingleInstance running(nullptr, noBus(), folder);
    if (running.claim() != Outcome::Claimed) return 1;
    QObject::connect(&running, &ombrix::SingleInstance::showRequested, [] {
      std::fputs("shown\n", stdout);
      std::fflush(stdout);
    });
    std::fputs("claimed\n", stdout);
    std::fflush(stdout);
    return app.exec();
  }
  TestSingleInstance test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_singleinstance.moc"
