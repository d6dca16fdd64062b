/*
 * Checks the file before it loads the plugin, then hands playback over; a failure found at once
 * and one the player reports later both end in the same beep and signal.
 */
#include "sound/startsound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "sound/soundeffects.h"

namespace ombrix {

namespace {

// The plugin stays loaded once loaded; null when it cannot be loaded.
SoundEffects* LoadSoundEffects(const QString& plugin) {
  return qobject_cast<SoundEffects*>(QPluginLoader(plugin).instance());
}

}  // namespace

QString SoundPluginPath() {
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(OMBRIX_SOUND_PLUGIN)));
}

StartSound::StartSound(QObject* parent, const QString& plugin) : QObject(parent), plugin_(plugin) {}

void StartSound::Play(const QString& fileName) {
  const QFileInfo file(QDir::current(), fileName);
  SoundEffects* effects = file.isFile() ? LoadSoundEffects(plugin_) : nullptr;
  if (!effects) {
    FallBack();
    return;
  }
  // An earlier player is dropped only here, so a call that falls back leaves it alone. The
  // QPointer is null if that player is already gone.
  delete player_;
  player_ = effects->Play(*this, file.absoluteFilePath(), [this] { FallBack(); });
}

void StartSound::FallBack() {
  QApplication::beep();
  emit fellBack();
}

}  // namespace ombrix
