/*
 * Checks the two About windows, TForm8 and TForm2: their properties before the first show, the
 * hover look of the site label, hiding on close, and the position they take on a given monitor.
 * Each slot builds its windows anew on the stack, so no look or position passes from one row to
 * the next. What does outlast a row is the monitor list that placement replaces through
 * SetMonitorsForTesting, and cleanup resets it. Slots that send pointer events or measure frames
 * first wait until the window is exposed.
 */
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "shell/form2.h"
#include "shell/form8.h"
#include "shell/picture.h"
#include "shell/workarea.h"

namespace {

// Where the pointer goes, by name: a control, the window's own surface, or
// a point outside the window.
QPoint Spot(QWidget& form, const QString& where) {
  // Results are in the form's coordinates. {300, 10} is inside the 312 x 200 area of Form8, near
  // its top right corner.
  if (where == "outside") return {-20, -20};
  if (where == "surface") return {300, 10};
  // geometry() is relative to the parent, so this holds for controls placed directly on the form.
  // The name must exist, as the pointer is used unchecked.
  return form.findChild<QWidget*>(where)->geometry().center();
}

struct Look {
  QColor color;
  bool underline;
};

// Reads the colour and underline from the label's own palette and font, which is where a hover
// change shows, so no pixels need comparing.
Look SiteLook(QWidget& form) {
  auto* label = form.findChild<QLabel*>("Label2");
  return {label->palette().color(QPalette::WindowText), label->font().underline()};
}

}  // namespace

class TestAbout : public QObject {
  Q_OBJECT

 private slots:
  // The replaced monitor list is shared by the whole program; left in place, it would govern where
  // the windows of later rows appear.
  void cleanup() { ombrix::SetMonitorsForTesting({}); }

  void form8AsStored() {
    // Not shown in this slot: showing may move the window to fit the monitor, and the stored
    // position could then no longer be read.
    TForm8 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form8"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Про Ombrix"));
    QCOMPARE(form.pos(), QPoint(626, 384));
    QCOMPARE(form.size(), QSize(312, 200));
    // Equal limits make the window fixed in size.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto* site = form.findChild<QLabel*>("Label2");
    QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(site->alignment().testFlag(Qt::AlignBottom));
    // Grey without an underline is the resting look that the hover slots start from.
    QCOMPARE(site->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    QVERIFY(!site->font().underline());
    QCOMPARE(form.findChild<QLabel*>("Label4")->text(), QStringLiteral("сайт :"));
    auto* picture = form.findChild<ombrix::Picture*>("Image1");
    QCOMPARE(picture->toolTip(), QStringLiteral("Автор : Ombrix contributors"));
    QVERIFY(picture->stretch());
    QVERIFY(!picture->rendered().isNull());
  }

  // Pointer paths over Form8 and the look of its site label after each step.
  void hover_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("looks");  // "grey" or "blue" after each step
    // Each path has one expected look per step, at the same index. Only the surface turns the
    // label grey again: moving to another control or out of the window leaves it blue.
    QTest::newRow("surface, site, surface") << QStringList{"surface", "Label2", "surface"}
                                            << QStringList{"grey", "blue", "grey"};
    QTest::newRow("site to the touching label stays blue")
        << QStringList{"Label2", "Label4", "surface"} << QStringList{"blue", "blue", "grey"};
    QTest::newRow("other controls change nothing")
        << QStringList{"Label2", "Label3", "Image1", "Label4"} << QStringList{"blue", "blue", "blue", "blue"};
    QTest::newRow("leaving the window from the site stays blue")
        << QStringList{"Label2", "outside"} << QStringList{"blue", "blue"};
    // The way out kept the blue, so it is entering the surface that resets it, not leaving the
    // label.
    QTest::newRow("from outside onto the surface turns grey")
        << QStringList{"Label2", "outside", "surface"} << QStringList{"blue", "blue", "grey"};
    QTest::newRow("from a control back onto the surface")
        << QStringList{"Label3", "surface", "Label2", "Image1", "surface"}
        << QStringList{"grey", "grey", "blue", "blue", "grey"};
  }
  void hover() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, looks);
    TForm8 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Starts with the pointer outside, so that the first step of the path really enters something.
    QTest::mouseMove(&form, Spot(form, "outside"));
    for (int i = 0; i < path.size(); ++i) {
      QTest::mouseMove(&form, Spot(form, path[i]));
      const Look look = SiteLook(form);
      const bool blue = looks[i] == "blue";
      QVERIFY2(look.color == (blue ? QColor(0, 0, 255) : QColor(128, 128, 128)), qPrintable(path[i]));
      QVERIFY2(look.underline == blue, qPrintable(path[i]));
    }
  }

  // Hiding resets nothing: the label was blue when the window went, and has to be blue when it
  // returns, with no pointer move in between.
  void hiddenWhileBlueShowsBlueAgain() {
    TForm8 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseMove(&form, Spot(form, "Label2"));
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(SiteLook(form).color, QColor(0, 0, 255));
    QVERIFY(SiteLook(form).underline);
  }

  void closingOnlyHides() {
    TForm8 form8;
    TForm2 form2;
    // The casts give both pointers one type, which the braced list needs to be looped over.
    for (QWidget* form : {static_cast<QWidget*>(&form8), static_cast<QWidget*>(&form2)}) {
      form->show();
      // close() returns true when the window accepted it. The object is used again right after, so
      // closing must not delete it.
      QVERIFY(form->close());
      QVERIFY(form->isHidden());
      form->show();  // the same window, shown again
      QVERIFY(form->isVisible());
    }
  }

  void form2AsStored() {
    TForm2 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form2"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Про програму"));
    QCOMPARE(form.pos(), QPoint(443, 306));
    QCOMPARE(form.size(), QSize(472, 312));
    // Split into lines so that the blank ones count as well: one before the licence line and two
    // after it.
    QCOMPARE(form.findChild<QLabel*>("Label1")->text().split(u'\n'),
             (QStringList{"Bexolan 3.0.0 належить колекцій Ombrix", "В майбутньому його можливо замінить", "Dorvane",
                          "", "Ліцензія LCL", "", "", "Сайт : example.org/ombrix", "Приємного користування"}));
    QCOMPARE(form.findChild<QLabel*>("Label2")->text(), QStringLiteral("Автор : Ombrix contributors"));
    auto* picture = form.findChild<ombrix::Picture*>("Image1");
    QCOMPARE(picture->geometry(), QRect(272, 80, 120, 120));
    QVERIFY(!picture->rendered().isNull());
    auto* back = form.findChild<QToolButton*>("SpeedButton1");
    QCOMPARE(back->geometry(), QRect(24, 256, 48, 48));
    // The button shows an icon alone, with no text.
    QVERIFY(back->text().isEmpty());
    QVERIFY(!back->icon().isNull());
  }

  // Each About window on one monitor whose work area is `area`: kept at its
  // stored position where it fits, else moved just enough for its frame to
  // fit: against the area's edge, or at its left edge when it is wider.
  void placement_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QString>("x");  // "stored", "right edge" or "left edge"
    QTest::addColumn<QString>("y");  // "stored" or "bottom edge"
    // Form8 ends at 626 + 312 = 938 across and 384 + 200 = 584 down, Form2 at 443 + 472 = 915 and
    // 306 + 312 = 618. Both fit here, even with some room for a frame.
    const QRect large(0, 0, 1024, 768);
    // 938 and 915 pass 800, so both move left. Of the bottoms, 618 passes 600 and 584 does not, so
    // Form2 alone moves up.
    const QRect small(0, 0, 800, 600);
    // 1280 x 800 with QT_SCALE_FACTOR=1.5, in the windows' own pixels.
    const QRect scaled(0, 0, 853, 533);
    QTest::newRow("Form8 on 1024x768 stays") << "Form8" << large << "stored" << "stored";
    QTest::newRow("Form2 on 1024x768 stays") << "Form2" << large << "stored" << "stored";
    QTest::newRow("Form8 on 800x600 moves left only") << "Form8" << small << "right edge" << "stored";
    QTest::newRow("Form2 on 800x600 moves left and up") << "Form2" << small << "right edge" << "bottom edge";
    QTest::newRow("Form8 on 1280x800 at 1.5x") << "Form8" << scaled << "right edge" << "bottom edge";
    QTest::newRow("Form2 on 1280x800 at 1.5x") << "Form2" << scaled << "right edge" << "bottom edge";
    QTest::newRow("Form8 above a 40-pixel bottom panel at 800x600")
        << "Form8" << QRect(0, 0, 800, 560) << "right edge" << "bottom edge";
    // Form2 is 472 wide and the area 440, so no position fits; the left edge wins, at 60 and not
    // at 0.
    QTest::newRow("Form2 wider than the area beside a left panel")
        << "Form2" << QRect(60, 0, 440, 600) << "left edge" << "bottom edge";
  }
  void placement() {
    QFETCH(QString, window);
    QFETCH(QRect, area);
    QFETCH(QString, x);
    QFETCH(QString, y);
    TForm8 form8;
    TForm2 form2;
    QWidget& form = window == "Form8" ? static_cast<QWidget&>(form8) : form2;
    // Taken before show(), which may move the window.
    const QPoint stored = form.pos();
    // The monitor reaches from the origin to the far corner of the work area. An area starting at
    // x = 60 thus leaves a 60-pixel strip for the panel. It has to be set before the window is
    // shown.
    ombrix::SetMonitorsForTesting({{QRect(QPoint(0, 0), area.bottomRight()), area}});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The frame is measured, not the contents, because the title bar and borders must fit as well.
    const QRect frame = form.frameGeometry();
    if (x == "stored") QCOMPARE(frame.x(), stored.x());
    // QRect::right() is the last pixel inside, left + width - 1, on both sides of the comparison,
    // so no correction is needed.
    if (x == "right edge") QCOMPARE(frame.right(), area.right());
    if (x == "left edge") QCOMPARE(frame.left(), area.left());
    if (y == "stored") QCOMPARE(frame.y(), stored.y());
    if (y == "bottom edge") QCOMPARE(frame.bottom(), area.bottom());
    // Shown again after the user moved it elsewhere on the screen: it stays.
    form.hide();
    // The area's corner differs from both stored positions, so a second placement on show would be
    // noticed if it went back to the stored one.
    form.move(area.topLeft());
    form.show();
    QCOMPARE(form.frameGeometry().topLeft(), area.topLeft());
  }

  void returnButtonHidesForm2() {
    TForm2 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The click goes through the button itself, so its connection to hiding the window is tested
    // too.
    QTest::mouseClick(form.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QVERIFY(form.isHidden());
  }
};

// Widgets need a full QApplication, which this main creates.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
