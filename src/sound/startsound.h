#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace ombrix {

// Where the program finds its sound plugin: the plugin's path relative to the
// program's own folder, so that the build tree and any install prefix, moved
// or not, hold it alike.
QString SoundPluginPath();

// Plays a sound file once, in the background. The file is named without a
// directory and looked up in the working directory. A missing file, one that
// cannot be decoded or played, or a missing or broken sound plugin gives the
// desktop's default beep instead; nothing waits for the sound and nothing is
// reported.
class StartSound : public QObject {
  Q_OBJECT

 public:
  explicit StartSound(QObject* parent = nullptr, const QString& plugin = SoundPluginPath());

  // The audio system is loaded on the first call that finds its file, so it
  // is not touched until a sound is wanted. A new sound replaces the one
  // before.
  void Play(const QString& fileName);

 signals:
  // The default beep was given instead of the file.
  void fellBack();

 private:
  void FallBack();

  QString plugin_;
  QPointer<QObject> player_;
};

}  // namespace ombrix
