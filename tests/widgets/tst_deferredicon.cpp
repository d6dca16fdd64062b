#include <QImage>
#include <QTest>

#include "widgets/deferredicon.h"

class TestDeferredIcon : public QObject {
  Q_OBJECT

 private slots:
  // Being created, copied, handed to its owner and asked whether it is null
  // is all that start-up does with an icon; none of it may make the picture.
  void madeOnceOnFirstUse() {
    int made = 0;
    const QIcon icon = ombrix::deferredIcon([&made] {
      ++made;
      QPixmap red(8, 8);
      red.fill(Qt::red);
      return QIcon(red);
    });
    const QIcon copy = icon;  // NOLINT(performance-unnecessary-copy-initialization): the copy is what is tried
    QVERIFY(!copy.isNull());
    QCOMPARE(made, 0);
    QCOMPARE(copy.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::red));
    QVERIFY(!icon.pixmap(16, 16).isNull());
    QCOMPARE(made, 1);
  }

  void svgIconIsDrawnAtTheSizeAskedFor_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("normal screen") << 1.0;
    QTest::newRow("high-density screen, device pixels once") << 2.0;
  }
  void svgIconIsDrawnAtTheSizeAskedFor() {
    QFETCH(qreal, scale);
    const QPixmap pixmap = ombrix::svgIcon(":/tray.svg").pixmap(QSize(26, 26), scale);
    QCOMPARE(pixmap.size(), QSize(26, 26) * scale);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(26, 26));
  }

  void missingSvgIsANullIcon() { QVERIFY(ombrix::svgIcon(":/no-such-picture.svg").isNull()); }

  // The menu bars' extension arrow is deferred; it must still be the arrow
  // of the style underneath, and every other picture passes straight through.
  void styleKeepsTheBaseStylesPictures_data() {
    QTest::addColumn<int>("standardPixmap");
    QTest::newRow("menu bar extension arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("tool bar extension arrow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
    QTest::newRow("any other picture") << int(QStyle::SP_DialogOkButton);
  }
  void styleKeepsTheBaseStylesPictures() {
    QFETCH(int, standardPixmap);
    const auto which = QStyle::StandardPixmap(standardPixmap);
    QProxyStyle base("fusion");
    ombrix::DeferredIconStyle style("fusion");
    const QImage expected = base.standardIcon(which).pixmap(16, 16).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(style.standardIcon(which).pixmap(16, 16).toImage(), expected);
  }
};

QTEST_MAIN(TestDeferredIcon)
#include "tst_deferredicon.moc"
