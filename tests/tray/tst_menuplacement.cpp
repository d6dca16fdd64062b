/*
 * Table-driven tests of where a tray menu goes, run on plain rectangles with no window shown. One
 * table checks the menu's top-left corner for a pointer, an icon and a screen. Another checks the
 * icon rectangle guessed from a point alone, and feeds that guess back into the menu placement.
 * The last checks which monitor an icon belongs to, on a monitor list the test sets. Expected
 * values are exact to the pixel.
 */
#include <QTest>

#include "tray/menuplacement.h"
#include "widgets/screenplacement.h"

class TestMenuPlacement : public QObject {
  Q_OBJECT

 private slots:
  void menuPosition_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QSize>("menu");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    const QSize menu(240, 212);
    const QRect screen(0, 0, 1024, 768);
    // A null rectangle is how a caller says that the icon's place is unknown.
    const QRect unknown;
    QTest::newRow("tray at the top: below the whole icon")
        << QPoint(512, 14) << QRect(500, 0, 28, 28) << menu << screen << QPoint(392, 28);
    QTest::newRow("tray at the bottom: above the whole icon")
        << QPoint(512, 754) << QRect(500, 740, 28, 28) << menu << screen << QPoint(392, 528);
    QTest::newRow("icon unknown, room below: under the pointer, centred")
        << QPoint(400, 300) << unknown << menu << screen << QPoint(280, 301);
    QTest::newRow("icon unknown, at the bottom: above the pointer, its last row clear of it")
        << QPoint(512, 754) << unknown << menu << screen << QPoint(392, 542);
    // The icon does not contain the pointer, so the answer is that of the row before, as with no
    // icon: 754 - 212 = 542.
    QTest::newRow("an icon rectangle away from the pointer is out of date")
        << QPoint(512, 754) << QRect(0, 0, 28, 28) << menu << screen << QPoint(392, 542);
    // The icon ends at row 555, and 556 + 212 = 768 is exactly the screen's height. One more icon
    // row in the next case makes it 769, so the menu goes above, to 540 - 212 = 328.
    QTest::newRow("fits below to the last row of the screen")
        << QPoint(512, 550) << QRect(500, 540, 28, 16) << menu << screen << QPoint(392, 556);
    QTest::newRow("one row short below: above")
        << QPoint(512, 550) << QRect(500, 540, 28, 17) << menu << screen << QPoint(392, 328);
    QTest::newRow("fits above from the first row of the screen")
        << QPoint(400, 220) << QRect(390, 212, 20, 20) << menu << QRect(0, 0, 1024, 300) << QPoint(280, 0);
    QTest::newRow("odd width: the pointer on the middle column")
        << QPoint(400, 300) << unknown << QSize(241, 212) << screen << QPoint(280, 301);
    QTest::newRow("right edge: moved left just onto the screen")
        << QPoint(1010, 754) << QRect(996, 740, 28, 28) << menu << screen << QPoint(784, 528);
    QTest::newRow("left edge: moved right just onto the screen")
        << QPoint(5, 14) << QRect(0, 0, 28, 28) << menu << screen << QPoint(0, 28);
    // Below the pointer 199 rows are left and above it 100, both short of 250. The menu then ends
    // at the last row, 300 - 250 = 50, and covers the pointer.
    QTest::newRow("fits neither way, more room below: kept on the screen")
        << QPoint(100, 100) << unknown << QSize(240, 250) << QRect(0, 0, 1024, 300) << QPoint(0, 50);
    QTest::newRow("fits neither way, more room above: kept on the screen")
        << QPoint(100, 220) << unknown << QSize(240, 250) << QRect(0, 0, 1024, 300) << QPoint(0, 0);
    QTest::newRow("second monitor right of the first, tray at its bottom right")
        << QPoint(2290, 1010) << QRect(2276, 996, 28, 28) << menu << QRect(1024, 0, 1280, 1024) << QPoint(2064, 784);
  }
  void menuPosition() {
    QFETCH(QPoint, pointer);
    QFETCH(QRect, icon);
    QFETCH(QSize, menu);
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(ombrix::menuPosition(pointer, icon, menu, screen), topLeft);
  }

  // swaybar names the pointer's place in its bar and nothing more.
  void iconAroundPoint_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRect>("icon");
    const QRect screen(0, 0, 1024, 768);
    QTest::newRow("near the top of a thin bar: the least bar") << QPoint(1005, 6) << QRect(989, 0, 32, 32);
    // 19 rows lie above the point, so as many are taken below it: 2 * 19 + 1 = 39. The square is
    // not cut at the screen's right edge: 999 + 39 = 1038 is past 1024.
    QTest::newRow("low in the top bar: reaches as far below") << QPoint(1018, 19) << QRect(999, 0, 39, 39);
    QTest::newRow("in a bottom bar") << QPoint(512, 764) << QRect(496, 736, 32, 32);
    // From row 740 to the last row, 767, there are 27 rows, hence 2 * 27 + 1 = 55 and a top of 768
    // - 55 = 713.
    QTest::newRow("high in a bottom bar") << QPoint(512, 740) << QRect(485, 713, 55, 55);
    QTest::newRow("mid-screen: in no bar") << QPoint(512, 384) << QRect(512, 384, 1, 1);
    QTest::newRow("just past a thick bar") << QPoint(30, 64) << QRect(30, 64, 1, 1);
  }
  void iconAroundPoint() {
    QFETCH(QPoint, point);
    QFETCH(QRect, icon);
    QCOMPARE(ombrix::iconAroundPoint(point, QRect(0, 0, 1024, 768)), icon);
    // A menu kept clear of it leaves the point, and the bar's first rows,
    // to the bar.
    const QPoint menu = ombrix::menuPosition(point, icon, QSize(240, 212), QRect(0, 0, 1024, 768));
    QVERIFY(!QRect(menu, QSize(240, 212)).intersects(icon));
  }

  // A secondary monitor at the origin, the primary one right of it and
  // smaller: a pop-up goes on the monitor of the icon, and where the icon's
  // place is unknown on the primary one, never on the monitor at (0, 0).
  void screenForIcon_data() {
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<QRect>("screen");
    const QRect secondary(0, 0, 1280, 1024);
    const QRect primary(1280, 0, 1024, 768);
    QTest::newRow("icon on the primary") << QRect(2276, 740, 28, 28) << primary;
    QTest::newRow("icon on the secondary") << QRect(1240, 0, 28, 28) << secondary;
    QTest::newRow("icon unknown") << QRect() << primary;
    QTest::newRow("icon off every monitor") << QRect(3000, 2000, 28, 28) << primary;
  }
  void screenForIcon() {
    QFETCH(QRect, icon);
    QFETCH(QRect, screen);
    // The primary's two rectangles differ, 768 rows against 740, and the first is the one expected
    // back. The icon on the primary starts at row 740, just below the second, so a search by that
    // one would miss it.
    ombrix::setMonitorsForTesting(
        {{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)}, {QRect(1280, 0, 1024, 768), QRect(1280, 0, 1024, 740)}});
    ombrix::setScreenForTesting(QRect(1280, 0, 1024, 768));
    const QRect chosen = ombrix::screenForIcon(icon);
    // Reset before the comparison: a failing QCOMPARE returns at once and would leave the made-up
    // monitors set for the next rows.
    ombrix::setMonitorsForTesting({});
    ombrix::setScreenForTesting({});
    QCOMPARE(chosen, screen);
  }
};

QTEST_GUILESS_MAIN(TestMenuPlacement)
#include "tst_menuplacement.moc"
