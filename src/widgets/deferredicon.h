#pragma once

#include <functional>

#include <QIcon>
#include <QProxyStyle>

namespace ombrix {

// An icon whose pictures are made when it is first drawn or measured, not
// when it is created: windows that are built at start-up and shown later do
// not decode pictures (nor load the plugins that decode them) before the
// splash appears. `make` runs once, on first use; until then the icon counts
// as not null.
QIcon deferredIcon(std::function<QIcon()> make);

// An SVG picture of the resources as a deferred icon, drawn sharp at every
// size asked for and kept by the icon itself, never in QPixmapCache (whose
// flush timer would wake the program in the tray); a null icon when there
// is no such file.
QIcon svgIcon(const QString& path);

// The desktop's own style, except that the arrow of the extension button of
// a menu bar or tool bar is a deferred icon: every menu bar makes one when it
// is built, and the first picture file read loads every image format plugin,
// although the arrow shows only when the bar is too narrow for its entries.
class DeferredIconStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace ombrix
