/*
 * Checks that applyOptimalFill() gives a label the largest pixel size at which its text still
 * fits, and that applyOptimalFillWhenShown() puts this off until the label is shown. The tests
 * measure the text themselves through fits(), at the chosen size and one pixel above it.
 */
#include <QLabel>
#include <QTest>

#include "widgets/textfit.h"

class TestOptimalFill : public QObject {
  Q_OBJECT

  static bool fits(const QLabel& label, int pixelSize) {
    // Works on a copy of the font, so trying a size leaves the label as it was. Size flags of 0
    // let newlines count, so text of several lines is measured by its full height.
    QFont font = label.font();
    font.setPixelSize(pixelSize);
    const QSize text = QFontMetrics(font).size(0, label.text());
    return text.width() <= label.contentsRect().width() && text.height() <= label.contentsRect().height();
  }

 private slots:
  // The chosen size fits and the next one up does not.
  void largestFittingSize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::newRow("short text: the height decides") << "сайт :" << QSize(67, 27);
    QTest::newRow("long line: the width decides") << "Автор : Ombrix contributors and friends" << QSize(120, 40);
    QTest::newRow("nine lines: the lines' height decides")
        << "one\ntwo\nthree\n\nfive\n\n\neight\nnine" << QSize(440, 144);
  }
  void largestFittingSize() {
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QLabel label(text);
    label.resize(size);
    ombrix::applyOptimalFill(label);
    const int chosen = label.font().pixelSize();
    // pixelSize() is -1 for a font set in points, so this also proves that the size was set in
    // pixels.
    QVERIFY(chosen > 0);
    QVERIFY(fits(label, chosen));
    QVERIFY(!fits(label, chosen + 1));
  }

  void deferredFillHappensAtTheFirstShow() {
    QWidget window;
    // Declared after its parent, the label is destroyed first and leaves the window's child list,
    // so it is not deleted twice.
    QLabel label("сайт :", &window);
    label.resize(67, 27);
    const QFont before = label.font();
    ombrix::applyOptimalFillWhenShown(label);
    QCOMPARE(label.font(), before);
    // Showing the parent shows the child as well, and the fill is checked straight away without
    // running the event loop.
    window.show();
    QVERIFY(fits(label, label.font().pixelSize()));
    QVERIFY(!fits(label, label.font().pixelSize() + 1));
  }

  void emptyLabelKeepsItsFont() {
    QLabel label;
    label.resize(100, 30);
    const QFont before = label.font();
    ombrix::applyOptimalFill(label);
    QCOMPARE(label.font(), before);
  }

  void familyIsKept() {
    QLabel label("Ombrix");
    QFont font("Liberation Serif");
    font.setItalic(true);
    label.setFont(font);
    label.resize(100, 30);
    ombrix::applyOptimalFill(label);
    QCOMPARE(label.font().family(), font.family());
    QVERIFY(label.font().italic());
  }
};

QTEST_MAIN(TestOptimalFill)
#include "tst_textfit.moc"
