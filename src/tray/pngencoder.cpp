#include "tray/pngencoder.h"

#include <array>

#include <QtEndian>

namespace ombrix {

namespace {

// The CRC-32 of ISO 3309, which every chunk ends with.
quint32 crc32(const QByteArray& bytes) {
  static const std::array<quint32, 256> kTable = [] {
    std::array<quint32, 256> entries{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) crc = kTable[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray& bytes, quint32 value) {
  char big[4];
  qToBigEndian(value, big);
  bytes.append(big, 4);
}

// A chunk: its length, its type and data, and their CRC.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data) {
  appendBigEndian(png, quint32(data.size()));
  const QByteArray typed = QByteArray(type, 4) + data;
  png.append(typed);
  appendBigEndian(png, crc32(typed));
}

}  // namespace

QByteArray encodePng(const QImage& image) {
  if (image.isNull()) return {};
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  QByteArray header;
  appendBigEndian(header, quint32(rgba.width()));
  appendBigEndian(header, quint32(rgba.height()));
  constexpr char kBitDepth = 8, kRgba = 6, kDeflate = 0, kAdaptiveFilters = 0, kNotInterlaced = 0;
  for (const char field : {kBitDepth, kRgba, kDeflate, kAdaptiveFilters, kNotInterlaced}) header.append(field);

  // Each row starts with its filter, 0 for none.
  const qsizetype rowBytes = qsizetype(rgba.width()) * 4;
  QByteArray rows;
  rows.reserve((rowBytes + 1) * rgba.height());
  for (int y = 0; y < rgba.height(); ++y) {
    rows.append('\0');
    rows.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rowBytes);
  }
  // qCompress gives a zlib stream, as the image data is, after four bytes
  // of its own that hold the uncompressed length.
  const QByteArray compressed = qCompress(rows).mid(4);

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace ombrix
