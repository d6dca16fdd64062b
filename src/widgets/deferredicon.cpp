#include "widgets/deferredicon.h"

#include <memory>

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace ombrix {

namespace {

class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // `size` is in device pixels here; the icon scales for high-density
  // screens before it asks.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Asked at once by owners that warn of a missing picture, such as the tray
  // icon; answering would make the icon.
  bool isNull() override { return !make_ && icon_.isNull(); }
  QString key() const override { return QStringLiteral("ombrix-deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

// An SVG picture drawn by Qt's SVG renderer at each size asked for, and kept
// here. Qt's own SVG icon engine keeps what it draws in QPixmapCache, whose
// flush timer then wakes the program half a minute after the tray icon is
// first drawn, in the tray where it should sleep.
class SvgEngine : public QIconEngine {
 public:
  explicit SvgEngine(const QString& path) : path_(path) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    drawn.setDevicePixelRatio(ratio);
    // Centred, as Qt draws an icon whose picture is smaller than its room.
    const QSize shown = drawn.deviceIndependentSize().toSize();
    painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect), drawn);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    const QSize fitted = actualSize(size, mode, state);
    if (fitted.isEmpty()) return {};
    const quint64 key = (quint64(fitted.width()) << 34) | (quint64(fitted.height()) << 4) | quint64(mode);
    if (const auto kept = drawn_.constFind(key); kept != drawn_.cend()) return *kept;
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer().render(&painter);
    painter.end();
    QPixmap drawn = QPixmap::fromImage(image);
    if (mode != QIcon::Normal) {
      QStyleOption option;
      option.palette = QApplication::palette();
      drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }
    drawn_.insert(key, drawn);
    return drawn;
  }
  // The picture's own proportions, fitted into the size.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const QSize own = renderer().defaultSize();
    return own.isEmpty() ? QSize() : own.scaled(size, Qt::KeepAspectRatio);
  }
  bool isNull() override { return !renderer().isValid(); }
  QIconEngine* clone() const override { return new SvgEngine(path_); }

 private:
  QSvgRenderer& renderer() {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
    return *renderer_;
  }

  QString path_;
  std::unique_ptr<QSvgRenderer> renderer_;
  QHash<quint64, QPixmap> drawn_;  // by size and mode
};

}  // namespace

QIcon deferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }

QIcon svgIcon(const QString& path) {
  if (!QFile::exists(path)) return {};
  return deferredIcon([path] { return QIcon(new SvgEngine(path)); });
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (option ||
      (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton))
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  // The arrow depends on nothing but the layout direction, read when drawn.
  return deferredIcon([base = QPointer<QStyle>(baseStyle()), standardIcon] {
    return base ? base->standardIcon(standardIcon) : QIcon();
  });
}

}  // namespace ombrix
