#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// Hand-made WAV files for the sound tests, chunk by chunk.
namespace wavbytes {

inline QByteArray Le(quint32 value, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
  return out;
}

// A chunk whose header may claim another size than its body has, padded to
// an even size as a writer pads it.
inline QByteArray Chunk(const QByteArray& id, const QByteArray& body, qint64 claimedSize = -1) {
  QByteArray chunk = id + Le(claimedSize < 0 ? quint32(body.size()) : quint32(claimedSize), 4) + body;
  if (body.size() % 2) chunk.append('\0');
  return chunk;
}

inline QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
  const quint16 frame = channels * bits / 8;
  return Chunk("fmt ", Le(tag, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * frame, 4) + Le(frame, 2) + Le(bits, 2));
}

// The extensible layout, whose sub-format GUID names the real format.
inline QByteArray ExtensibleFormat(quint16 subFormat, quint16 channels, quint32 rate, quint16 bits) {
  const quint16 frame = channels * bits / 8;
  const QByteArray guidTail = QByteArray::fromHex("000000001000800000aa00389b71");
  return Chunk("fmt ", Le(0xFFFE, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * frame, 4) + Le(frame, 2) +
                           Le(bits, 2) + Le(22, 2) + Le(bits, 2) + Le(0, 4) + Le(subFormat, 2) + guidTail);
}

inline QByteArray Riff(const QList<QByteArray>& chunks) {
  QByteArray body = "WAVE";
  for (const QByteArray& chunk : chunks) body += chunk;
  return "RIFF" + Le(quint32(body.size()), 4) + body;
}

// `ms` milliseconds of silence, 8 kHz 16-bit mono PCM.
inline QByteArray SilentWav(int ms = 100) {
  return Riff({Format(1, 1, 8000, 16), Chunk("data", QByteArray(ms * 16, '\0'))});
}

}  // namespace wavbytes
