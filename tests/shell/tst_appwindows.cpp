/*
 * Tests the suite's windows together, as AppWindows creates them: names, classes, fixed sizes,
 * icons, clicks, tooltips and accessible names. One set, made in initTestCase, serves all slots;
 * they reach a window by its id through ombrix::Window. Most tables are built by walking the live
 * windows, so the set must exist before the data slots run, and controls are passed on by name.
 * Because the windows are shared, a slot that shows one hides it again at its end. The last slot
 * releases the set, so it has to stay last.
 */
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolTip>

#include "app/appwindows.h"
#include "shell/windowset.h"
#include "support/commaformat.h"
#include "widgets/clickthrough.h"

using ombrix::WindowId;
// Lets the window ids travel through the data tables.
Q_DECLARE_METATYPE(WindowId)

namespace {

// The tables that loop over the windows take them from here; an id missing from this list gets no
// rows there.
constexpr WindowId kAllWindows[] = {WindowId::Mainn, WindowId::Quillocalc, WindowId::Form2,
                                    WindowId::Form3, WindowId::Form4,      WindowId::Form5,
                                    WindowId::Form6, WindowId::Form7,      WindowId::Form8};

// The controls a user acts on: input controls, not the parts inside them.
QList<QWidget*> InputControls(const QWidget& window) {
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    // Children that are windows themselves, such as popup menus, are not part of this window's
    // surface.
    if (widget->isWindow() || !ombrix::IsInputControl(*widget)) continue;
    bool inner = false;
    // Climbs from the widget to the window. If an ancestor on the way is an input control, this
    // widget is a part of it and the ancestor stands for both.
    for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
      inner = inner || ombrix::IsInputControl(*up);
    if (!inner) controls << widget;
  }
  return controls;
}

// Where a click on the control lands, in its own coordinates: its centre and
// the arrows of a spin field.
QList<std::pair<QString, QPoint>> Spots(QWidget& control) {
  QList<std::pair<QString, QPoint>> spots{{"centre", control.rect().center()}};
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) {
    // Filled by hand because the spin box's own initStyleOption is protected. Frame and button
    // symbols matter: the style places the arrows according to them.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    // The style alone knows where its arrows are, so it is asked for each rectangle, and the
    // centre of that is the spot.
    for (auto [name, arrow] : {std::pair{"up arrow", QStyle::SC_SpinBoxUp}, {"down arrow", QStyle::SC_SpinBoxDown}})
      spots.append({name, spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center()});
  }
  return spots;
}

QString AccessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  // An object without an accessibility interface counts as unnamed, so it is reported instead of
  // crashing the test.
  return face ? face->text(QAccessible::Name) : QString();
}

// Qt shows tooltips in a private top-level label, which can be found only by its object name.
// Visibility is checked because a hidden one may still exist. Null means that no tooltip is up.
QWidget* ShownTooltip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "qtooltip_label" && widget->isVisible()) return widget;
  return nullptr;
}

}  // namespace

class TestAppWindows : public QObject {
  Q_OBJECT

  std::unique_ptr<ombrix::AppWindows> windows_;

 private slots:
  // Runs before any data slot, and those already call ombrix::Window.
  void initTestCase() { windows_ = std::make_unique<ombrix::AppWindows>(); }
  // Does nothing if windowsGoWithTheSet has already released the set.
  void cleanupTestCase() { windows_.reset(); }

  void everyWindowUnderItsNameAndHidden_data() {
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("Mainn") << WindowId::Mainn << "Mainn" << QByteArray("TMainn");
    QTest::newRow("Quillocalc") << WindowId::Quillocalc << "Quillocalc" << QByteArray("TQuillocalc");
    QTest::newRow("Form2") << WindowId::Form2 << "Form2" << QByteArray("TForm2");
    QTest::newRow("Form3") << WindowId::Form3 << "Form3" << QByteArray("TForm3");
    QTest::newRow("Form4") << WindowId::Form4 << "Form4" << QByteArray("TForm4");
    QTest::newRow("Form5") << WindowId::Form5 << "Form5" << QByteArray("TForm5");
    QTest::newRow("Form6") << WindowId::Form6 << "Form6" << QByteArray("TForm6");
    QTest::newRow("Form7") << WindowId::Form7 << "Form7" << QByteArray("TForm7");
    QTest::newRow("Form8") << WindowId::Form8 << "Form8" << QByteArray("TForm8");
  }
  void everyWindowUnderItsNameAndHidden() {
    QFETCH(WindowId, id);
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QWidget* window = ombrix::Window(id);
    QVERIFY(window);
    QCOMPARE(window->objectName(), name);
    // The class name comes from the meta-object, so it is the class actually created, not just the
    // pointer's type.
    QCOMPARE(QByteArray(window->metaObject()->className()), className);
    QVERIFY(window->isWindow());
    // Qt Test runs slots in the order of declaration, so this sees the windows before any other
    // slot has shown one.
    QVERIFY(window->isHidden());
  }

  // A window of fixed size says so (its least and its greatest size are its
  // size), so that a tiling window manager floats it at that size rather
  // than stretching it into a tile.
  void everyShownWindowDeclaresItsFixedSize_data() {
    QTest::addColumn<WindowId>("id");
    // Form3 gets no row here, though the other loops over the list include it.
    for (WindowId id : kAllWindows)
      if (id != WindowId::Form3) QTest::addRow("%s", qPrintable(ombrix::Window(id)->objectName())) << id;
  }
  void everyShownWindowDeclaresItsFixedSize() {
    QFETCH(WindowId, id);
    QWidget* window = ombrix::Window(id);
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
  }

  void everyWindowCarriesTheProgramsIcon() {
    for (WindowId id : kAllWindows) {
      const QIcon icon = ombrix::Window(id)->windowIcon();
      // The list is compared in order, smallest size first, and an extra size would fail as well
      // as a missing one.
      QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
      QVERIFY(!icon.pixmap(48).isNull());
    }
  }

  // The last tool window closed leaves the program running in the tray.
  void onlyTheMainWindowEndsTheRun() { QVERIFY(!QApplication::quitOnLastWindowClosed()); }

  // Each input control of each window, hit where a click would land: the
  // control itself (or a part of it) answers, never a label over it.
  void inputControlsTakeTheirClicks_data() {
    // Rows hold the control's name, not a pointer; the test finds it again with findChild, so
    // names have to be unique within a window.
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("spot");  // in the control's coordinates
    for (WindowId id : kAllWindows) {
      QWidget* window = ombrix::Window(id);
      for (QWidget* control : InputControls(*window)) {
        for (const auto& [where, spot] : Spots(*control))
          QTest::addRow("%s %s %s", qPrintable(window->objectName()), qPrintable(control->objectName()),
                        qPrintable(where))
              << id << control->objectName() << spot;
      }
    }
  }
  void inputControlsTakeTheirClicks() {
    QFETCH(WindowId, id);
    QFETCH(QString, control);
    QFETCH(QPoint, spot);
    QWidget* window = ombrix::Window(id);
    // childAt passes over hidden widgets, so the window must be on screen before it is asked.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* target = window->findChild<QWidget*>(control);
    const QPoint at = target->mapTo(window, spot);
    if (!window->rect().contains(at)) QSKIP("the spot lies outside the window");
    // Returns the innermost child at the point and ignores widgets that let the mouse through. A
    // composite control may answer with one of its parts, hence the ancestor test below.
    QWidget* answer = window->childAt(at);
    QVERIFY(answer);
    QVERIFY2(answer == target || target->isAncestorOf(answer),
             qPrintable(QString("%1 answers").arg(answer->objectName())));
    window->hide();
  }

  // A long result line runs over the OK button: it shows whole, and a click
  // on the button where the line covers it still computes.
  void trigLineOverOkLetsClicksThrough() {
    // Kept until the end of the slot: the angle typed and the results expected are all written
    // with a comma.
    const CommaFormat format;
    QWidget* window = ombrix::Window(WindowId::Form7);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* line = window->findChild<QLabel*>("Label1");
    auto* ok = window->findChild<QWidget*>("asd");
    auto* angle = window->findChild<QLineEdit*>("Edit1");
    window->findChild<QAction*>("cotangens")->trigger();
    angle->setText("0,0000001");
    // This click is sent to the button directly, whatever lies above it. It only produces the long
    // line that the rest of the slot needs.
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(ok->width() - 4, ok->height() / 2));
    // 180 / 3.14 / 0.0000001 gives 573248407.643312.
    QCOMPARE(line->text(), "ctg(0,0000001) = 573248407,643312");
    // Both rectangles are mapped to window coordinates first; label and button positions could not
    // be intersected otherwise.
    const QRect over = QRect(line->mapTo(window, QPoint(0, 0)), line->size())
                           .intersected(QRect(ok->mapTo(window, QPoint(0, 0)), ok->size()));
    // Without an overlap the second click would prove nothing, so this is checked rather than
    // assumed.
    QVERIFY2(!over.isEmpty(), "the line does not reach the button");

    angle->setText("180");
    // The middle of the shared area, where the label lies over the button.
    const QPoint at = over.center();
    QWidget* answer = window->childAt(at);
    QCOMPARE(answer, ok);
    // Sent to whatever childAt found, in that widget's own coordinates, as a real click would be
    // routed.
    QTest::mouseClick(answer, Qt::LeftButton, {}, answer->mapFrom(window, at));
    // The angle was changed after the first click, so this text can come only from the second one.
    QCOMPARE(line->text(), "ctg(180) = -627,882397586868");
    window->hide();
  }

  // Every tooltip in the suite uses the desktop's tooltip font, whatever the
  // style of the control that shows it.
  void tooltipsUseTheTooltipFont_data() {
    QTest::addColumn<WindowId>("id");
    QTest::addColumn<QString>("control");
    for (WindowId id : kAllWindows) {
      QWidget* window = ombrix::Window(id);
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A widget without a tooltip gets no row, since nothing would appear for it.
        if (!widget->toolTip().isEmpty())
          QTest::addRow("%s %s", qPrintable(window->objectName()), qPrintable(widget->objectName()))
              << id << widget->objectName();
      }
    }
  }
  void tooltipsUseTheTooltipFont() {
    QFETCH(WindowId, id);
    QFETCH(QString, control);
    QWidget* window = ombrix::Window(id);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* widget = window->findChild<QWidget*>(control);
    const QPoint centre = widget->rect().center();
    // The event is sent directly, so the test does not have to wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &help);
    QWidget* tip = ShownTooltip();
    QVERIFY(tip);
    // QFontInfo tells the font really used after matching, where QFont would tell just the one
    // asked for. Both are read before the tip is hidden.
    const QFontInfo shown(tip->font());
    const QFontInfo desktop(QToolTip::font());
    QToolTip::hideText();
    // Hidden before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the shared window on screen.
    window->hide();
    QCOMPARE(shown.family(), desktop.family());
    QCOMPARE(shown.pixelSize(), desktop.pixelSize());
  }

  // A screen reader has a name to read for every button, field and menu
  // entry of every window.
  void everyControlHasAnAccessibleName_data() {
    QTest::addColumn<WindowId>("id");
    for (WindowId id : kAllWindows) QTest::addRow("%s", qPrintable(ombrix::Window(id)->objectName())) << id;
  }
  void everyControlHasAnAccessibleName() {
    QFETCH(WindowId, id);
    QWidget* window = ombrix::Window(id);
    // Collects the nameless ones and fails once at the end, so a single run lists them all for the
    // window.
    QStringList unnamed;
    for (QWidget* control : InputControls(*window)) {
      if (qobject_cast<QMenuBar*>(control)) continue;  // its entries are checked below
      if (AccessibleName(control).isEmpty()) unnamed << control->objectName();
    }
    QList<QWidget*> menus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) menus << bar;
    // findChildren searches all levels, so submenus are included.
    for (QMenu* menu : window->findChildren<QMenu*>()) menus << menu;
    for (QWidget* menu : menus) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
      // Entries are actions, not widgets, so they are reached through the menu's accessible
      // children.
      for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* entry = face->child(i);
        // A separator has nothing to read out.
        if (entry->role() == QAccessible::Separator) continue;
        // A nameless entry has no better label than its menu and its index, counted from 0 with
        // separators included.
        if (entry->text(QAccessible::Name).isEmpty()) unnamed << menu->objectName() + " entry " + QString::number(i);
      }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
  }

  // Once the set is destroyed, a lookup must give null rather than a pointer to a deleted window.
  // A slot added below this one would find no windows.
  void windowsGoWithTheSet() {
    windows_.reset();
    for (WindowId id : {WindowId::Mainn, WindowId::Quillocalc, WindowId::Form3, WindowId::Form8})
      QCOMPARE(ombrix::Window(id), nullptr);
  }
};

QTEST_MAIN(TestAppWindows)
#include "tst_appwindows.moc"
