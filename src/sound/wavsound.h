#pragma once

#include <optional>

#include <QByteArray>

namespace ombrix {

// A sound's samples, read whole from a WAV file, as the audio output takes
// them.
struct WavSound {
  enum class SampleFormat { UInt8, Int16, Int32, Float };

  int sampleRate = 0;
  int channels = 0;
  SampleFormat sampleFormat = SampleFormat::Int16;
  // Whole frames only, interleaved, in the machine's byte order.
  QByteArray samples;
};

// The sound held in the bytes of a WAV file: a "WAVE" file, little-endian
// ("RIFF") or big-endian ("RIFX"), with a "fmt " chunk for uncompressed PCM
// (8-bit unsigned, 16-, 24- or 32-bit signed; 24-bit samples are widened to
// 32 bits) or 32-bit floating point, plain or in the extensible layout, and a
// "data" chunk, in either order and among any other chunks. A data chunk
// that claims more than the file holds gives the whole frames the file does
// hold, so a file cut short plays up to its cut. Nothing, when the bytes are
// no such file: not "WAVE", no "fmt " or "data" chunk, a compressed or other
// sample format, no channel, no sample rate, or not one whole frame of
// samples.
//
//   readWav("RIFF") is nothing (shorter than a header).
//   A 16-bit mono file at 8000 Hz with 1600 bytes of data gives 8000, 1,
//   Int16 and the 1600 bytes; the same with 1599 bytes gives 1598 of them.
std::optional<WavSound> readWav(const QByteArray& wav);

}  // namespace ombrix
