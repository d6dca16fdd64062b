#include "sound/startsound.h"

#include <optional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

#include "sound/soundeffects.h"
#include "sound/wavsound.h"

namespace ombrix {

namespace {

// The plugin stays loaded once loaded; null when it cannot be loaded.
SoundEffects* LoadSoundEffects(const QString& plugin) {
  return qobject_cast<SoundEffects*>(QPluginLoader(plugin).instance());
}

// Only a regular file is read: opening a pipe or a device of that name could
// wait for ever.
std::optional<WavSound> ReadSoundFile(const QFileInfo& file) {
  QFile wav(file.absoluteFilePath());
  if (!file.isFile() || !wav.open(QIODevice::ReadOnly)) return std::nullopt;
  return ReadWav(wav.readAll());
}

}  // namespace

QString SoundPluginPath() {
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(OMBRIX_SOUND_PLUGIN)));
}

StartSound::StartSound(QObject* parent, const QString& plugin) : QObject(parent), plugin_(plugin) {}

void StartSound::Play(const QString& fileName) {
  delete player_;
  const std::optional<WavSound> sound = ReadSoundFile(QFileInfo(QDir::current(), fileName));
  SoundEffects* effects = sound ? LoadSoundEffects(plugin_) : nullptr;
  player_ = effects ? effects->Play(*this, *sound, [this] { FallBack(); }) : nullptr;
  if (!player_) FallBack();
}

void StartSound::FallBack() {
  QApplication::beep();
  emit fellBack();
}

}  // namespace ombrix
