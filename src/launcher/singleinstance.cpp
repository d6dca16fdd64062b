#include "launcher/singleinstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include "launcher/buslosswatcher.h"
#include "startup/programinfo.h"

namespace ombrix {

namespace {

const QString kPath = QStringLiteral("/org/example/Ombrix");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// How long a later start waits for the running copy to take its request.
constexpr int kAnswerMs = 1500;
// How long the running copy waits for a request to arrive whole.
constexpr int kRequestWaitMs = 200;

bool PeerIsOwnUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// The socket's address; false when the path is too long for one.
bool Address(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  address = {};
  address.sun_family = AF_UNIX;
  if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, name.constData(), name.size());
  return true;
}

// Sends the request to show itself to the copy listening at `path`.
void AskToShow(const QString& path) {
  sockaddr_un address;
  if (!Address(path, address)) return;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return;
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    (void)!::write(socket, SingleInstance::kShowRequest, std::strlen(SingleInstance::kShowRequest));
  ::close(socket);
}

}  // namespace

// The running copy on the bus: org.freedesktop.Application with Activate
// alone, the request to show itself.
class ApplicationObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

 public:
  explicit ApplicationObject(SingleInstance& owner) : owner_(owner) {}

 public slots:
  void Activate(const QVariantMap&) {
    const QDBusReply<uint> caller = connection().interface()->serviceUid(message().service());
    if (!caller.isValid() || caller.value() != getuid()) {
      sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only the program's own user may ask it to show itself"));
      return;
    }
    emit owner_.showRequested();
  }

 private:
  SingleInstance& owner_;
};

SingleInstance::SingleInstance(QObject* parent, QDBusConnection bus, const QString& runtimeFolder)
    : QObject(parent), bus_(bus), folder_(runtimeFolder) {}

SingleInstance::~SingleInstance() {
  if (object_) bus_.unregisterObject(kPath);
  if (server_ >= 0) ::close(server_);
}

bool SingleInstance::Claim() {
  if (bus_.isConnected()) {
    const std::optional<bool> claimed = ClaimOnBus();
    if (claimed) return *claimed;
  }
  return ClaimWithLock();
}

std::optional<bool> SingleInstance::ClaimOnBus() {
  object_ = std::make_unique<ApplicationObject>(*this);
  // Ready to be asked the moment the name is ours.
  bus_.registerObject(kPath, object_.get(), QDBusConnection::ExportAllSlots);
  const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
      QString::fromLatin1(kAppId), QDBusConnectionInterface::DontQueueService,
      QDBusConnectionInterface::DontAllowReplacement);
  if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
    // A later start that finds the same bus dead looks for the lock: the
    // claim moves there when the bus goes.
    connect(new BusLossWatcher(bus_, this), &BusLossWatcher::lost, this, &SingleInstance::ClaimWithLock);
    return true;
  }
  bus_.unregisterObject(kPath);
  object_.reset();
  if (!reply.isValid()) return std::nullopt;  // the bus would not say: the lock decides
  bus_.call(QDBusMessage::createMethodCall(QString::fromLatin1(kAppId), kPath, kInterface, QStringLiteral("Activate"))
                << QVariantMap(),
            QDBus::Block, kAnswerMs);
  return false;
}

bool SingleInstance::ClaimWithLock() {
  const QString folder =
      folder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder_;
  const QString base = folder + u'/' + QString::fromLatin1(kAppId);
  lock_ = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
  // Only a lock whose process is gone is stale, however old it is.
  lock_->setStaleLockTime(0);
  const QString socketName = base + QStringLiteral(".socket");
  if (lock_->tryLock(0)) {
    Listen(socketName);
    return true;
  }
  // A folder that holds no lock at all leaves the program unclaimed rather
  // than not running.
  if (lock_->error() != QLockFile::LockFailedError) return true;
  AskToShow(socketName);
  return false;
}

void SingleInstance::Listen(const QString& path) {
  sockaddr_un address;
  if (!Address(path, address)) return;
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
  connect(requests_, &QSocketNotifier::activated, this, &SingleInstance::AcceptConnection);
}

void SingleInstance::AcceptConnection() {
  for (int client; (client = ::accept4(server_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ::close(client)) {
    if (!PeerIsOwnUser(client)) continue;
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

#include "singleinstance.moc"
