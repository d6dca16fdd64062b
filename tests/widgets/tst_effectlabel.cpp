#include <functional>

#include <QImage>
#include <QTest>

#include "widgets/effectlabel.h"

using ombrix::EffectLabel;

namespace {

// The label drawn alone on a clear image, so every opaque pixel is its ink.
QImage render(EffectLabel& label) {
  QImage image(label.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The bounding box of the pixels that pass `keep`.
QRect inkBox(const QImage& image, const std::function<bool(QColor)>& keep) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (keep(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

bool opaque(QColor c) { return c.alpha() > 128; }
bool reddish(QColor c) { return c.alpha() > 128 && c.red() > 2 * std::max(c.green(), c.blue()); }
bool bluish(QColor c) { return c.alpha() > 128 && c.blue() > 2 * std::max(c.red(), c.green()); }
// A blurred shadow: any visible trace of blue.
bool faintlyBluish(QColor c) { return c.alpha() > 16 && c.blue() > 2 * std::max(c.red(), c.green()); }
bool greenish(QColor c) { return c.alpha() > 128 && c.green() > 2 * std::max(c.red(), c.blue()); }

// A label with the effects off unless a test turns them on.
void plain(EffectLabel& label, const QString& text) {
  QFont face("DejaVu Sans");
  face.setPixelSize(20);
  label.setFont(face);
  label.setText(text);
  label.setOutlineWidth(0);
  label.setShadowColor(Qt::transparent);
  label.setTextColor(Qt::red);
}

}  // namespace

class TestEffectLabel : public QObject {
  Q_OBJECT

 private slots:
  void followsAlignment_data();
  void followsAlignment();
  void invalidTextColourUsesPalette();
  void outlineSurroundsGlyphs();
  void shadowFollowsOffset_data();
  void shadowFollowsOffset();
};

void TestEffectLabel::followsAlignment_data() {
  QTest::addColumn<int>("alignment");
  // The third of the 180 x 90 label, by column and row, that holds the ink.
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");

  QTest::newRow("left, top") << int(Qt::AlignLeft | Qt::AlignTop) << 0 << 0;
  QTest::newRow("left, middle") << int(Qt::AlignLeft | Qt::AlignVCenter) << 0 << 1;
  QTest::newRow("centred") << int(Qt::AlignCenter) << 1 << 1;
  QTest::newRow("right, bottom") << int(Qt::AlignRight | Qt::AlignBottom) << 2 << 2;
  QTest::newRow("centred, top") << int(Qt::AlignHCenter | Qt::AlignTop) << 1 << 0;
}

void TestEffectLabel::followsAlignment() {
  QFETCH(int, alignment);
  QFETCH(int, column);
  QFETCH(int, row);

  EffectLabel label;
  label.resize(180, 90);
  plain(label, "Ab");
  label.setAlignment(Qt::Alignment(alignment));

  const QRect ink = inkBox(render(label), opaque);
  QVERIFY(!ink.isEmpty());
  const QRect third(column * 60, row * 30, 60, 30);
  QVERIFY2(third.contains(ink),
           qPrintable(QString("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
}

void TestEffectLabel::invalidTextColourUsesPalette() {
  EffectLabel label;
  label.resize(120, 40);
  plain(label, "Mw");
  label.setTextColor(QColor());
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, Qt::blue);
  label.setPalette(colours);

  QVERIFY(!inkBox(render(label), bluish).isEmpty());
  QVERIFY(inkBox(render(label), reddish).isEmpty());

  label.setTextColor(Qt::red);
  QVERIFY(inkBox(render(label), bluish).isEmpty());
  QVERIFY(!inkBox(render(label), reddish).isEmpty());
}

void TestEffectLabel::outlineSurroundsGlyphs() {
  EffectLabel label;
  label.resize(120, 50);
  label.setAlignment(Qt::AlignCenter);
  plain(label, "Mw");
  label.setOutlineColor(Qt::green);
  label.setOutlineWidth(3);

  const QImage image = render(label);
  const QRect glyphs = inkBox(image, reddish);
  const QRect outline = inkBox(image, greenish);
  QVERIFY(!glyphs.isEmpty());
  // Three pixels beyond the glyphs on every side, give or take antialiasing.
  QVERIFY(qAbs(glyphs.left() - outline.left() - 3) <= 1);
  QVERIFY(qAbs(outline.right() - glyphs.right() - 3) <= 1);
  QVERIFY(qAbs(glyphs.top() - outline.top() - 3) <= 1);
  QVERIFY(qAbs(outline.bottom() - glyphs.bottom() - 3) <= 1);
}

void TestEffectLabel::shadowFollowsOffset_data() {
  QTest::addColumn<int>("dx");
  QTest::addColumn<int>("dy");
  QTest::addColumn<int>("radius");

  QTest::newRow("down and right, sharp") << 5 << 6 << 0;
  QTest::newRow("up and left, sharp") << -4 << -3 << 0;
  QTest::newRow("down and right, blurred") << 5 << 6 << 2;
}

void TestEffectLabel::shadowFollowsOffset() {
  QFETCH(int, dx);
  QFETCH(int, dy);
  QFETCH(int, radius);

  EffectLabel label;
  label.resize(120, 60);
  label.setAlignment(Qt::AlignCenter);
  plain(label, "Mw");
  label.setShadowColor(Qt::blue);
  label.setShadowOffsetX(dx);
  label.setShadowOffsetY(dy);
  label.setShadowRadius(radius);

  const QImage image = render(label);
  const QRect glyphs = inkBox(image, reddish);
  const QRect shadow = inkBox(image, faintlyBluish);
  QVERIFY(!shadow.isEmpty());
  // The shadow sticks out past the glyphs on the side it is offset to; a blur
  // (two box passes) spreads it by up to twice its radius more, never less.
  const int outX = dx > 0 ? shadow.right() - glyphs.right() : glyphs.left() - shadow.left();
  const int outY = dy > 0 ? shadow.bottom() - glyphs.bottom() : glyphs.top() - shadow.top();
  const int spread = 2 * radius;
  QVERIFY2(outX >= qAbs(dx) - 1 && outX <= qAbs(dx) + spread, qPrintable(QString::number(outX)));
  QVERIFY2(outY >= qAbs(dy) - 1 && outY <= qAbs(dy) + spread, qPrintable(QString::number(outY)));
}

QTEST_MAIN(TestEffectLabel)
#include "tst_effectlabel.moc"
