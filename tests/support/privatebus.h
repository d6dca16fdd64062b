#pragma once

#include <signal.h>

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// A D-Bus session bus of the test's own (dbus-daemon, set up as the
// end-to-end sessions' bus), so that what the program puts on a bus can be
// watched without touching the desktop's. It starts no service by itself:
// what runs on it, the test put there. Each connect() is another client of
// it, as the program and a tray host are.
class PrivateBus {
 public:
  PrivateBus() {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
    daemon_.start("dbus-daemon", {QStringLiteral("--config-file=" OMBRIX_TEST_SUPPORT_DIR "/privatebus.conf"),
                                  "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted() || !daemon_.waitForReadyRead(10000)) return;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~PrivateBus() {
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    daemon_.kill();
    daemon_.waitForFinished();
  }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  // Whether the bus runs (dbus-daemon may be missing).
  bool running() const { return !address_.isEmpty(); }

  // Ends the bus at once, as a session's bus ends when its daemon is killed:
  // every client loses its connection without a word from the bus.
  void kill() {
    daemon_.kill();
    daemon_.waitForFinished();
  }

  // Stops the daemon, as a hung one: every call on the bus waits until
  // resume() or its time runs out.
  void stop() { ::kill(pid_t(daemon_.processId()), SIGSTOP); }
  void resume() { ::kill(pid_t(daemon_.processId()), SIGCONT); }

  QDBusConnection connect() {
    const QString name = QStringLiteral("private-bus-%1").arg(names_.size());
    names_.append(name);
    return QDBusConnection::connectToBus(address_, name);
  }

 private:
  QProcess daemon_;
  QString address_;
  QStringList names_;
};
