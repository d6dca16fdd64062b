/*
 * Checks the geometry that keeps windows on a screen: pulling a window into a work area, putting
 * it in the bottom right corner, and choosing the monitor whose work area applies. Most of it is
 * plain arithmetic on rectangles given in the rows, so no real monitors are needed. The tests that
 * go through the program's idea of the screen fix it with setScreenForTesting and must give it
 * back with an empty rectangle, since that setting outlasts the test.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "widgets/screenplacement.h"

using Monitors = QList<ombrix::Monitor>;
// Needed for a list of monitors to be a column of a test table.
Q_DECLARE_METATYPE(Monitors)

class TestScreenPlacement : public QObject {
  Q_OBJECT

 private slots:
  void fit_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("topLeft");
    // Covers x 496 to 988 and y 269 to 628, so an area from the origin must be at least 989 x 629
    // to hold it unmoved.
    const QRect splash(496, 269, 493, 360);
    QTest::newRow("splash inside 1024x768 stays") << splash << QRect(0, 0, 1024, 768) << QPoint(496, 269);
    QTest::newRow("area ending exactly at the splash's edges")
        << splash << QRect(496, 269, 493, 360) << QPoint(496, 269);
    QTest::newRow("one pixel short on the right") << splash << QRect(0, 0, 988, 768) << QPoint(495, 269);
    QTest::newRow("one pixel short at the bottom") << splash << QRect(0, 0, 1024, 628) << QPoint(496, 268);
    // The far edges are lined up: 800 - 493 = 307 and 600 - 360 = 240.
    QTest::newRow("800x600 pulls it left and up") << splash << QRect(0, 0, 800, 600) << QPoint(307, 240);
    QTest::newRow("task bar on the left pushes right")
        << QRect(10, 10, 100, 100) << QRect(48, 0, 976, 768) << QPoint(48, 10);
    QTest::newRow("task bar at the top pushes down")
        << QRect(10, 10, 100, 100) << QRect(0, 30, 1024, 738) << QPoint(10, 30);
    // Lining up the far edges would give 20 + 640 - 700 = -40 and 30 + 480 - 500 = 10, both
    // outside the area, so the near edges are used instead.
    QTest::newRow("larger than the area: left and top edges win")
        << QRect(0, 0, 700, 500) << QRect(20, 30, 640, 480) << QPoint(20, 30);
    // This area ends at x 0, so the window, which reaches to 100, moves left to 0 - 400 = -400.
    QTest::newRow("second monitor's area to the left of the first")
        << QRect(-300, 100, 400, 300) << QRect(-1280, 0, 1280, 1024) << QPoint(-400, 100);
  }
  void fit() {
    QFETCH(QRect, window);
    QFETCH(QRect, area);
    QFETCH(QPoint, topLeft);
    QCOMPARE(ombrix::fitIntoWorkArea(window, area), topLeft);
  }

  void corner_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QPoint>("after");
    // The place is the screen's origin plus its size less the window's: 1024 - 400 = 624 and 768 -
    // 300 = 468. Where the window was before plays no part.
    QTest::newRow("400x300 on 1024x768") << QRect(0, 0, 1024, 768) << QRect(10, 20, 400, 300) << QPoint(624, 468);
    QTest::newRow("calculator on 1920x1080") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 189, 387) << QPoint(1731, 693);
    QTest::newRow("already in the corner stays")
        << QRect(0, 0, 800, 600) << QRect(400, 300, 400, 300) << QPoint(400, 300);
    // Unlike the fit above, the corner wins over the left edge: 300 - 400 = -100.
    QTest::newRow("wider than the screen goes left of 0")
        << QRect(0, 0, 300, 200) << QRect(5, 5, 400, 100) << QPoint(-100, 100);
    // The primary monitor right of a larger secondary one: its own corner,
    // not the one its size alone would name on the left monitor.
    QTest::newRow("primary right of a secondary")
        << QRect(1280, 0, 1024, 768) << QRect(0, 0, 189, 387) << QPoint(2115, 381);
    QTest::newRow("primary below a secondary")
        << QRect(0, 1024, 1024, 768) << QRect(0, 0, 400, 300) << QPoint(624, 1492);
    // The origin counts with its sign: -1024 + 1024 - 400 = -400 and -200 + 768 - 300 = 268.
    QTest::newRow("primary left of the origin")
        << QRect(-1024, -200, 1024, 768) << QRect(0, 0, 400, 300) << QPoint(-400, 268);
  }
  void corner() {
    QFETCH(QRect, screen);
    QFETCH(QRect, before);
    QFETCH(QPoint, after);
    ombrix::setScreenForTesting(screen);
    QWidget window;
    window.setGeometry(before);
    ombrix::placeInCorner(window);
    // Given back before the comparisons, because a failing QCOMPARE leaves the function at once
    // and later tests would see the fixed screen.
    ombrix::setScreenForTesting({});
    QCOMPARE(window.pos(), after);
    QCOMPARE(window.size(), before.size());
  }

  // At a fractional scale Qt rounds a window's place and its size to device
  // pixels each, and a screen of n device pixels is qRound(n / scale)
  // logical ones, so the program knows the screen's end only to within a
  // logical pixel. Each row's screen is given in device pixels; every tool
  // window placed in its corner must end on the screen, less than two
  // logical pixels from its edges.
  void cornerAtScale_data() {
    QTest::addColumn<QRect>("device");
    QTest::addColumn<qreal>("scale");
    const QRect xga(0, 0, 1024, 768);
    const QRect rightOfSecondary(1280, 0, 1024, 768);
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
      QTest::addRow("1024x768 at %g", scale) << xga << scale;
      QTest::addRow("1920x1080 at %g", scale) << QRect(0, 0, 1920, 1080) << scale;
      // Sizes that do not divide evenly: at 1.5 the width 1366 becomes 911 logical pixels, which
      // is 1366.5 device pixels and so more than the screen has, while the height 767 becomes 511,
      // or 766.5, and falls short.
      QTest::addRow("1366x767 at %g", scale) << QRect(0, 0, 1366, 767) << scale;
      QTest::addRow("primary right of a secondary at %g", scale) << rightOfSecondary << scale;
    }
  }
  void cornerAtScale() {
    QFETCH(QRect, device);
    QFETCH(qreal, scale);
    // Qt keeps a screen's origin and scales what lies from there.
    const QRect screen(device.topLeft(), QSize(qRound(device.width() / scale), qRound(device.height() / scale)));
    const QList<QSize> tools{{189, 387}, {536, 373}, {480, 235}, {483, 199}, {464, 188}};
    for (const QSize& window : tools) {
      const QPoint place = ombrix::cornerPosition(window, screen, scale);
      // Place and size are rounded separately, as Qt does it: at 1.25 a 189 x 387 window takes 236
      // x 484 device pixels, from 236.25 and 483.75.
      const QPoint deviceEnd = device.topLeft() + (place - screen.topLeft()) * scale +
                               QPoint(qRound(window.width() * scale), qRound(window.height() * scale));
      // One past the last pixel, like deviceEnd, so equal values mean the window ends exactly at
      // the edge; QRect::right() would be one less.
      const QPoint screenEnd = device.topLeft() + QPoint(device.width(), device.height());
      const QByteArray size = QByteArray::number(window.width()) + "x" + QByteArray::number(window.height());
      QVERIFY2(deviceEnd.x() <= screenEnd.x() && deviceEnd.y() <= screenEnd.y(), size + " runs past the screen");
      // Two logical pixels are 2 * scale device pixels: at 1.5 a gap of 2 passes and 3 fails.
      QVERIFY2(screenEnd.x() - deviceEnd.x() < 2 * scale && screenEnd.y() - deviceEnd.y() < 2 * scale,
               size + " stops short of the corner");
    }
  }

  void screenIsThePrimaryScreenUnlessFixed() {
    ombrix::setScreenForTesting({1024, 0, 800, 600});
    QCOMPARE(ombrix::screenGeometry(), QRect(1024, 0, 800, 600));
    // With the empty rectangle the real primary screen counts again.
    ombrix::setScreenForTesting({});
    QCOMPARE(ombrix::screenGeometry(), QGuiApplication::primaryScreen()->geometry());
  }

  void workArea_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<Monitors>("monitors");
    QTest::addColumn<QRect>("area");
    // The two work areas leave out 28 pixels at different edges, the bottom here and the top on
    // the right monitor, so a mix-up of monitors or of geometry and work area shows in the result.
    const ombrix::Monitor left{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 740)};
    const ombrix::Monitor right{QRect(1024, 0, 1280, 1024), QRect(1024, 28, 1280, 996)};
    // Must equal the screen that workArea() passes as its last argument.
    const QRect fallback(0, 0, 640, 480);
    QTest::newRow("one monitor") << QRect(496, 269, 493, 360) << Monitors{left} << left.workArea;
    QTest::newRow("on the second monitor") << QRect(1500, 100, 200, 200) << Monitors{left, right} << right.workArea;
    QTest::newRow("across both: the one holding more")
        << QRect(900, 100, 400, 200) << Monitors{left, right} << right.workArea;
    // The window ends at x -300 and touches neither monitor; the left one starts at 0, the right
    // one only at 1024.
    QTest::newRow("on none: the nearest") << QRect(-500, 100, 200, 200) << Monitors{left, right} << left.workArea;
    QTest::newRow("far right of both: the nearest")
        << QRect(3000, 100, 200, 200) << Monitors{left, right} << right.workArea;
    QTest::newRow("no monitor known: the screen") << QRect(10, 10, 100, 100) << Monitors{} << fallback;
  }
  void workArea() {
    QFETCH(QRect, window);
    QFETCH(Monitors, monitors);
    QFETCH(QRect, area);
    QCOMPARE(ombrix::workAreaFor(window, monitors, QRect(0, 0, 640, 480)), area);
  }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(TestScreenPlacement)
#include "tst_screenplacement.moc"
