#pragma once

#include <optional>

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>

class ApplicationAdaptor;
class QSocketNotifier;

namespace ombrix {

// One running copy of the program per user session. The first start claims
// the session; a later start finds it claimed, asks the running copy to
// show itself and ends. The claim is the bus name "org.example.Ombrix" on
// the session bus where there is one, and otherwise a lock on a file with a
// local socket beside it in the user's runtime folder. Over either, the
// running copy takes one request only, "show yourself", and only from its
// own user: on the bus the standard org.freedesktop.Application.Activate,
// on the socket the line "show". Should the bus end while the program runs,
// the claim moves to the lock and socket. (A plain Unix socket: Qt's local
// socket would load Qt's network library with every start, for a case few meet.)
//
// The lock is the kernel's (flock), held for as long as the process lives,
// so what the file holds never decides: a file left empty, cut short or
// written by another program is simply locked anew, and one that cannot be
// opened at all (a folder or an unreadable file in its place) is replaced.
// Only a lock held by a live process is another copy; that copy has 1.5 s
// to take the request, as on the bus, and one that does not (stopped, or
// hung) is reported, not joined by a second copy. A start that cannot even
// open the lock (no file descriptors left) cannot tell and runs, with a
// warning.
//
// The bus interface is declared in org.freedesktop.Application.xml, with
// an adaptor and a proxy generated from it.
class SingleInstance : public QObject, protected QDBusContext {
  Q_OBJECT

 public:
  explicit SingleInstance(QObject* parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus(),
                          const QString& runtimeFolder = QString());
  ~SingleInstance() override;

  enum class Outcome {
    Claimed,                   // this process is the running copy
    AskedRunningCopy,          // the running copy has the request to show itself
    RunningCopyDoesNotAnswer,  // another copy holds the claim but took no request
  };

  // Claims the session for this process, or asks the copy that holds it to
  // show itself. Every outcome but Claimed and AskedRunningCopy is also
  // told on standard error.
  Outcome claim();

  // What a later start sends over the socket.
  static constexpr char kShowRequest[] = "show\n";

 signals:
  // A later start asked this copy to show itself.
  void showRequested();

 private:
  friend class ::ApplicationAdaptor;

  // A later start's request on the bus.
  void Activate(const QVariantMap& platformData);

  // Nothing when the bus would not say.
  std::optional<Outcome> claimOnBus();
  Outcome claimWithLock();
  void acceptConnection();
  void listen(const QString& path);

  QDBusConnection bus_;
  QString folder_;
  bool published_ = false;  // on the bus, at the application's path
  int lock_ = -1;           // the locked file
  int server_ = -1;         // the listening socket
  QSocketNotifier* requests_ = nullptr;
};

}  // namespace ombrix
