#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "widgets/picture.h"
#include "widgets/screenplacement.h"
#include "windows/triangle/triangleabout.h"

class TestTriangleAbout : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ombrix::setMonitorsForTesting({}); }

  void asStored() {
    ombrix::TriangleAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Про програму"));
    QCOMPARE(about.pos(), QPoint(443, 306));
    QCOMPARE(about.size(), QSize(472, 312));
    QCOMPARE(about.findChild<QLabel*>("notice")->text().split(u'\n'),
             (QStringList{"Bexolan 3.0.0 належить колекцій Ombrix", "В майбутньому його можливо замінить", "Dorvane",
                          "", "Ліцензія LCL", "", "", "Сайт : example.org/ombrix", "Приємного користування"}));
    QCOMPARE(about.findChild<QLabel*>("author")->text(), QStringLiteral("Автор : Ombrix contributors"));
    auto* picture = about.findChild<ombrix::Picture*>("picture");
    QCOMPARE(picture->geometry(), QRect(272, 80, 120, 120));
    QVERIFY(!picture->rendered().isNull());
    auto* back = about.findChild<QToolButton*>("returnButton");
    QCOMPARE(back->geometry(), QRect(24, 256, 48, 48));
    QVERIFY(back->text().isEmpty());
    QVERIFY(!back->icon().isNull());
  }

  // Closing it, with the title bar's button or with the return button, only
  // hides it; shown again, it is the same window.
  void closingOnlyHides_data() {
    QTest::addColumn<bool>("returnButton");
    QTest::newRow("title bar") << false;
    QTest::newRow("return button") << true;
  }
  void closingOnlyHides() {
    QFETCH(bool, returnButton);
    ombrix::TriangleAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    if (returnButton) {
      QTest::mouseClick(about.findChild<QToolButton*>("returnButton"), Qt::LeftButton);
    } else {
      QVERIFY(about.close());
    }
    QVERIFY(about.isHidden());
    about.show();
    QVERIFY(about.isVisible());
  }

  // On one monitor whose work area is `area`: kept at its stored position
  // where it fits, else moved just enough for its frame to fit: against the
  // area's edge, or at its left edge when it is wider.
  // clang-format off
  void placement_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("x");  // "stored", "right edge" or "left edge"
    QTest::addColumn<QString>("y");  // "stored" or "bottom edge"
    QTest::newRow("1024x768: stays") << QRect(0, 0, 1024, 768) << "stored" << "stored";
    QTest::newRow("800x600: left and up") << QRect(0, 0, 800, 600) << "right edge" << "bottom edge";
    QTest::newRow("wider than the area beside a left panel")
        << QRect(60, 0, 440, 600) << "left edge" << "bottom edge";
  }
  // clang-format on
  void placement() {
    QFETCH(QRect, area);
    QFETCH(QString, x);
    QFETCH(QString, y);
    ombrix::TriangleAbout about;
    const QPoint stored = about.pos();
    ombrix::setMonitorsForTesting({{QRect(QPoint(0, 0), area.bottomRight()), area}});
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect frame = about.frameGeometry();
    if (x == "stored") QCOMPARE(frame.x(), stored.x());
    if (x == "right edge") QCOMPARE(frame.right(), area.right());
    if (x == "left edge") QCOMPARE(frame.left(), area.left());
    if (y == "stored") QCOMPARE(frame.y(), stored.y());
    if (y == "bottom edge") QCOMPARE(frame.bottom(), area.bottom());
    // Shown again after the user moved it elsewhere on the screen: it stays.
    about.hide();
    about.move(area.topLeft());
    about.show();
    QCOMPARE(about.frameGeometry().topLeft(), area.topLeft());
  }
};

QTEST_MAIN(TestTriangleAbout)
#include "tst_triangleabout.moc"
