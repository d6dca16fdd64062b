#include "widgets/deferredicon.h"

#include <QFile>
#include <QIconEngine>
#include <QPointer>

namespace ombrix {

namespace {

class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  // `size` is in device pixels here; the icon scales for high-density
  // screens before it asks.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // Asked at once by owners that warn of a missing picture, such as the tray
  // icon; answering would make the icon.
  bool isNull() override { return !make_ && icon_.isNull(); }
  QString key() const override { return QStringLiteral("ombrix-deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (make_) {
      icon_ = make_();
      make_ = nullptr;
    }
    return icon_;
  }

  std::function<QIcon()> make_;
  QIcon icon_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) { return QIcon(new DeferredIconEngine(std::move(make))); }

QIcon SvgIcon(const QString& path) {
  if (!QFile::exists(path)) return {};
  return DeferredIcon([path] { return QIcon(path); });
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                      const QWidget* widget) const {
  if (option || (standardIcon != SP_ToolBarHorizontalExtensionButton &&
                 standardIcon != SP_ToolBarVerticalExtensionButton))
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  // The arrow depends on nothing but the layout direction, read when drawn.
  return DeferredIcon([base = QPointer<QStyle>(baseStyle()), standardIcon] {
    return base ? base->standardIcon(standardIcon) : QIcon();
  });
}

}  // namespace ombrix
