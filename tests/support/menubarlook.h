#pragma once

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QToolButton>

// A style that draws menu bar entries taller or with wider margins than the
// style in use, as desktop styles do: Breeze under Plasma 6 makes each entry
// 28 pixels high. A value of 0 leaves that measure to the style below.
class MenuBarEntryStyle : public QProxyStyle {
 public:
  MenuBarEntryStyle(int entryHeight, int verticalMargin) : entryHeight_(entryHeight), verticalMargin_(verticalMargin) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuBarItem && entryHeight_ > 0) result.setHeight(entryHeight_);
    return result;
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_MenuBarVMargin && verticalMargin_ > 0) return verticalMargin_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int entryHeight_;
  int verticalMargin_;
};

// The looks a menu bar meets on the desktops the program runs on, as rows
// of entry height, vertical margin and font pixel size (0: the style's own).
inline void addMenuBarLooks() {
  QTest::addColumn<int>("entryHeight");
  QTest::addColumn<int>("verticalMargin");
  QTest::addColumn<int>("fontPixelSize");
  QTest::newRow("as the style draws it") << 0 << 0 << 0;
  QTest::newRow("entries 28 px high, as Breeze draws them") << 28 << 0 << 0;
  QTest::newRow("margins above and below the entries") << 0 << 6 << 0;
  QTest::newRow("font of a screen at twice the density") << 0 << 0 << 26;
  QTest::newRow("Breeze's entries at twice the density") << 56 << 4 << 26;
}

// Gives `bar` the look of the current addMenuBarLooks() row. The style is
// the bar's own and goes with it.
inline void dressMenuBar(QMenuBar& bar) {
  QFETCH(int, entryHeight);
  QFETCH(int, verticalMargin);
  QFETCH(int, fontPixelSize);
  if (entryHeight > 0 || verticalMargin > 0) {
    auto* style = new MenuBarEntryStyle(entryHeight, verticalMargin);
    style->setParent(&bar);
    bar.setStyle(style);
  }
  if (fontPixelSize > 0) {
    QFont font = bar.font();
    font.setPixelSize(fontPixelSize);
    bar.setFont(font);
  }
}

// The titles of `bar` that do not show whole in it: those behind its
// overflow arrow or cut off by its edges. Empty when every title shows.
inline QStringList hiddenTitles(const QMenuBar& bar) {
  QStringList hidden;
  for (QAction* title : bar.actions()) {
    const QRect place = bar.actionGeometry(title);
    if (place.isEmpty() || !bar.rect().contains(place)) hidden << title->text();
  }
  const auto* overflow = bar.findChild<QToolButton*>("qt_menubar_ext_button");
  if (overflow && overflow->isVisible()) hidden << "(overflow arrow shown)";
  return hidden;
}

// Checks a window whose bar dressMenuBar() has dressed: every title shows,
// the area below the bar keeps its stored `client` size, and the bar keeps
// its stored height or grows to just what its entries need, the window with
// it.
inline void verifyMenuBarWhole(QMainWindow& window, QSize client, int storedBarHeight) {
  QMenuBar* bar = window.menuBar();
  const int barHeight = std::max(storedBarHeight, bar->heightForWidth(client.width()));
  QTRY_COMPARE(window.size(), client + QSize(0, barHeight));
  QCOMPARE(bar->geometry(), QRect(0, 0, client.width(), barHeight));
  QCOMPARE(window.centralWidget()->geometry(), QRect(QPoint(0, barHeight), client));
  QCOMPARE(hiddenTitles(*bar), QStringList());
}

// Checks that a window made under a font that needs a taller bar has its
// size before it is first shown: the launcher places windows by their size
// before it shows them.
template <typename Window>
void verifySizedForMenuBarBeforeShown(QSize client, int storedBarHeight) {
  const QFont before = QApplication::font();
  const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
  QFont large = before;
  large.setPixelSize(26);
  QApplication::setFont(large);
  Window window;
  const int barHeight = window.menuBar()->heightForWidth(client.width());
  QVERIFY(barHeight > storedBarHeight);
  QCOMPARE(window.size(), client + QSize(0, barHeight));
}
