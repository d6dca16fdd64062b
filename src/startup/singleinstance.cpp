#include "startup/singleinstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include "applicationadaptor.h"
#include "applicationproxy.h"
#include "startup/buslosswatcher.h"
#include "startup/programinfo.h"

namespace ombrix {

namespace {

const QString kPath = QStringLiteral("/org/example/Ombrix");
// How long a later start waits for the running copy to take its request.
constexpr int kAnswerMs = 1500;
// How often a later start tries again to reach a copy whose socket is full
// or not there yet (one that started a moment before it).
constexpr int kRetryMs = 20;
// How long the running copy waits for a request to arrive whole.
constexpr int kRequestWaitMs = 200;

bool peerIsOwnUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// The socket's address; false when the path is too long for one.
bool fillSocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), name.size());
  return true;
}

void warn(const QString& text) { std::fprintf(stderr, "ombrix: %s\n", text.toLocal8Bit().constData()); }

QString errorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Sends the request to show itself to the copy listening at `path`, trying
// for at most `waitMs`: a copy that is starting may not listen yet, and one
// that takes no requests (stopped, or hung) fills the socket's queue, which
// would block a plain connect for ever. Empty when the request went out;
// otherwise why not.
QString askToShow(const QString& path, int waitMs) {
  sockaddr_un address;
  if (!fillSocketAddress(path, address)) return QStringLiteral("the path of its socket is too long");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0) return errorText(errno);
    // A Unix socket connects at once or not at all, never "in progress".
    const auto size = ssize_t(std::strlen(SingleInstance::kShowRequest));
    const bool sent = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::send(socket, SingleInstance::kShowRequest, size, MSG_NOSIGNAL) == size;
    const int error = errno;
    ::close(socket);
    if (sent) return {};
    const bool full = error == EAGAIN;
    const bool unheard = error == ECONNREFUSED || error == ENOENT;
    if (!(full || unheard)) return errorText(error);
    if (std::chrono::steady_clock::now() >= deadline) {
      if (full) return QStringLiteral("it has taken no request for %1 ms").arg(waitMs);
      return QStringLiteral("nothing listens on %1").arg(path);
    }
    ::poll(nullptr, 0, kRetryMs);
  }
}

// The lock file's state for this process.
enum class Lock { Taken, HeldByAnother, Unavailable };

// A file in the lock's place that this process cannot open as a lock: not
// a regular file of its own, and so no copy's lock (each copy creates its
// own, readable by its user).
bool cannotBeALock(int error) {
  return error == EACCES || error == EPERM || error == EISDIR || error == ELOOP || error == ENXIO;
}

// Takes the lock at `path` into `fd`. `problem` says why the lock is
// unavailable, or names the process that holds it.
Lock takeLock(const QString& path, int& fd, QString& problem) {
  const QByteArray name = QFile::encodeName(path);
  // A second attempt after replacing what stood in the lock's place, a third
  // when a start that did the same replaced the file this one had locked.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Not blocking on a pipe someone left there; not following a link.
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat file = {};
    int error = fd < 0 ? errno : 0;
    if (fd >= 0 && (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))) {
      ::close(fd);
      fd = -1;
      error = EACCES;
    }
    if (fd < 0) {
      problem = QStringLiteral("cannot open %1: %2").arg(path, errorText(error));
      if (!cannotBeALock(error)) return Lock::Unavailable;  // no descriptor left, a read-only folder, ...
      if (::unlink(name.constData()) != 0 && ::rmdir(name.constData()) != 0) return Lock::Unavailable;
      continue;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      error = errno;
      if (error == EWOULDBLOCK) {
        // The process that holds it wrote its id there; an older copy's
        // lock, or one being written, may hold none.
        char text[32] = {};
        const ssize_t size = ::pread(fd, text, sizeof text - 1, 0);
        const long pid = size > 0 ? std::strtol(text, nullptr, 10) : 0;
        problem = pid > 0 ? QStringLiteral("process %1").arg(pid) : QStringLiteral("another process");
      } else {
        problem = QStringLiteral("cannot lock %1: %2").arg(path, errorText(error));
      }
      ::close(fd);
      fd = -1;
      return error == EWOULDBLOCK ? Lock::HeldByAnother : Lock::Unavailable;
    }
    struct stat named = {};
    if (::stat(name.constData(), &named) == 0 && named.st_dev == file.st_dev && named.st_ino == file.st_ino) {
      const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
      if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.constData(), pid.size(), 0);
      return Lock::Taken;
    }
    ::close(fd);
    fd = -1;
  }
  problem = QStringLiteral("%1 keeps being replaced").arg(path);
  return Lock::Unavailable;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent, QDBusConnection bus, const QString& runtimeFolder)
    : QObject(parent), bus_(bus), folder_(runtimeFolder) {
  new ApplicationAdaptor(this);
}

SingleInstance::~SingleInstance() {
  if (published_) bus_.unregisterObject(kPath);
  if (server_ >= 0) ::close(server_);
  if (lock_ >= 0) ::close(lock_);
}

SingleInstance::Outcome SingleInstance::claim() {
  if (bus_.isConnected()) {
    const std::optional<Outcome> outcome = claimOnBus();
    if (outcome) return *outcome;
  }
  return claimWithLock();
}

std::optional<SingleInstance::Outcome> SingleInstance::claimOnBus() {
  // Ready to be asked the moment the name is ours.
  published_ = bus_.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
      bus_.interface()->registerService(QString::fromLatin1(kAppId), QDBusConnectionInterface::DontQueueService,
                                        QDBusConnectionInterface::DontAllowReplacement);
  if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
    // A later start that finds the same bus dead looks for the lock: the
    // claim moves there when the bus goes.
    connect(new BusLossWatcher(bus_, this), &BusLossWatcher::lost, this, &SingleInstance::claimWithLock);
    return Outcome::Claimed;
  }
  bus_.unregisterObject(kPath);
  published_ = false;
  if (!reply.isValid()) return std::nullopt;  // the bus would not say: the lock decides
  ApplicationProxy runningCopy(QString::fromLatin1(kAppId), kPath, bus_);
  runningCopy.setTimeout(kAnswerMs);
  runningCopy.Activate({}).waitForFinished();
  return Outcome::AskedRunningCopy;
}

void SingleInstance::Activate(const QVariantMap&) {
  const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
  if (!caller.isValid() || caller.value() != getuid()) {
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the program's own user may ask it to show itself"));
    return;
  }
  emit showRequested();
}

SingleInstance::Outcome SingleInstance::claimWithLock() {
  const QString folder =
      folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder_;
  const QString base = folder + u'/' + QString::fromLatin1(kAppId);
  const QString socketName = base + QStringLiteral(".socket");
  QString problem;
  switch (takeLock(base + QStringLiteral(".lock"), lock_, problem)) {
    case Lock::Taken: listen(socketName); return Outcome::Claimed;
    case Lock::HeldByAnother: {
      // The descriptor of the lock is closed by now: with one descriptor
      // left the request still goes out.
      const QString unanswered = askToShow(socketName, kAnswerMs);
      if (unanswered.isEmpty()) return Outcome::AskedRunningCopy;
      warn(QStringLiteral("already running as %1, which does not answer: %2; not starting a second copy")
               .arg(problem, unanswered));
      return Outcome::RunningCopyDoesNotAnswer;
    }
    case Lock::Unavailable: break;
  }
  // Whether a copy runs cannot be told; one that answers on the socket at
  // once is asked, and otherwise this copy runs, as the user asked.
  if (askToShow(socketName, 0).isEmpty()) return Outcome::AskedRunningCopy;
  warn(QStringLiteral("%1; starting without checking for a running copy").arg(problem));
  listen(socketName);
  return Outcome::Claimed;
}

void SingleInstance::listen(const QString& path) {
  sockaddr_un address;
  if (!fillSocketAddress(path, address)) return;
  // Left by a copy that ended without cleaning up: the lock is ours now.
  ::unlink(address.sun_path);
  server_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (server_ < 0) return;
  // Without the socket the copy cannot be asked, but it runs all the same.
  const mode_t mask = ::umask(077);  // the socket is its user's alone
  const bool bound = ::bind(server_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(server_, 4) != 0) {
    ::close(server_);
    server_ = -1;
    return;
  }
  requests_ = new QSocketNotifier(server_, QSocketNotifier::Read, this);
  connect(requests_, &QSocketNotifier::activated, this, &SingleInstance::acceptConnection);
}

void SingleInstance::acceptConnection() {
  for (int client; (client = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ::close(client)) {
    if (!peerIsOwnUser(client)) continue;
    // One short request, read at once or not at all: a client that says
    // anything else, or keeps the copy waiting, is not heard.
    timeval wait{0, kRequestWaitMs * 1000};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char request[sizeof kShowRequest] = {};
    const ssize_t size = ::recv(client, request, sizeof request, MSG_WAITALL);
    if (size == ssize_t(std::strlen(kShowRequest)) && std::memcmp(request, kShowRequest, size) == 0)
      emit showRequested();
  }
}

}  // namespace ombrix
