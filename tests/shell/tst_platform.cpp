/*
 * Checks the decision whether to prefer X11, which ShouldPreferX11 takes from three values passed
 * in as arguments. No environment has to be changed and no display is needed, so a main without a
 * GUI is enough.
 */
#include <QTest>

#include "shell/platform.h"

class TestPlatform : public QObject {
  Q_OBJECT

 private slots:
  void preferX11_data() {
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("preferX11");
    // The one row that expects true. Each row below changes a single input of it, so a failure
    // points at the condition that broke.
    QTest::newRow("Wayland with XWayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray() << true;
    QTest::newRow("Wayland without an X display") << QByteArray("wayland") << QByteArray() << QByteArray() << false;
    QTest::newRow("the user's own platform wins") << QByteArray("wayland") << QByteArray(":0")
                                                  << QByteArray("wayland") << false;
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray(":0") << QByteArray() << false;
    QTest::newRow("no session type") << QByteArray() << QByteArray(":0") << QByteArray() << false;
  }
  void preferX11() {
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QFETCH(bool, preferX11);
    QCOMPARE(ombrix::ShouldPreferX11(session, display, platform), preferX11);
  }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
