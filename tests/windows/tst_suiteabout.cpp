/*
 * Checks the suite's about window: its stored look before it is shown, the grey or blue of its
 * site label as the pointer moves, its survival of hiding and closing, and its place on a
 * simulated monitor. The tests build their own windows, so the monitor list is the one thing they
 * share, and it is reset after a test. The pointer tests turn names into window points and read
 * the label's look back after a move.
 */
#include <QLabel>
#include <QTest>

#include "widgets/picture.h"
#include "widgets/screenplacement.h"
#include "windows/suite/suiteabout.h"

namespace {

// Where the pointer goes, by name: a control, the window's own surface, or
// a point outside the window.
QPoint spot(QWidget& window, const QString& where) {
  if (where == "outside") return {-20, -20};
  // This point lies 12 pixels from the right edge of the 312-pixel-wide window and must stay clear
  // of controls, or the surface steps would hit one.
  if (where == "surface") return {300, 10};
  // The centre is in the parent's coordinates, which are the window's own only for a direct child.
  // The name must be that of an existing widget.
  return window.findChild<QWidget*>(where)->geometry().center();
}

struct Look {
  QColor color;
  bool underline;
};

Look siteLook(QWidget& window) {
  auto* label = window.findChild<QLabel*>("site");
  return {label->palette().color(QPalette::WindowText), label->font().underline()};
}

}  // namespace

class TestSuiteAbout : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ombrix::setMonitorsForTesting({}); }

  void asStored() {
    ombrix::SuiteAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Про Ombrix"));
    QCOMPARE(about.pos(), QPoint(626, 384));
    QCOMPARE(about.size(), QSize(312, 200));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto* site = about.findChild<QLabel*>("site");
    QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(site->alignment().testFlag(Qt::AlignBottom));
    QCOMPARE(site->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    QVERIFY(!site->font().underline());
    QCOMPARE(about.findChild<QLabel*>("siteCaption")->text(), QStringLiteral("сайт :"));
    auto* picture = about.findChild<ombrix::Picture*>("picture");
    QCOMPARE(picture->toolTip(), QStringLiteral("Автор : Ombrix contributors"));
    QVERIFY(picture->stretch());
    QVERIFY(!picture->rendered().isNull());
  }

  // Pointer paths over the window and the look of its site label after each
  // step.
  void hover_data() {
    QTest::addColumn<QStringList>("path");
    // Needs one entry for each entry of the path, as hover() reads both lists with the same index.
    QTest::addColumn<QStringList>("looks");  // "grey" or "blue" after each step
    QTest::newRow("surface, site, surface")
        << QStringList{"surface", "site", "surface"} << QStringList{"grey", "blue", "grey"};
    QTest::newRow("site to the touching label stays blue")
        << QStringList{"site", "siteCaption", "surface"} << QStringList{"blue", "blue", "grey"};
    QTest::newRow("other controls change nothing")
        << QStringList{"site", "notice", "picture", "siteCaption"} << QStringList{"blue", "blue", "blue", "blue"};
    QTest::newRow("leaving the window from the site stays blue")
        << QStringList{"site", "outside"} << QStringList{"blue", "blue"};
    QTest::newRow("from outside onto the surface turns grey")
        << QStringList{"site", "outside", "surface"} << QStringList{"blue", "blue", "grey"};
    QTest::newRow("from a control back onto the surface")
        << QStringList{"notice", "surface", "site", "picture", "surface"}
        << QStringList{"grey", "grey", "blue", "blue", "grey"};
  }
  void hover() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, looks);
    ombrix::SuiteAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Starts from a known place off the window, so the first step is a real move onto its target.
    QTest::mouseMove(&about, spot(about, "outside"));
    for (int i = 0; i < path.size(); ++i) {
      QTest::mouseMove(&about, spot(about, path[i]));
      const Look look = siteLook(about);
      const bool blue = looks[i] == "blue";
      QVERIFY2(look.color == (blue ? QColor(0, 0, 255) : QColor(128, 128, 128)), qPrintable(path[i]));
      QVERIFY2(look.underline == blue, qPrintable(path[i]));
    }
  }

  void hiddenWhileBlueShowsBlueAgain() {
    ombrix::SuiteAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::mouseMove(&about, spot(about, "site"));
    // The pointer has not crossed the surface since it was on the label, so the label is still
    // blue; hiding and showing must not reset it.
    about.hide();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(siteLook(about).color, QColor(0, 0, 255));
    QVERIFY(siteLook(about).underline);
  }

  void closingOnlyHides() {
    ombrix::SuiteAbout about;
    about.show();
    // The window is a local variable, so closing it must not delete it.
    QVERIFY(about.close());
    QVERIFY(about.isHidden());
    about.show();  // the same window, shown again
    QVERIFY(about.isVisible());
  }

  // On one monitor whose work area is `area`: kept at its stored position
  // where it fits, else moved just enough for its frame to fit against the
  // area's edge.
  void placement_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<bool>("stored");
    QTest::newRow("1024x768: stays") << QRect(0, 0, 1024, 768) << true;
    // 1280 / 1.5 and 800 / 1.5 give about 853 by 533. From (626, 384) the 312 by 200 window would
    // reach 938 and 584, beyond both, so it moves along both axes.
    QTest::newRow("1280x800 at 1.5x: to the bottom right") << QRect(0, 0, 853, 533) << false;
    QTest::newRow("above a 40-pixel bottom panel at 800x600") << QRect(0, 0, 800, 560) << false;
  }
  void placement() {
    QFETCH(QRect, area);
    QFETCH(bool, stored);
    ombrix::SuiteAbout about;
    const QPoint storedAt = about.pos();
    // Has to be set before the window is shown, when it is placed; the stored position is read
    // earlier still, before showing can change it.
    ombrix::setMonitorsForTesting({{QRect(QPoint(0, 0), area.bottomRight()), area}});
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect frame = about.frameGeometry();
    if (stored) {
      QCOMPARE(frame.topLeft(), storedAt);
    } else {
      // Both corners name the last pixel inside: for the 853 by 533 area that is (852, 532).
      QCOMPARE(frame.bottomRight(), area.bottomRight());
    }
  }
};

QTEST_MAIN(TestSuiteAbout)
#include "tst_suiteabout.moc"
