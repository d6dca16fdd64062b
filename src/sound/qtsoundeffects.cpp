// The sound plugin (ombrix_sound): SoundEffects through Qt Multimedia.
//
// The sound plays through a QAudioSink fed from memory, not through
// QSoundEffect: QSoundEffect loads its file in the thread of a sample cache
// shared by the process, and deleting an effect waits for that thread while
// any sample is still loading. A file cut short keeps loading for ever, so
// deleting its effect, which ending the program does, never returns. A sink
// only closes its stream when deleted.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include "sound/soundeffects.h"
#include "sound/wavsound.h"

namespace {

QAudioFormat::SampleFormat sinkSampleFormat(ombrix::WavSound::SampleFormat format) {
  using F = ombrix::WavSound::SampleFormat;
  switch (format) {
    case F::UInt8: return QAudioFormat::UInt8;
    case F::Int16: return QAudioFormat::Int16;
    case F::Int32: return QAudioFormat::Int32;
    case F::Float: return QAudioFormat::Float;
  }
  return QAudioFormat::Unknown;
}

bool isFailure(QAudio::Error error) {
  return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

}  // namespace

class QtSoundEffects : public QObject, public ombrix::SoundEffects {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID OmbrixSoundEffects_iid)
  Q_INTERFACES(ombrix::SoundEffects)

 public:
  QObject* play(QObject& owner, const ombrix::WavSound& sound, std::function<void()> failed) override {
    QAudioFormat format;
    format.setSampleRate(sound.sampleRate);
    format.setChannelCount(sound.channels);
    format.setSampleFormat(sinkSampleFormat(sound.sampleFormat));
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull() || !output.isFormatSupported(format)) return nullptr;

    auto* sink = new QAudioSink(output, format, &owner);
    auto* samples = new QBuffer(sink);  // deleted after the sink that reads it
    samples->setData(sound.samples);
    samples->open(QIODevice::ReadOnly);
    connect(sink, &QAudioSink::stateChanged, sink, [sink, failed](QAudio::State state) {
      // Idle: every sample has been played; stopping frees the output.
      if (state == QAudio::IdleState)
        sink->stop();
      else if (state == QAudio::StoppedState && isFailure(sink->error()))
        failed();
    });
    sink->start(samples);
    return sink;
  }
};

#include "qtsoundeffects.moc"
