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
SoundEffects* loadSoundEffects(const QString& plugin) {
  return qobject_cast<SoundEffects*>(QPluginLoader(plugin).instance());
}

// Only a regular file is read: opening a pipe or a device of that name could
// wait for ever.
std::optional<WavSound> readSoundFile(const QFileInfo& file) {
  QFile wav(file.absoluteFilePath());
  if (!file.isFile() || !wav.open(QIODevice::ReadOnly)) return std::nullopt;
  return readWav(wav.readAll());
}

}  // namespace

QString soundPluginPath() {
  return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(OMBRIX_SOUND_PLUGIN)));
}

StartSound::StartSound(QObject* parent, const QString& plugin) : QObject(parent), plugin_(plugin) {}

void StartSound::play(const QString& fileName) {
  delete player_;
  const std::optional<WavSound> sound = readSoundFile(QFileInfo(QDir::current(), fileName));
  SoundEffects* effects = sound ? loadSoundEffects(plugin_) : nullptr;
  player_ = effects ? effects->play(*this, *sound, [this] { fallBack(); }) : nullptr;
  if (!player_) fallBack();
}

void StartSound::fallBack() {
  QApplication::beep();
  emit fellBack();
}

}  // namespace ombrix
