/*
 * Checks where a Picture draws its image inside its box and how long it keeps the drawing it made.
 * The placement rows test the arithmetic alone, without a widget; the other tests ask rendered()
 * for a pixmap and compare cache keys to tell a kept drawing from a new one.
 */
#include <QTest>

#include "widgets/picture.h"

class TestPicture : public QObject {
  Q_OBJECT

 private slots:
  void placement_data() {
    QTest::addColumn<QSizeF>("natural");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<bool>("center");
    QTest::addColumn<QRectF>("drawn");
    // The width is the tighter fit: 464 / 607 is about 0.764, so the height becomes about 173.5
    // and the rest of the 208 is split into about 17.2 above and below.
    QTest::newRow("title: proportional stretch, centred")
        << QSizeF(607, 227) << QSizeF(464, 208) << true << true << true
        << QRectF(0, (208 - 227 * 464 / 607.) / 2, 464, 227 * 464 / 607.);
    QTest::newRow("plain: natural size at the top-left")
        << QSizeF(120, 104) << QSizeF(120, 120) << false << false << false << QRectF(0, 0, 120, 104);
    QTest::newRow("stretch alone fills, proportions lost")
        << QSizeF(48, 48) << QSizeF(72, 66) << true << false << false << QRectF(0, 0, 72, 66);
    // The scale stops at 1, so centring alone moves it: (100 - 40) / 2 = 30 and (100 - 20) / 2 =
    // 40.
    QTest::newRow("proportional alone never enlarges")
        << QSizeF(40, 20) << QSizeF(100, 100) << false << true << true << QRectF(30, 40, 40, 20);
    QTest::newRow("proportional alone shrinks what is too big")
        << QSizeF(200, 100) << QSizeF(100, 100) << false << true << false << QRectF(0, 0, 100, 50);
    // The smaller of 100 / 10 and 100 / 20 counts, so everything grows five times.
    QTest::newRow("proportional stretch enlarges")
        << QSizeF(10, 20) << QSizeF(100, 100) << true << true << false << QRectF(0, 0, 50, 100);
  }
  void placement() {
    QFETCH(QSizeF, natural);
    QFETCH(QSizeF, box);
    QFETCH(bool, stretch);
    QFETCH(bool, proportional);
    QFETCH(bool, center);
    QFETCH(QRectF, drawn);
    // QRectF compares with a tolerance, so rounding in the divisions does not fail a row.
    QCOMPARE(ombrix::Picture::placement(natural, box, stretch, proportional, center), drawn);
  }

  void rendersTheResourceOnceAtItsSize() {
    ombrix::Picture picture;
    picture.resize(72, 66);
    picture.setSource(":/about-window.svg");
    const QPixmap first = picture.rendered();
    QCOMPARE(first.deviceIndependentSize().toSize(), QSize(72, 66));
    // An equal cache key means the same pixmap came back, not a second drawing that looks alike.
    QCOMPARE(picture.rendered().cacheKey(), first.cacheKey());
    picture.resize(30, 30);
    QCOMPARE(picture.rendered().deviceIndependentSize().toSize(), QSize(30, 30));
  }

  // A window out of sight holds no drawing of its pictures (the splash's
  // title, in the tray); shown again, it draws them anew.
  void aHiddenWindowKeepsNoDrawing() {
    QWidget window;
    auto* picture = new ombrix::Picture(&window);
    picture->resize(72, 66);
    picture->setSource(":/about-window.svg");
    window.show();
    const qint64 shown = picture->rendered().cacheKey();
    QCOMPARE(picture->rendered().cacheKey(), shown);
    window.hide();
    window.show();
    const QPixmap again = picture->rendered();
    QVERIFY(again.cacheKey() != shown);
    QCOMPARE(again.deviceIndependentSize().toSize(), QSize(72, 66));
  }

  void noPictureDrawsNothing() {
    ombrix::Picture picture;
    picture.resize(10, 10);
    picture.setSource(":/no-such-picture.svg");
    // The null pixmap comes from the missing resource, as the widget itself has a size.
    QVERIFY(picture.rendered().isNull());
  }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
