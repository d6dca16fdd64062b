#pragma once

#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QLockFile>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace ombrix {

class ApplicationObject;

// One running copy of the program per user session. The first start claims
// the session; a later start finds it claimed, asks the running copy to
// show itself and ends. The claim is the bus name "org.example.Ombrix" on
// the session bus where there is one, and otherwise a lock file with a
// local socket beside it in the user's runtime folder. Over either, the
// running copy takes one request only, "show yourself", and only from its
// own user: on the bus the standard org.freedesktop.Application.Activate,
// on the socket the line "show". Should the bus end while the program runs,
// the claim moves to the lock and socket. (A plain Unix socket: Qt's local
// socket would load Qt's network library with every start, for a case few
// meet.)
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus(),
                          const QString& runtimeFolder = QString());
  ~SingleInstance() override;

  // Claims the session for this process. False when another copy holds it;
  // that copy has then been asked to show itself.
  bool Claim();

  // What a later start sends over the socket.
  static constexpr char kShowRequest[] = "show\n";

 signals:
  // A later start asked this copy to show itself.
  void showRequested();

 private:
  friend class ApplicationObject;

  // True or false as Claim; nothing when the bus would not say.
  std::optional<bool> ClaimOnBus();
  bool ClaimWithLock();
  void AcceptConnection();
  void Listen(const QString& path);

  QDBusConnection bus_;
  QString folder_;
  std::unique_ptr<ApplicationObject> object_;
  std::unique_ptr<QLockFile> lock_;
  int server_ = -1;  // the listening socket
  QSocketNotifier* requests_ = nullptr;
};

}  // namespace ombrix
