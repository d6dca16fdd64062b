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

// Old writers put 0 where they mean PCM.
constexpr quint16 kUnknownMeaningPcm = 0;
constexpr quint16 kPcm = 1;
constexpr quint16 kFloat = 3;
constexpr quint16 kExtensible = 0xFFFE;

// The integers of a RIFF file ("RIFF") are little-endian, those of a RIFX
// file big-endian, samples included.
class Integers {
 public:
  explicit Integers(bool bigEndian) : bigEndian_(bigEndian) {}
  quint16 read16(const char* at) const {
    return bigEndian_ ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
  }
  quint32 read32(const char* at) const {
    return bigEndian_ ? qFromBigEndian<quint32>(at) : qFromLittleEndian<quint32>(at);
  }
  // The file's samples of `bytes` bytes each in the machine's own order;
  // 24-bit samples become the top three bytes of 32-bit ones.
  QByteArray samples(const QByteArray& data, int bytes) const {
    if (bytes == 1 || (bytes != 3 && bigEndian_ == (QSysInfo::ByteOrder == QSysInfo::BigEndian))) return data;
    QByteArray out(data.size() / bytes * (bytes == 3 ? 4 : bytes), Qt::Uninitialized);
    char* to = out.data();
    for (const char* at = data.constData(); at < data.constData() + data.size(); at += bytes) {
      if (bytes == 2) {
        qToUnaligned(read16(at), to);
        to += 2;
      } else if (bytes == 4) {
        qToUnaligned(read32(at), to);
        to += 4;
      } else {
        const auto byte = [&](int i) { return quint32(quint8(at[bigEndian_ ? 2 - i : i])); };
        qToUnaligned(quint32(byte(0) << 8 | byte(1) << 16 | byte(2) << 24), to);
        to += 4;
      }
    }
    return out;
  }

 private:
  bool bigEndian_;
};

std::optional<WavSound::SampleFormat> sampleFormatOf(quint16 format, quint16 bits) {
  using F = WavSound::SampleFormat;
  if (format == kUnknownMeaningPcm) format = kPcm;
  if (format == kPcm && bits == 8) return F::UInt8;
  if (format == kPcm && bits == 16) return F::Int16;
  if (format == kPcm && (bits == 24 || bits == 32)) return F::Int32;
  if (format == kFloat && bits == 32) return F::Float;
  return std::nullopt;
}

}  // namespace

std::optional<WavSound> readWav(const QByteArray& wav) {
  if (wav.size() < kRiffHeaderSize || !(wav.startsWith("RIFF") || wav.startsWith("RIFX")) || wav.mid(8, 4) != "WAVE")
    return std::nullopt;
  const Integers integers(wav.startsWith("RIFX"));

  QByteArray format, data;
  bool hasFormat = false, hasData = false;
  // The RIFF size is not trusted: writers get it wrong, and the chunks tell.
  for (qsizetype at = kRiffHeaderSize; at + kChunkHeaderSize <= wav.size();) {
    const QByteArray id = wav.mid(at, 4);
    const quint32 size = integers.read32(wav.constData() + at + 4);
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

  quint16 formatTag = integers.read16(format.constData());
  if (formatTag == kExtensible) {
    if (format.size() < kExtensibleFormatSize) return std::nullopt;
    formatTag = integers.read16(format.constData() + kSubFormatOffset);
  }
  const quint16 channels = integers.read16(format.constData() + 2);
  const quint32 sampleRate = integers.read32(format.constData() + 4);
  const quint16 bits = integers.read16(format.constData() + 14);
  const std::optional<WavSound::SampleFormat> sampleFormat = sampleFormatOf(formatTag, bits);
  if (!sampleFormat || channels == 0 || sampleRate == 0 || sampleRate > quint32(INT_MAX)) return std::nullopt;

  const qsizetype frameSize = qsizetype(channels) * (bits / 8);
  data.truncate(data.size() - data.size() % frameSize);
  if (data.isEmpty()) return std::nullopt;
  return WavSound{int(sampleRate), channels, *sampleFormat, integers.samples(data, bits / 8)};
}

}  // namespace ombrix
