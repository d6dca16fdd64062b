/*
 * Checks what start-up decides from its surroundings: whether to prefer X11, why no display can be
 * reached, whether a session bus is known, and that no bus is launched where none is. The
 * table-driven tests pass the settings as arguments and put real Unix sockets, files or folders
 * into temporary folders for the code under test to find. The last test changes the environment of
 * the test process and does not restore it, so a test added after it would run with the changed
 * PATH, XDG_RUNTIME_DIR and DISPLAY.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "startup/platform.h"

namespace {

// A runtime folder with a Wayland display that answers ("wayland-live": a
// socket listened on) and one that does not ("wayland-gone": a socket that
// a compositor left when it ended).
class RuntimeFolder {
 public:
  // A socket that could not be made is -1 and is passed over here; a row that needs it then fails
  // at its own comparison.
  RuntimeFolder() {
    live_ = bind("wayland-live");
    // Listening is enough for a display that answers: the kernel completes a connection into the
    // queue though nothing here accepts it.
    if (live_ >= 0) ::listen(live_, 1);
    const int gone = bind("wayland-gone");
    // Closing a bound socket leaves its file in the folder, and a connection to it is then
    // refused.
    if (gone >= 0) ::close(gone);
  }
  ~RuntimeFolder() {
    // The socket files go afterwards, with folder_, which is destroyed after this body has run.
    if (live_ >= 0) ::close(live_);
  }
  // A copy would close the same descriptor a second time.
  RuntimeFolder(const RuntimeFolder&) = delete;
  RuntimeFolder& operator=(const RuntimeFolder&) = delete;

  QByteArray path() const { return QFile::encodeName(folder_.path()); }

 private:
  // Returns the bound descriptor, which the caller has to close, or -1 when the socket cannot be
  // made or bound.
  int bind(const char* name) {
    // Zeroed, because the copy below leaves out the terminating null of the path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The local variable hides the method of the same name, hence this->.
    const QByteArray path = this->path() + '/' + name;
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0) return -1;
    // The leading :: picks the system call; plain bind would be this method.
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    ::close(socket);
    return -1;
  }

  QTemporaryDir folder_;
  int live_ = -1;
};

}  // namespace

// Lets a test table hold the type as a column and QFETCH read it back. It has to stand outside any
// namespace and before the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  // X11 is preferred when three things hold: Wayland shows itself by a display name or by the
  // session type, an X display is set, and no platform was chosen. Each false row lacks at least
  // one of them.
  void preferX11_data() {
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("preferX11");
    const QByteArray none;
    QTest::newRow("Wayland session with XWayland")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << none << true;
    QTest::newRow("sway from a console: session type tty")
        << QByteArray("wayland-1") << QByteArray("tty") << QByteArray(":0") << none << true;
    QTest::newRow("Wayland display, no session type")
        << QByteArray("wayland-0") << none << QByteArray(":0") << none << true;
    QTest::newRow("Wayland session, display not yet named")
        << none << QByteArray("wayland") << QByteArray(":0") << none << true;
    QTest::newRow("Wayland without an X display")
        << QByteArray("wayland-0") << QByteArray("wayland") << none << none << false;
    QTest::newRow("the user's own platform wins")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland") << false;
    QTest::newRow("X11 session") << none << QByteArray("x11") << QByteArray(":0") << none << false;
    QTest::newRow("X display alone") << none << none << QByteArray(":0") << none << false;
  }
  void preferX11() {
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QFETCH(bool, preferX11);
    QCOMPARE(ombrix::shouldPreferX11(wayland, session, display, platform), preferX11);
  }

  // No X display answers in these rows: an X server is the end-to-end
  // tests' to start.
  void unreachableDisplay_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<bool>("runtimeFolderSet");
    QTest::addColumn<bool>("waylandSocket");
    QTest::addColumn<std::optional<QString>>("reason");
    const QByteArray none;
    // An empty optional means that there is nothing to report; otherwise it holds the text of the
    // reason.
    const std::optional<QString> reachable;
    const QString noX = "DISPLAY is not set";
    QTest::newRow("nothing at all") << none << none << none << true << false << std::optional(noX);
    QTest::newRow("X chosen") << QByteArray("xcb") << none << none << true << false << std::optional(noX);
    // What follows the colon are options of the plugin, so this counts as xcb.
    QTest::newRow("X chosen with options")
        << QByteArray("xcb:nograb") << none << none << true << false << std::optional(noX);
    QTest::newRow("X chosen, though Wayland answers")
        << QByteArray("xcb") << QByteArray("wayland-live") << none << true << false << std::optional(noX);
    QTest::newRow("Wayland answers") << none << QByteArray("wayland-live") << none << true << false << reachable;
    // One entry of the list that can be reached is enough, though xcb, which comes first, cannot
    // be.
    QTest::newRow("XWayland preferred, Wayland answers")
        << QByteArray("xcb;wayland") << QByteArray("wayland-live") << none << true << false << reachable;
    QTest::newRow("Wayland's EGL plugin")
        << QByteArray("wayland-egl") << QByteArray("wayland-live") << none << true << false << reachable;
    // With no platform chosen both kinds are tried, and the reason names both failures, Wayland
    // first.
    QTest::newRow("Wayland gone") << none << QByteArray("wayland-gone") << none << true << false
                                  << std::optional<QString>("the Wayland display wayland-gone does not answer; " + noX);
    // The session type alone makes Wayland expected, and wayland-0 is the name used when none is
    // given.
    QTest::newRow("a Wayland session naming no display")
        << none << none << QByteArray("wayland") << true << false
        << std::optional<QString>("the Wayland display wayland-0 does not answer; " + noX);
    // Only Wayland was chosen, so the reason says nothing of X. The name is relative and has no
    // folder to be looked up in.
    QTest::newRow("Wayland without a runtime folder")
        << QByteArray("wayland") << QByteArray("wayland-live") << none << false << false
        << std::optional<QString>("XDG_RUNTIME_DIR is not set, which holds the Wayland display wayland-live");
    // An open connection needs neither a display name nor a runtime folder.
    QTest::newRow("a connection handed over") << QByteArray("wayland") << none << none << false << true << reachable;
    QTest::newRow("a Wayland display unset and not wanted")
        << none << none << QByteArray("x11") << true << false << std::optional(noX);
    // Platforms that need neither display are Qt's to judge.
    QTest::newRow("offscreen") << QByteArray("offscreen") << none << none << true << false << reachable;
    // The offscreen entry needs no display, so the unreachable X before it is no reason to stop.
    QTest::newRow("X, else offscreen") << QByteArray("xcb;offscreen") << none << none << true << false << reachable;
  }
  void unreachableDisplay() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(bool, runtimeFolderSet);
    QFETCH(bool, waylandSocket);
    QFETCH(std::optional<QString>, reason);
    // Made for every row, even one that does not pass its path on: there the live socket exists
    // but cannot be found.
    RuntimeFolder runtime;
    ombrix::DisplaySettings settings;
    settings.platform = platform;
    settings.waylandDisplay = wayland;
    settings.sessionType = session;
    if (runtimeFolderSet) settings.runtimeFolder = runtime.path();
    settings.waylandSocket = waylandSocket;
    // Compared as text, so that a failure prints both reasons; "reachable" stands for the empty
    // optional on either side.
    QCOMPARE(ombrix::unreachableDisplay(settings).value_or("reachable"), reason.value_or("reachable"));
  }

  // The path of a Wayland display may stand on its own.
  void anAbsoluteWaylandDisplayNeedsNoRuntimeFolder() {
    RuntimeFolder runtime;
    ombrix::DisplaySettings settings;
    settings.platform = "wayland";
    settings.waylandDisplay = runtime.path() + "/wayland-live";
    QCOMPARE(ombrix::unreachableDisplay(settings), std::optional<QString>());
  }

  // Whether a session bus is there to be reached, or libdbus would have to
  // launch one: the user's bus is a socket named "bus" in the runtime
  // folder ("wayland-gone" stands for a socket of another name).
  void sessionBusKnown_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("bus");  // what stands at XDG_RUNTIME_DIR/bus
    QTest::addColumn<bool>("runtimeFolderSet");
    QTest::addColumn<bool>("known");
    const QByteArray none;
    const QByteArray address("unix:path=/run/user/1000/bus");
    QTest::newRow("an address") << address << none << false << true;
    QTest::newRow("an address and the user's bus") << address << QByteArray("socket") << true << true;
    QTest::newRow("the user's bus") << none << QByteArray("socket") << true << true;
    // The kind of file decides, not whether anyone listens, unlike a Wayland display, which has to
    // answer.
    QTest::newRow("the user's bus, left by a daemon that ended") << none << QByteArray("stale socket") << true << true;
    QTest::newRow("nothing there") << none << none << true << false;
    // Something named bus that is not a socket does not count, be it a file or a folder.
    QTest::newRow("a file named bus") << none << QByteArray("file") << true << false;
    QTest::newRow("a folder named bus") << none << QByteArray("folder") << true << false;
    QTest::newRow("no runtime folder") << none << none << false << false;
  }
  void sessionBusKnown() {
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, bus);
    QFETCH(bool, runtimeFolderSet);
    QFETCH(bool, known);
    QTemporaryDir runtime;
    const QByteArray folder = QFile::encodeName(runtime.path());
    const QByteArray path = folder + "/bus";
    int socket = -1;
    // Matches both "socket" and "stale socket". Neither is listened on; they differ in whether the
    // descriptor is still open during the check.
    if (bus.endsWith("socket")) {
      sockaddr_un name{};
      name.sun_family = AF_UNIX;
      std::memcpy(name.sun_path, path.constData(), path.size());
      socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (socket < 0) QFAIL("no socket to bind");
      QCOMPARE(::bind(socket, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
      // The file stays behind, as after a daemon that ended.
      if (bus == "stale socket") ::close(socket);
    } else if (bus == "file") {
      QFile file(QFile::decodeName(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (bus == "folder") {
      QVERIFY(QDir().mkdir(QFile::decodeName(path)));
    }
    QCOMPARE(ombrix::sessionBusKnown(address, runtimeFolderSet ? folder : QByteArray()), known);
    // Kept open until the check is done. The stale one is closed already, and its number must not
    // be closed again.
    if (bus == "socket") ::close(socket);
  }

  // With no bus known, nothing in the process launches one: neither the
  // program's calls nor Qt's own find a bus, and the dbus-launch that
  // libdbus would run (a stand-in here, first on PATH, that leaves a mark)
  // never runs. Where a bus is known it stays as it was.
  void noBusIsLaunchedWhereNoneIsKnown() {
    QTemporaryDir folder;
    const QString mark = folder.filePath("launched");
    QFile launcher(folder.filePath("dbus-launch"));
    QVERIFY(launcher.open(QIODevice::WriteOnly));
    // The mark is the only trace of a launch, and the failing exit code gives libdbus no bus to
    // use.
    launcher.write(QStringLiteral("#!/bin/sh\ntouch '%1'\nexit 1\n").arg(mark).toLocal8Bit());
    // Writes out the buffered script and gives up the write handle; Linux refuses to run a file
    // that is open for writing.
    launcher.close();
    // Without the right to execute it the script could not run, and a missing mark would prove
    // nothing.
    QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The old PATH stays behind the folder, since the script needs touch.
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + qgetenv("PATH"));
    // This folder holds no socket named bus, so together with the address unset below no bus is
    // known.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // libdbus launches a bus for an X display only.
    qputenv("DISPLAY", ":0");

    // Has to come before the first sessionBus() call, which is where Qt opens its shared
    // connection.
    ombrix::keepOffUnknownSessionBus();
    QVERIFY(!QDBusConnection::sessionBus().isConnected());
    QVERIFY(!QFile::exists(mark));

    // The second half: with an address set a bus is known, and the call must leave the variable as
    // it is. Only the text is compared; nothing connects to it here.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
    ombrix::keepOffUnknownSessionBus();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/run/user/1000/bus"));
  }
};

// Starts with a QCoreApplication, so the tests run where there is no display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
