#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace ombrix {

// Where the program finds its sound plugin: the plugin's path relative to the
// program's own folder, so that the build tree and any install prefix, moved
// or not, hold it alike.
QString soundPluginPath();

// Plays a sound file once, in the background. The file is named without a
// directory and looked up in the working directory, and read whole at once
// (readWav tells which files play). A missing or unplayable file, a missing
// or broken sound plugin, or no audio output gives the desktop's default beep
// at once instead; an output that fails while playing gives it then. Nothing
// waits for the sound and nothing is reported, and deleting the player
// silences it at once, so the program ends whenever it is asked to.
class StartSound : public QObject {
  Q_OBJECT

 public:
  explicit StartSound(QObject* parent = nullptr, const QString& plugin = soundPluginPath());

  // The audio system is loaded on the first call that finds a playable
  // file, so it is not touched until a sound is wanted. A new sound, or the
  // beep in its place, replaces the one before.
  void play(const QString& fileName);

 signals:
  // The default beep was given instead of the file.
  void fellBack();

 private:
  void fallBack();

  QString plugin_;
  QPointer<QObject> player_;
};

}  // namespace ombrix
