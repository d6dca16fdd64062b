#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Hand-made WAV files for the sound tests, chunk by chunk.
namespace wavbytes {

inline QByteArray le(quint32 value, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
  return out;
}

// A chunk whose header may claim another size than its body has, padded to
// an even size as a writer pads it.
inline QByteArray chunk(const QByteArray& id, const QByteArray& body, qint64 claimedSize = -1) {
  QByteArray chunk = id + le(claimedSize < 0 ? quint32(body.size()) : quint32(claimedSize), 4) + body;
  if (body.size() % 2) chunk.append('\0');
  return chunk;
}

inline QByteArray format(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
  const quint16 frame = channels * bits / 8;
  return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * frame, 4) + le(frame, 2) + le(bits, 2));
}

// The extensible layout, whose sub-format GUID names the real format.
inline QByteArray extensibleFormat(quint16 subFormat, quint16 channels, quint32 rate, quint16 bits) {
  const quint16 frame = channels * bits / 8;
  const QByteArray guidTail = QByteArray::fromHex("000000001000800000aa00389b71");
  return chunk("fmt ", le(0xFFFE, 2) + le(channels, 2) + le(rate, 4) + le(rate * frame, 4) + le(frame, 2) +
                           le(bits, 2) + le(22, 2) + le(bits, 2) + le(0, 4) + le(subFormat, 2) + guidTail);
}

inline QByteArray riff(const QList<QByteArray>& chunks) {
  QByteArray body = "WAVE";
  for (const QByteArray& chunk : chunks) body += chunk;
  return "RIFF" + le(quint32(body.size()), 4) + body;
}

// `ms` milliseconds of silence, 8 kHz 16-bit mono PCM.
inline QByteArray silentWav(int ms = 100) {
  return riff({format(1, 1, 8000, 16), chunk("data", QByteArray(ms * 16, '\0'))});
}

}  // namespace wavbytes
