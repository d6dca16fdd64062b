#include "shell/startsound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace ombrix {

namespace {
// Long enough for any start-up sound to be decoded.
constexpr int kLoadTimeoutMs = 2000;
}  // namespace

StartSound::StartSound(QObject* parent) : QObject(parent) {}

void StartSound::Play(const QString& fileName) {
  const QFileInfo file(QDir::current(), fileName);
  if (!file.isFile()) {
    FallBack();
    return;
  }
  if (!effect_) {
    effect_ = new QSoundEffect(this);
    // Decoding runs after this call returns; a file that turns out to be
    // unplayable reports Error then. Without an audio output a decoded
    // sound plays into nothing.
    connect(effect_, &QSoundEffect::statusChanged, this, [this] {
      const QSoundEffect::Status status = effect_->status();
      if (status == QSoundEffect::Error ||
          (status == QSoundEffect::Ready && QMediaDevices::audioOutputs().isEmpty()))
        FallBack();
    });
  }
  effect_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  effect_->play();
  // A file shorter than its header keeps loading for ever, without an error.
  QTimer::singleShot(kLoadTimeoutMs, effect_, [this] {
    if (effect_->status() == QSoundEffect::Loading) FallBack();
  });
}

void StartSound::FallBack() {
  QApplication::beep();
  emit fellBack();
}

}  // namespace ombrix
