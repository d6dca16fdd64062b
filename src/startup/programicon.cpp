#include "startup/programicon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include "startup/programinfo.h"

namespace ombrix {

namespace {

// An icon of pictures drawn at their own sizes, handed out as they are.
// Qt's engine for added pictures files every picture it hands out in
// QPixmapCache, even one of the stored size; the cache's flush timer then
// wakes the program half a minute later, long after the splash, in the tray
// where it should sleep. A size it has no picture of gets the next larger
// picture scaled down, and not kept; one beyond the largest gets the
// largest (as with Qt's engine, never a picture larger than asked for).
class StoredSizesEngine : public QIconEngine {
 public:
  explicit StoredSizesEngine(QList<QPixmap> pixmaps) : pixmaps_(std::move(pixmaps)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return fitting(size); }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    return fitting(size * scale);
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitting(size).size(); }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    painter->drawPixmap(rect, fitting(rect.size() * painter->device()->devicePixelRatio()));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const QPixmap& pixmap : pixmaps_) sizes << pixmap.size();
    return sizes;
  }
  bool isNull() override { return pixmaps_.isEmpty(); }
  QIconEngine* clone() const override { return new StoredSizesEngine(pixmaps_); }

 private:
  QPixmap fitting(const QSize& size) const {
    if (pixmaps_.isEmpty() || size.isEmpty()) return {};
    const QPixmap* source = &pixmaps_.last();
    for (const QPixmap& pixmap : pixmaps_) {
      if (pixmap.width() >= size.width() && pixmap.height() >= size.height()) {
        source = &pixmap;
        break;
      }
    }
    if (source->width() <= size.width() && source->height() <= size.height()) return *source;
    return source->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  QList<QPixmap> pixmaps_;  // smallest first
};

}  // namespace

QIcon programIcon() {
  QList<QPixmap> pixmaps;
  for (int size : {16, 32, 48}) {
    // Named as PNG, and with no guessing allowed: a reader left to guess
    // asks every image plugin installed (loading each, libjpeg with the
    // JPEG one) whether it reads PNG before taking its own reader.
    QImageReader reader(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(kAppId)), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) pixmaps << QPixmap::fromImage(image);
  }
  return QIcon(new StoredSizesEngine(pixmaps));
}

}  // namespace ombrix
