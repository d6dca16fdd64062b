/*
 * Checks that a newly built splash window is frameless, 493 by 360 pixels in size, and placed
 * where fitIntoWorkArea puts its wanted rectangle.
 */
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "launcher/splashwindow.h"
#include "widgets/screenplacement.h"

class TestSplashWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() { ombrix::setScreenForTesting({0, 0, 1024, 768}); }
  void cleanup() { ombrix::setScreenForTesting({}); }

  void creationMakesItBorderlessAndFitsIt() {
    ombrix::SplashWindow splash;
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(splash.size(), QSize(493, 360));
    // Taken from the primary screen at run time, so the expected position isn't tied to one
    // display.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(splash.pos(), ombrix::fitIntoWorkArea(QRect(496, 269, 493, 360), area));
  }
};

QTEST_MAIN(TestSplashWindow)

#include "tst_splashwindow.moc"
