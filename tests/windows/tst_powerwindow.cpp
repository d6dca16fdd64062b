/*
 * Types into the base and exponent fields of the power window and checks the computed power, the
 * font it is shown in, the tab order and the window's place on the screen. Each test builds its
 * own window and reaches the fields through Controls, while init() and cleanup() set and undo the
 * number format and a fixed test screen around it.
 */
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

class TestPowerWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    format_.emplace();
    // A fixed screen makes the expected corner position the same on every machine.
    ombrix::setScreenForTesting(QRect(0, 0, 1024, 768));
  }
  void cleanup() {
    format_.reset();
    ombrix::setScreenForTesting(QRect());
  }

  void createdEmpty();
  void recomputesOnEveryChangeOfTheExponentOnly();
  void resultFillsTheLabel();
  void theExponentComesFirstInTheTabOrder();
  void placesItselfInTheCornerOnEveryShow();

 private:
  std::optional<CommaFormat> format_;
};

namespace {

// Looks the three controls up by object name. The window owns them, so a Controls must not be used
// after its window is gone.
struct Controls {
  explicit Controls(ombrix::PowerWindow& w)
      : base(w.findChild<QLineEdit*>("base")),
        exponent(w.findChild<QLineEdit*>("exponent")),
        power(w.findChild<QLabel*>("power")) {}
  QLineEdit* base;
  QLineEdit* exponent;
  QLabel* power;
};

}  // namespace

void TestPowerWindow::createdEmpty() {
  ombrix::PowerWindow w;
  const Controls c(w);
  QVERIFY(c.base && c.exponent && c.power);
  QCOMPARE(w.objectName(), "PowerWindow");
  QCOMPARE(w.size(), QSize(464, 188));
  QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(c.base->text().isEmpty() && c.exponent->text().isEmpty() && c.power->text().isEmpty());
}

void TestPowerWindow::recomputesOnEveryChangeOfTheExponentOnly() {
  ombrix::PowerWindow w;
  const Controls c(w);
  QTest::keyClicks(c.base, "2");
  // Typing a base alone computes nothing.
  QCOMPARE(c.power->text(), "");

  // Each key is a change of its own: "1", then "12".
  QTest::keyClick(c.exponent, Qt::Key_1);
  // 2 to the power 1; the next key makes the exponent 12 and the power 4096.
  QCOMPARE(c.power->text(), "2");
  QTest::keyClick(c.exponent, Qt::Key_2);
  QCOMPARE(c.power->text(), "4096");

  // A new base waits for the next change of the exponent.
  QTest::keyClick(c.base, Qt::Key_Backspace);
  QTest::keyClicks(c.base, "3");
  QCOMPARE(c.power->text(), "4096");
  // Removing the 2 leaves the exponent at 1, and only now is the new base read: 3 to the power 1
  // is 3.
  QTest::keyClick(c.exponent, Qt::Key_Backspace);
  QCOMPARE(c.power->text(), "3");

  // What cannot be computed empties the power quietly; the inputs stay as typed.
  QTest::keyClicks(c.base, "x");
  // The exponent becomes "10", but the base "3x" is no number, so the old result must vanish
  // rather than stay beside inputs it doesn't belong to.
  QTest::keyClicks(c.exponent, "0");
  QCOMPARE(c.power->text(), "");
  QCOMPARE(c.base->text(), "3x");
  QCOMPARE(c.exponent->text(), "10");
}

void TestPowerWindow::resultFillsTheLabel() {
  ombrix::PowerWindow w;
  const Controls c(w);
  auto fitsAt = [&](int pixelSize) {
    QFont font = c.power->font();
    font.setPixelSize(pixelSize);
    const QSize extent = QFontMetrics(font).size(0, c.power->text());
    return extent.width() <= c.power->width() && extent.height() <= c.power->height();
  };

  // The base is set first, because only the change of the exponent starts the computation.
  c.base->setText("2");
  c.exponent->setText("3");
  const int shortSize = c.power->font().pixelSize();
  QVERIFY(fitsAt(shortSize));
  QVERIFY(!fitsAt(shortSize + 1));

  // 2 to the power -30 has a much longer text than 8, so the font must be fitted again and come
  // out smaller.
  c.exponent->setText("-30");
  const int longSize = c.power->font().pixelSize();
  QCOMPARE(c.power->text(), "9,31322574615479E-10");
  QVERIFY(fitsAt(longSize));
  QVERIFY(!fitsAt(longSize + 1));
  QVERIFY(longSize < shortSize);
}

void TestPowerWindow::theExponentComesFirstInTheTabOrder() {
  ombrix::PowerWindow w;
  const Controls c(w);
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  // The exponent has the focus as soon as the window is active, though the base is the first
  // number of the formula.
  QCOMPARE(QApplication::focusWidget(), c.exponent);
  QTest::keyClick(c.exponent, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), c.base);
}

void TestPowerWindow::placesItselfInTheCornerOnEveryShow() {
  ombrix::PowerWindow w;
  const Controls c(w);
  w.show();
  // The bottom right corner: 1024 - 464 = 560 and 768 - 188 = 580.
  QCOMPARE(w.pos(), QPoint(560, 580));

  c.base->setText("2");
  c.exponent->setText("10");
  w.hide();
  // Moved away while hidden, so the next show has to place the window again. Fields and result
  // must survive the hiding.
  w.move(3, 4);
  w.show();
  QCOMPARE(w.pos(), QPoint(560, 580));
  QCOMPARE(c.base->text(), "2");
  QCOMPARE(c.exponent->text(), "10");
  QCOMPARE(c.power->text(), "1024");
}

QTEST_MAIN(TestPowerWindow)
#include "tst_powerwindow.moc"
