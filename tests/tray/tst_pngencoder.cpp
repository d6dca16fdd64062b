#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include "tray/pngencoder.h"

namespace {

// A picture whose every pixel differs, with every degree of transparency.
QImage pattern(QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, qRgba(x * 9 % 256, y * 7 % 256, (x + y) * 5 % 256, (x * 31 + y * 17) % 256));
  return image;
}

}  // namespace

class TestPngEncoder : public QObject {
  Q_OBJECT

 private slots:
  // What any PNG reader reads back is the picture, pixel for pixel.
  void readsBackAsThePicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("a menu icon") << QSize(26, 26);
    QTest::newRow("one pixel") << QSize(1, 1);
    QTest::newRow("taller than wide") << QSize(3, 40);
  }
  void readsBackAsThePicture() {
    QFETCH(QSize, size);
    const QImage picture = pattern(size);
    QByteArray png = ombrix::encodePng(picture);
    QBuffer file(&png);
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage read = reader.read();
    QVERIFY2(!read.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(read.size(), size);
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), picture);
  }

  // A picture premultiplied (as an icon's pixmap may be) is written as its
  // plain colours.
  void premultipliedPicturesAsTheirColours() {
    QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
    picture.setPixel(0, 0, qPremultiply(qRgba(200, 100, 50, 128)));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QByteArray png = ombrix::encodePng(picture);
    QBuffer file(&png);
    const QImage read = QImageReader(&file, "png").read().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(read.pixel(0, 0), picture.convertToFormat(QImage::Format_ARGB32).pixel(0, 0));
    QCOMPARE(qAlpha(read.pixel(1, 0)), 0);
  }

  void nothingForANullImage() { QVERIFY(ombrix::encodePng(QImage()).isEmpty()); }
};

QTEST_GUILESS_MAIN(TestPngEncoder)
#include "tst_pngencoder.moc"
