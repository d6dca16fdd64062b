// The sound plugin (ombrix_sound): SoundEffects through Qt Multimedia.
#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include "sound/soundeffects.h"

namespace {
// Long enough for any start-up sound to be decoded.
constexpr int kLoadTimeoutMs = 2000;
}  // namespace

class QtSoundEffects : public QObject, public ombrix::SoundEffects {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID OmbrixSoundEffects_iid)
  Q_INTERFACES(ombrix::SoundEffects)

 public:
  QObject* Play(QObject& owner, const QString& path, std::function<void()> failed) override {
    auto* effect = new QSoundEffect(&owner);
    // Decoding runs after this call returns; a file that turns out to be
    // unplayable reports Error then. Without an audio output a decoded
    // sound plays into nothing.
    connect(effect, &QSoundEffect::statusChanged, effect, [effect, failed] {
      const QSoundEffect::Status status = effect->status();
      if (status == QSoundEffect::Error ||
          (status == QSoundEffect::Ready && QMediaDevices::audioOutputs().isEmpty()))
        failed();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
    // A file shorter than its header keeps loading for ever, without an error.
    QTimer::singleShot(kLoadTimeoutMs, effect, [effect, failed] {
      if (effect->status() == QSoundEffect::Loading) failed();
    });
    return effect;
  }
};

#include "qtsoundeffects.moc"
