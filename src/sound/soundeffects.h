#pragma once

#include <functional>

#include <QtPlugin>

class QObject;
class QString;

namespace ombrix {

// The audio half of StartSound. It lives in a plugin of its own, loaded with
// the first sound: Qt Multimedia and the two dozen libraries of the sound
// system behind it would otherwise be loaded and linked with the program,
// before the splash can appear.
class SoundEffects {
 public:
  virtual ~SoundEffects() = default;

  // Starts playing the sound file at `path` in the background and returns
  // its player, a child of `owner`. `failed` runs later if the file turns out
  // to be unplayable, or if there is no audio output to play it on.
  virtual QObject* Play(QObject& owner, const QString& path, std::function<void()> failed) = 0;
};

}  // namespace ombrix

#define OmbrixSoundEffects_iid "org.example.Ombrix.SoundEffects/1.0"
Q_DECLARE_INTERFACE(ombrix::SoundEffects, OmbrixSoundEffects_iid)
