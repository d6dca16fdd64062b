/*
 * Passes table rows of four byte strings to ombrix::ShouldPreferX11 and compares its answer with
 * the flag expected for the row. Everything the decision depends on in these rows arrives as an
 * argument, so a row describes a desktop without changing the environment of the test process.
 */
#include <QTest>

#include "startup/platform.h"

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  void preferX11_data() {
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("preferX11");
    // Default-constructed, so null and empty; the rows pass it for a value that is absent.
    const QByteArray none;
    QTest::newRow("Wayland session with XWayland") << QByteArray("wayland-0") << QByteArray("wayland")
                                                   << QByteArray(":0") << none << true;
    QTest::newRow("sway from a console: session type tty")
        << QByteArray("wayland-1") << QByteArray("tty") << QByteArray(":0") << none << true;
    QTest::newRow("Wayland display, no session type") << QByteArray("wayland-0") << none << QByteArray(":0") << none
                                                      << true;
    QTest::newRow("Wayland session, display not yet named")
        << none << QByteArray("wayland") << QByteArray(":0") << none << true;
    // Same Wayland values as the first row; the missing X display alone turns the answer to false.
    QTest::newRow("Wayland without an X display") << QByteArray("wayland-0") << QByteArray("wayland") << none << none
                                                  << false;
    QTest::newRow("the user's own platform wins") << QByteArray("wayland-0") << QByteArray("wayland")
                                                  << QByteArray(":0") << QByteArray("wayland") << false;
    QTest::newRow("X11 session") << none << QByteArray("x11") << QByteArray(":0") << none << false;
    QTest::newRow("X display alone") << none << none << QByteArray(":0") << none << false;
  }
  void preferX11() {
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QFETCH(bool, preferX11);
    QCOMPARE(ombrix::ShouldPreferX11(wayland, session, display, platform), preferX11);
  }
};

// Creates a QCoreApplication and no GUI, so the test itself runs without a display server.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
