#include <QImage>
#include <QTest>

#include "widgets/gradientlabel.h"

// Whether a label shows the end of a text that runs past it: two texts that
// differ only in their last character look different exactly when it does.
class TestGradientLabel : public QObject {
  Q_OBJECT

  // What shows of a `width`-wide label holding `text` in a window `shown`
  // pixels wide.
  static QImage shownText(const QString& text, bool showsEnd, int width, int shown) {
    QWidget window;
    window.resize(shown, 30);
    ombrix::GradientLabel label(&window);
    label.setGeometry(0, 0, width, 30);
    label.setIndent(4);
    label.setShowsEnd(showsEnd);
    label.setText(text);
    window.show();
    return window.grab().toImage();
  }

 private slots:
  void theEndOfALongText_data() {
    QTest::addColumn<bool>("showsEnd");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("endInView");
    QTest::newRow("cut at its own edge") << true << 100 << 100 << true;
    QTest::newRow("cut by its window") << true << 160 << 100 << true;
    QTest::newRow("without showsEnd the end is cut") << false << 100 << 100 << false;
  }
  void theEndOfALongText() {
    QFETCH(bool, showsEnd);
    QFETCH(int, width);
    QFETCH(int, shown);
    QFETCH(bool, endInView);
    const QString digits = QString("1234567890").repeated(6);
    QCOMPARE(shownText(digits + "1", showsEnd, width, shown) != shownText(digits + "7", showsEnd, width, shown),
             endInView);
  }

  // A text that fits is drawn as aligned, its start in view.
  void aTextThatFitsKeepsItsPlace() { QCOMPARE(shownText("12", true, 100, 100), shownText("12", false, 100, 100)); }
};

QTEST_MAIN(TestGradientLabel)
#include "tst_gradientlabel.moc"
