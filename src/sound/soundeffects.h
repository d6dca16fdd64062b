#pragma once

#include <functional>

#include <QtPlugin>

class QObject;

namespace ombrix {

struct WavSound;

// The audio half of StartSound. It lives in a plugin of its own, loaded with
// the first sound: Qt Multimedia and the two dozen libraries of the sound
// system behind it would otherwise be loaded and linked with the program,
// before the splash can appear.
class SoundEffects {
 public:
  virtual ~SoundEffects() = default;

  // Starts playing `sound` in the background on the default audio output and
  // returns its player, a child of `owner`; null when there is no audio
  // output or none that plays the sound's format. `failed` runs later if the
  // output fails while it plays. Deleting the player silences the sound at
  // once: nothing in it waits, so the program can end at any moment.
  virtual QObject* play(QObject& owner, const WavSound& sound, std::function<void()> failed) = 0;
};

}  // namespace ombrix

// The interface's version is in its id: a plugin of an older interface is
// refused instead of being called wrongly.
#define OmbrixSoundEffects_iid "org.example.Ombrix.SoundEffects/2.0"
Q_DECLARE_INTERFACE(ombrix::SoundEffects, OmbrixSoundEffects_iid)
