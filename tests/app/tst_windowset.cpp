#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolTip>

#include "app/windowset.h"
#include "launcher/splashwindow.h"
#include "startup/singleinstance.h"
#include "support/commaformat.h"
#include "widgets/clickthrough.h"
#include "widgets/screenplacement.h"

namespace {

// The windows by their place in the order of creation.
constexpr int kSplash = 0, kCalculator = 1, kTriangleAbout = 2, kBlank = 3, kTriangle = 4, kQuadratic = 5, kPower = 6,
              kTrig = 7, kSuiteAbout = 8, kCount = 9;

// The controls a user acts on: input controls, not the parts inside them.
QList<QWidget*> inputControls(const QWidget& window) {
  QList<QWidget*> controls;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->isWindow() || !ombrix::isInputControl(*widget)) continue;
    bool inner = false;
    for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
      inner = inner || ombrix::isInputControl(*up);
    if (!inner) controls << widget;
  }
  return controls;
}

// Where a click on the control lands, in its own coordinates: its centre and
// the arrows of a spin field.
QList<std::pair<QString, QPoint>> spots(QWidget& control) {
  QList<std::pair<QString, QPoint>> spots{{"centre", control.rect().center()}};
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control)) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    for (auto [name, arrow] : {std::pair{"up arrow", QStyle::SC_SpinBoxUp}, {"down arrow", QStyle::SC_SpinBoxDown}})
      spots.append({name, spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center()});
  }
  return spots;
}

QString accessibleName(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  return face ? face->text(QAccessible::Name) : QString();
}

QWidget* shownTooltip() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "qtooltip_label" && widget->isVisible()) return widget;
  return nullptr;
}

}  // namespace

class TestWindowSet : public QObject {
  Q_OBJECT

  std::unique_ptr<ombrix::SingleInstance> instance_;
  std::unique_ptr<ombrix::WindowSet> windows_;

  QWidget* windowAt(int place) const { return windows_->windows().at(place).get(); }

 private slots:
  void initTestCase() {
    instance_ = std::make_unique<ombrix::SingleInstance>();
    windows_ = std::make_unique<ombrix::WindowSet>(*instance_);
  }
  void cleanupTestCase() {
    windows_.reset();
    instance_.reset();
  }

  // Every window once, in its order, each built hidden.
  void everyWindowInItsOrderAndHidden() {
    const QByteArrayList order{"ombrix::SplashWindow", "ombrix::CalculatorWindow", "ombrix::TriangleAbout",
                               "ombrix::BlankWindow",  "ombrix::TriangleWindow",   "ombrix::QuadraticWindow",
                               "ombrix::PowerWindow",  "ombrix::TrigWindow",       "ombrix::SuiteAbout"};
    QCOMPARE(int(windows_->windows().size()), int(kCount));
    for (int place = 0; place < kCount; ++place) {
      QWidget* window = windowAt(place);
      QCOMPARE(QByteArray(window->metaObject()->className()), order[place]);
      QVERIFY(window->isWindow());
      QVERIFY(window->isHidden());
    }
  }

  // The launcher's entries reach the windows of the set: each tool entry
  // shows its tool and hides the others, the triangle tool's About window
  // stays open across them, and the blank window never shows.
  void theLauncherSwitchesTheSetsTools() {
    auto& splash = windows_->splash();
    windowAt(kTriangleAbout)->show();
    const QList<std::pair<const char*, int>> entries{
        {"calculatorEntry", kCalculator}, {"triangleEntry", kTriangle}, {"quadraticEntry", kQuadratic},
        {"powerEntry", kPower},           {"trigEntry", kTrig},         {"aboutEntry", kSuiteAbout},
        {"calculatorEntry", kCalculator}};
    for (const auto& [entry, shown] : entries) {
      splash.findChild<QAction*>(entry)->trigger();
      QVERIFY2(windowAt(shown)->isVisible(), entry);
      QVERIFY2(windowAt(kTriangleAbout)->isVisible(), entry);
      int tools = 0;
      for (int tool : {kCalculator, kTriangle, kQuadratic, kPower, kTrig}) tools += windowAt(tool)->isVisible();
      QCOMPARE(tools, 1);
      QVERIFY(!windowAt(kBlank)->isVisible());
    }
    for (int place = 0; place < kCount; ++place) windowAt(place)->hide();
  }

  // The triangle window's About entry and its F1 show its About window and
  // bring it to the front, also when it is open behind the triangle window.
  void theTriangleShowsItsAbout_data() {
    QTest::addColumn<bool>("openBehind");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("hidden, the menu entry") << false << false;
    QTest::newRow("hidden, F1") << false << true;
    QTest::newRow("behind, the menu entry") << true << false;
    QTest::newRow("behind, F1") << true << true;
  }
  void theTriangleShowsItsAbout() {
    QFETCH(bool, openBehind);
    QFETCH(bool, byKey);
    QWidget* triangle = windowAt(kTriangle);
    QWidget* about = windowAt(kTriangleAbout);
    if (openBehind) about->show();
    triangle->show();
    triangle->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(triangle));
    if (byKey) {
      QTest::keyClick(triangle, Qt::Key_F1);
    } else {
      triangle->findChild<QAction*>("aboutEntry")->trigger();
    }
    QVERIFY(about->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(about));
    about->hide();
    triangle->hide();
  }

  // A window of fixed size says so (its least and its greatest size are its
  // size), so that a tiling window manager floats it at that size rather
  // than stretching it into a tile.
  void everyShownWindowDeclaresItsFixedSize_data() {
    QTest::addColumn<int>("place");
    for (int place = 0; place < kCount; ++place)
      if (place != kBlank) QTest::addRow("%s", windowAt(place)->metaObject()->className()) << place;
  }
  void everyShownWindowDeclaresItsFixedSize() {
    QFETCH(int, place);
    QWidget* window = windowAt(place);
    QCOMPARE(window->minimumSize(), window->size());
    QCOMPARE(window->maximumSize(), window->size());
  }

  void everyWindowCarriesTheProgramsIcon() {
    for (int place = 0; place < kCount; ++place) {
      const QIcon icon = windowAt(place)->windowIcon();
      QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
      QVERIFY(!icon.pixmap(48).isNull());
    }
  }

  // The last tool window closed leaves the program running in the tray.
  void onlyTheMainWindowEndsTheRun() { QVERIFY(!QApplication::quitOnLastWindowClosed()); }

  // Each input control of each window, hit where a click would land: the
  // control itself (or a part of it) answers, never a label over it.
  void inputControlsTakeTheirClicks_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("spot");  // in the control's coordinates
    for (int place = 0; place < kCount; ++place) {
      QWidget* window = windowAt(place);
      for (QWidget* control : inputControls(*window)) {
        for (const auto& [where, spot] : spots(*control))
          QTest::addRow("%s %s %s", qPrintable(window->objectName()), qPrintable(control->objectName()),
                        qPrintable(where))
              << place << control->objectName() << spot;
      }
    }
  }
  void inputControlsTakeTheirClicks() {
    QFETCH(int, place);
    QFETCH(QString, control);
    QFETCH(QPoint, spot);
    QWidget* window = windowAt(place);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* target = window->findChild<QWidget*>(control);
    const QPoint at = target->mapTo(window, spot);
    if (!window->rect().contains(at)) QSKIP("the spot lies outside the window");
    QWidget* answer = window->childAt(at);
    QVERIFY(answer);
    QVERIFY2(answer == target || target->isAncestorOf(answer),
             qPrintable(QString("%1 answers").arg(answer->objectName())));
    window->hide();
  }

  // A long result line runs over the OK button: it shows whole, and a click
  // on the button where the line covers it still computes.
  void trigLineOverOkLetsClicksThrough() {
    const CommaFormat format;
    QWidget* window = windowAt(kTrig);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* line = window->findChild<QLabel*>("resultLine");
    auto* ok = window->findChild<QWidget*>("okButton");
    auto* angle = window->findChild<QLineEdit*>("angle");
    window->findChild<QAction*>("cotangentEntry")->trigger();
    angle->setText("0,0000001");
    QTest::mouseClick(ok, Qt::LeftButton, {}, QPoint(ok->width() - 4, ok->height() / 2));
    QCOMPARE(line->text(), "ctg(0,0000001) = 573248407,643312");
    const QRect over = QRect(line->mapTo(window, QPoint(0, 0)), line->size())
                           .intersected(QRect(ok->mapTo(window, QPoint(0, 0)), ok->size()));
    QVERIFY2(!over.isEmpty(), "the line does not reach the button");

    angle->setText("180");
    const QPoint at = over.center();
    QWidget* answer = window->childAt(at);
    QCOMPARE(answer, ok);
    QTest::mouseClick(answer, Qt::LeftButton, {}, answer->mapFrom(window, at));
    QCOMPARE(line->text(), "ctg(180) = -627,882397586868");
    window->hide();
  }

  // Every tooltip in the suite uses the desktop's tooltip font, whatever the
  // style of the control that shows it.
  void tooltipsUseTheTooltipFont_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("control");
    for (int place = 0; place < kCount; ++place) {
      QWidget* window = windowAt(place);
      for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty())
          QTest::addRow("%s %s", qPrintable(window->objectName()), qPrintable(widget->objectName()))
              << place << widget->objectName();
      }
    }
  }
  void tooltipsUseTheTooltipFont() {
    QFETCH(int, place);
    QFETCH(QString, control);
    QWidget* window = windowAt(place);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* widget = window->findChild<QWidget*>(control);
    const QPoint centre = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &help);
    QWidget* tip = shownTooltip();
    QVERIFY(tip);
    const QFontInfo shown(tip->font());
    const QFontInfo desktop(QToolTip::font());
    QToolTip::hideText();
    window->hide();
    QCOMPARE(shown.family(), desktop.family());
    QCOMPARE(shown.pixelSize(), desktop.pixelSize());
  }

  // A screen reader has a name to read for every button, field and menu
  // entry of every window.
  void everyControlHasAnAccessibleName_data() {
    QTest::addColumn<int>("place");
    for (int place = 0; place < kCount; ++place)
      QTest::addRow("%s", windowAt(place)->metaObject()->className()) << place;
  }
  void everyControlHasAnAccessibleName() {
    QFETCH(int, place);
    QWidget* window = windowAt(place);
    QStringList unnamed;
    for (QWidget* control : inputControls(*window)) {
      if (qobject_cast<QMenuBar*>(control)) continue;  // its entries are checked below
      if (accessibleName(control).isEmpty()) unnamed << control->objectName();
    }
    QList<QWidget*> menus;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) menus << bar;
    for (QMenu* menu : window->findChildren<QMenu*>()) menus << menu;
    for (QWidget* menu : menus) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
      for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* entry = face->child(i);
        if (entry->role() == QAccessible::Separator) continue;
        if (entry->text(QAccessible::Name).isEmpty()) unnamed << menu->objectName() + " entry " + QString::number(i);
      }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
  }

  void windowsGoWithTheSet() {
    QList<QPointer<QWidget>> windows;
    for (int place = 0; place < kCount; ++place) windows << windowAt(place);
    windows_.reset();
    for (const QPointer<QWidget>& window : windows) QVERIFY(window.isNull());
  }
};

QTEST_MAIN(TestWindowSet)
#include "tst_windowset.moc"
