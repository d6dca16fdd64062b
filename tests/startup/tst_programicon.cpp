#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include "startup/programicon.h"
#include "startup/programinfo.h"

using ombrix::programIcon;

namespace {

QString storedPicture(int size) {
  return QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(ombrix::kAppId));
}

// Whether any of Qt's image format plugins is loaded into this process.
bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return false;
  return maps.readAll().contains("/imageformats/");
}

}  // namespace

class TestProgramIcon : public QObject {
  Q_OBJECT

 private slots:
  // Runs first, in a process that has read no picture yet: the reader
  // named PNG would otherwise ask every plugin installed whether it reads
  // PNG, loading each.
  void readingItLoadsNoImagePlugin() {
    QVERIFY(!imagePluginLoaded());
    const QIcon icon = programIcon();
    for (const QSize& size : icon.availableSizes()) QVERIFY(!icon.pixmap(size).isNull());
    QVERIFY(!imagePluginLoaded());
  }

  void itHoldsThePicturesAtTheirSizes() {
    QCOMPARE(programIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  }

  // Asked for a size, the icon gives the picture of that size unchanged,
  // the next larger one scaled down, or the largest where none is as large:
  // never larger than asked for.
  void pixmap_data() {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<int>("source");
    QTest::addColumn<QSize>("given");
    QTest::newRow("16, stored") << QSize(16, 16) << 16 << QSize(16, 16);
    QTest::newRow("32, stored") << QSize(32, 32) << 32 << QSize(32, 32);
    QTest::newRow("48, stored") << QSize(48, 48) << 48 << QSize(48, 48);
    QTest::newRow("22, from 32") << QSize(22, 22) << 32 << QSize(22, 22);
    QTest::newRow("8, from 16") << QSize(8, 8) << 16 << QSize(8, 8);
    QTest::newRow("64, the largest") << QSize(64, 64) << 48 << QSize(48, 48);
  }
  void pixmap() {
    QFETCH(QSize, asked);
    QFETCH(int, source);
    QFETCH(QSize, given);
    const QImage stored = QImage(storedPicture(source)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!stored.isNull());
    const QImage image = programIcon().pixmap(asked).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.size(), given);
    if (given == stored.size()) {
      QCOMPARE(image, stored);
    } else {
      QCOMPARE(image, stored.scaled(given, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
  }

  // Copies of the icon (every window keeps one) give the same pictures.
  void aCopyGivesTheSamePictures() {
    const QIcon icon = programIcon();
    QIcon copy = icon;
    copy.detach();
    QCOMPARE(copy.availableSizes(), icon.availableSizes());
    QCOMPARE(copy.pixmap(32).toImage(), icon.pixmap(32).toImage());
    QVERIFY(!copy.isNull());
  }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
