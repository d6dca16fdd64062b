/*
 * Checks how a window is put into the bottom right corner of the screen, which screen size that
 * uses, and how windows are looked up by id. The screen size can be fixed for a test, and cleanup
 * lifts that again so that it does not leak into the next one.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "shell/windowset.h"

class TestWindowSet : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ombrix::SetScreenSizeForTesting({}); }

  void corner_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QPoint>("after");
    // The corner is screen size minus window size: 1024 - 400 = 624 and 768 - 300 = 468.
    QTest::newRow("400x300 on 1024x768") << QSize(1024, 768) << QRect(10, 20, 400, 300) << QPoint(624, 468);
    QTest::newRow("calculator on 1920x1080") << QSize(1920, 1080) << QRect(0, 0, 189, 387) << QPoint(1731, 693);
    QTest::newRow("already in the corner stays") << QSize(800, 600) << QRect(400, 300, 400, 300)
                                                  << QPoint(400, 300);
    // The result is not clamped: 300 - 400 gives -100, so the right edge still meets the screen's.
    QTest::newRow("wider than the screen goes left of 0") << QSize(300, 200) << QRect(5, 5, 400, 100)
                                                          << QPoint(-100, 100);
  }
  void corner() {
    QFETCH(QSize, screen);
    QFETCH(QRect, before);
    QFETCH(QPoint, after);
    ombrix::SetScreenSizeForTesting(screen);
    QWidget window;
    window.setGeometry(before);
    ombrix::PlaceInCorner(window);
    QCOMPARE(window.pos(), after);
    QCOMPARE(window.size(), before.size());
  }

  void screenSizeIsTheWholeScreenUnlessFixed() {
    ombrix::SetScreenSizeForTesting({1024, 768});
    QCOMPARE(ombrix::ScreenSize(), QSize(1024, 768));
    ombrix::SetScreenSizeForTesting({});
    QCOMPARE(ombrix::ScreenSize(), QGuiApplication::primaryScreen()->geometry().size());
  }

  void registeredWindowsAreReachedByTheirName() {
    // Relies on no earlier test in this process having registered Form7.
    QCOMPARE(ombrix::Window(ombrix::WindowId::Form7), nullptr);
    {
      QWidget form7;
      ombrix::RegisterWindow(ombrix::WindowId::Form7, &form7);
      QCOMPARE(ombrix::Window(ombrix::WindowId::Form7), &form7);
      QCOMPARE(ombrix::Window(ombrix::WindowId::Form8), nullptr);
    }
    // A destroyed window is no longer reachable.
    QCOMPARE(ombrix::Window(ombrix::WindowId::Form7), nullptr);
  }
};

QTEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
