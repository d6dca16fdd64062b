#include "sound/wavsound.h"

#include <algorithm>
#include <climits>

#include <QtEndian>

namespace ombrix {

namespace {

constexpr qsizetype kRiffHeaderSize = 12;
constexpr qsizetype kChunkHeaderSize = 8;
constexpr qsizetype kPlainFormatSize = 16;
// The extensible layout names the real format in the first two bytes of its
// sub-format GUID, at this offset of the "fmt " chunk.
constexpr qsizetype kExtensibleFormatSize = 26;
constexpr qsizetype kSubFormatOffset = 24;

constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

quint16 Read16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 Read32(const char* at) { return qFromLittleEndian<quint32>(at); }

std::optional<WavSound::SampleFormat> SampleFormatOf(quint16 format, quint16 bits) {
  using F = WavSound::SampleFormat;
  if (format == kPcm && bits == 8) return F::UInt8;
  if (format == kPcm && bits == 16) return F::Int16;
  if (format == kPcm && bits == 32) return F::Int32;
  if (format == kFloat && bits == 32) return F::Float;
  return std::nullopt;
}

}  // namespace

std::optional<WavSound> ReadWav(const QByteArray& wav) {
  if (wav.size() < kRiffHeaderSize || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return std::nullopt;

  QByteArray format, data;
  bool hasFormat = false, hasData = false;
  // The RIFF size is not trusted: writers get it wrong, and the chunks tell.
  for (qsizetype at = kRiffHeaderSize; at + kChunkHeaderSize <= wav.size();) {
    const QByteArray id = wav.mid(at, 4);
    const quint32 size = Read32(wav.constData() + at + 4);
    const qsizetype body = at + kChunkHeaderSize;
    const qsizetype present = std::min<qsizetype>(size, wav.size() - body);
    if (id == "fmt " && !hasFormat) {
      format = wav.mid(body, present);
      hasFormat = true;
    } else if (id == "data" && !hasData) {
      data = wav.mid(body, present);
      hasData = true;
    }
    if (present < qsizetype(size)) break;
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!hasData || format.size() < kPlainFormatSize) return std::nullopt;

  quint16 formatTag = Read16(format.constData());
  if (formatTag == kExtensible) {
    if (format.size() < kExtensibleFormatSize) return std::nullopt;
    formatTag = Read16(format.constData() + kSubFormatOffset);
  }
  const quint16 channels = Read16(format.constData() + 2);
  const quint32 sampleRate = Read32(format.constData() + 4);
  const quint16 bits = Read16(format.constData() + 14);
  const std::optional<WavSound::SampleFormat> sampleFormat = SampleFormatOf(formatTag, bits);
  if (!sampleFormat || channels == 0 || sampleRate == 0 || sampleRate > quint32(INT_MAX)) return std::nullopt;

  const qsizetype frameSize = qsizetype(channels) * (bits / 8);
  data.truncate(data.size() - data.size() % frameSize);
  if (data.isEmpty()) return std::nullopt;
  return WavSound{int(sampleRate), channels, *sampleFormat, data};
}

}  // namespace ombrix
