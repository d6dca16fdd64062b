#include <optional>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "numtext/numtext.h"
#include "support/commaformat.h"
#include "widgets/screenplacement.h"
#include "windows/power/powerwindow.h"

class PowerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    format_.emplace();
    ombrix::SetScreenSizeForTesting(QSize(1024, 768));
  }
  void cleanup() {
    format_.reset();
    ombrix::SetScreenSizeForTesting(QSize());
  }

  void createdEmpty();
  void recomputesOnEveryChangeOfNOnly();
  void resultFillsTheLabel();
  void nComesFirstInTheTabOrder();
  void placesItselfInTheCornerOnEveryShow();

 private:
  std::optional<CommaFormat> format_;
};

namespace {

struct Controls {
  explicit Controls(ombrix::PowerWindow& w)
      : a(w.findChild<QLineEdit*>("a")),
        n(w.findChild<QLineEdit*>("n")),
        V(w.findChild<QLabel*>("V")) {}
  QLineEdit* a;
  QLineEdit* n;
  QLabel* V;
};

}  // namespace

void PowerWindowTest::createdEmpty() {
  ombrix::PowerWindow w;
  const Controls c(w);
  QVERIFY(c.a && c.n && c.V);
  QCOMPARE(w.objectName(), "PowerWindow");
  QCOMPARE(w.size(), QSize(464, 188));
  QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(c.a->text().isEmpty() && c.n->text().isEmpty() && c.V->text().isEmpty());
}

void PowerWindowTest::recomputesOnEveryChangeOfNOnly() {
  ombrix::PowerWindow w;
  const Controls c(w);
  QTest::keyClicks(c.a, "2");
  QCOMPARE(c.V->text(), "");

  // Each key is a change of its own: "1", then "12".
  QTest::keyClick(c.n, Qt::Key_1);
  QCOMPARE(c.V->text(), "2");
  QTest::keyClick(c.n, Qt::Key_2);
  QCOMPARE(c.V->text(), "4096");

  // A new a waits for the next change of n.
  QTest::keyClick(c.a, Qt::Key_Backspace);
  QTest::keyClicks(c.a, "3");
  QCOMPARE(c.V->text(), "4096");
  QTest::keyClick(c.n, Qt::Key_Backspace);
  QCOMPARE(c.V->text(), "3");

  // What cannot be computed empties V quietly; the inputs stay as typed.
  QTest::keyClicks(c.a, "x");
  QTest::keyClicks(c.n, "0");
  QCOMPARE(c.V->text(), "");
  QCOMPARE(c.a->text(), "3x");
  QCOMPARE(c.n->text(), "10");
}

void PowerWindowTest::resultFillsTheLabel() {
  ombrix::PowerWindow w;
  const Controls c(w);
  auto fitsAt = [&](int pixelSize) {
    QFont font = c.V->font();
    font.setPixelSize(pixelSize);
    const QSize extent = QFontMetrics(font).size(0, c.V->text());
    return extent.width() <= c.V->width() && extent.height() <= c.V->height();
  };

  c.a->setText("2");
  c.n->setText("3");
  const int shortSize = c.V->font().pixelSize();
  QVERIFY(fitsAt(shortSize));
  QVERIFY(!fitsAt(shortSize + 1));

  c.n->setText("-30");
  const int longSize = c.V->font().pixelSize();
  QCOMPARE(c.V->text(), "9,31322574615479E-10");
  QVERIFY(fitsAt(longSize));
  QVERIFY(!fitsAt(longSize + 1));
  QVERIFY(longSize < shortSize);
}

void PowerWindowTest::nComesFirstInTheTabOrder() {
  ombrix::PowerWindow w;
  const Controls c(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QCOMPARE(QApplication::focusWidget(), c.n);
  QTest::keyClick(c.n, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), c.a);
}

void PowerWindowTest::placesItselfInTheCornerOnEveryShow() {
  ombrix::PowerWindow w;
  const Controls c(w);
  w.show();
  QCOMPARE(w.pos(), QPoint(560, 580));

  c.a->setText("2");
  c.n->setText("10");
  w.hide();
  w.move(3, 4);
  w.show();
  QCOMPARE(w.pos(), QPoint(560, 580));
  QCOMPARE(c.a->text(), "2");
  QCOMPARE(c.n->text(), "10");
  QCOMPARE(c.V->text(), "1024");
}

QTEST_MAIN(PowerWindowTest)
#include "tst_powerwindow.moc"
