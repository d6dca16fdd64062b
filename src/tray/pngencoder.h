#pragma once

#include <QByteArray>
#include <QImage>

namespace ombrix {

// `image` as the bytes of a PNG file: 8-bit RGBA, not interlaced, rows
// unfiltered. Qt's image writer would do, but it asks every image format
// plugin installed whether it writes PNG, loading each (and libjpeg with the
// JPEG one) into a program that then sits in the tray with them; the icons
// of the exported menu are the only pictures it writes. Empty for a null
// image.
QByteArray encodePng(const QImage& image);

}  // namespace ombrix
