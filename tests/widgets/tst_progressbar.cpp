/*
 * Checks that a progress bar with the range 0 to 10 clamps what it is given, through the setter as
 * well as through the property, and that valueChanged fires once when the shown value moves and
 * not at all when it stays.
 */
#include <QSignalSpy>
#include <QTest>

#include "widgets/progressbar.h"

using ombrix::ProgressBar;

class TestProgressBar : public QObject {
  Q_OBJECT

 private slots:
  void setValueClamps_data();
  void setValueClamps();
  void propertyWriteClamps();
};

void TestProgressBar::setValueClamps_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("requested");
  QTest::addColumn<int>("shown");

  QTest::newRow("below the minimum gives the minimum") << 5 << -3 << 0;
  QTest::newRow("above the maximum gives the maximum") << 5 << 15 << 10;
  QTest::newRow("one step past a full bar stays full") << 10 << 11 << 10;
  QTest::newRow("within the range is taken as it is") << 5 << 7 << 7;
  QTest::newRow("the minimum itself") << 5 << 0 << 0;
  QTest::newRow("the maximum itself") << 5 << 10 << 10;
}

void TestProgressBar::setValueClamps() {
  QFETCH(int, start);
  QFETCH(int, requested);
  QFETCH(int, shown);

  ProgressBar bar;
  bar.setRange(0, 10);
  bar.setValue(start);
  QSignalSpy changed(&bar, &ProgressBar::valueChanged);

  bar.setValue(requested);
  QCOMPARE(bar.value(), shown);
  // The signal follows the clamped value, not the request: 11 on a bar at 10 clamps to 10, so no
  // signal is expected, while 15 on a bar at 5 gives one.
  QCOMPARE(changed.count(), shown == start ? 0 : 1);
}

// .ui files and Designer set the value through the property system.
void TestProgressBar::propertyWriteClamps() {
  ProgressBar bar;
  bar.setRange(0, 10);
  // setProperty returns true just for a declared property.
  QVERIFY(bar.setProperty("value", 42));
  QCOMPARE(bar.value(), 10);
}

QTEST_MAIN(TestProgressBar)
#include "tst_progressbar.moc"
