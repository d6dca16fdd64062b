/*
 * Plays a file through a plugin loaded on demand; a missing file or plugin beeps instead, as does
 * the callback handed to the player.
 */
#include "shell/startsound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "shell/soundeffects.h"

namespace ombrix {

namespace {

// The plugin stays loaded once loaded; null when it cannot be loaded.
SoundEffects* LoadSoundEffects() {
  return qobject_cast<SoundEffects*>(QPluginLoader(QStringLiteral(OMBRIX_SOUND_PLUGIN)).instance());
}

}  // namespace

StartSound::StartSound(QObject* parent) : QObject(parent) {}

void StartSound::Play(const QString& fileName) {
  const QFileInfo file(QDir::current(), fileName);
  // The file is checked first, so without one the plugin is not loaded.
  SoundEffects* effects = file.isFile() ? LoadSoundEffects() : nullptr;
  if (!effects) {
    FallBack();
    return;
  }
  // The previous player goes before its pointer is overwritten.
  delete player_;
  player_ = effects->Play(*this, file.absoluteFilePath(), [this] { FallBack(); });
}

void StartSound::FallBack() {
  QApplication::beep();
  emit fellBack();
}

}  // namespace ombrix
