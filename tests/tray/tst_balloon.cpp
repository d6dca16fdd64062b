#include <QApplication>
#include <QEnterEvent>
#include <QStyle>
#include <QTest>

#include "tray/balloon.h"

class TestBalloon : public QObject {
  Q_OBJECT

  static QIcon information() { return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation); }

 private slots:
  // Beside the icon by the launcher menu's rule: below a tray at the top,
  // above one at the bottom, never over the icon, and centred on it unless
  // the screen's edge is in the way.
  void opensBesideTheIcon_data() {
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<bool>("below");
    QTest::newRow("tray at the top") << QRect(501, 1, 22, 26) << true;
    QTest::newRow("tray at the bottom") << QRect(501, 741, 22, 26) << false;
    QTest::newRow("top-right corner") << QRect(1000, 0, 24, 24) << true;
  }
  void opensBesideTheIcon() {
    QFETCH(QRect, icon);
    QFETCH(bool, below);
    const QRect screen(0, 0, 1024, 768);
    ombrix::Balloon balloon;
    balloon.popUp(information(), "Інформація", "Ombrix2 запущено в треї", icon, screen, 300);
    const QRect placed = balloon.frameGeometry();
    QVERIFY(balloon.isVisible());
    QVERIFY(!placed.intersects(icon));
    QVERIFY(screen.contains(placed));
    QCOMPARE(below ? placed.top() : placed.bottom(), below ? icon.bottom() + 1 : icon.top() - 1);
    if (placed.right() < screen.right()) QVERIFY(qAbs(placed.center().x() - icon.center().x()) <= 1);
    QCOMPARE(balloon.windowTitle(), QStringLiteral("Інформація"));
  }

  // Where the icon's place is unknown it goes to the bottom-right corner.
  void unknownIconPlaceMeansTheCorner() {
    ombrix::Balloon balloon;
    balloon.popUp(information(), "Інформація", "Степінь Запущено", QRect(), QRect(0, 0, 1024, 768), 300);
    QCOMPARE(balloon.frameGeometry().bottomRight(), QPoint(1023, 766));
  }

  // Its time is up whatever the pointer does: resting on it keeps it no
  // longer.
  void goesWhenItsTimeIsUpEvenUnderThePointer() {
    ombrix::Balloon balloon;
    balloon.popUp(information(), "Інформація", "Bexolan Запущено", QRect(501, 1, 22, 26), QRect(0, 0, 1024, 768), 300);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), balloon.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&balloon, &enter);
    QTest::mouseMove(&balloon, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(!balloon.isVisible(), 2000);
  }

  void aClickClosesIt() {
    ombrix::Balloon balloon;
    balloon.popUp(information(), "Інформація", "Bexolan Запущено", QRect(501, 1, 22, 26), QRect(0, 0, 1024, 768),
                  60000);
    QTest::mouseClick(&balloon, Qt::LeftButton);
    QVERIFY(!balloon.isVisible());
  }
};

QTEST_MAIN(TestBalloon)
#include "tst_balloon.moc"
