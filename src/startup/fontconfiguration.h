#pragma once

#include <thread>

namespace ombrix {

// Reads the font configuration (Fontconfig's settings and the caches of the
// installed fonts) on a thread of its own, started before the QApplication:
// the first window to measure text reads it otherwise, on the main thread,
// and it is the greatest single cost of the start (a third of its
// instructions). On a second core it is read while Qt connects to the
// display and the session bus answers, which keep the main thread waiting.
// The thread ends once it is read; wait() waits for it, and the main thread
// does so before it builds a window, so the configuration is read once.
class FontConfigurationReader {
 public:
  FontConfigurationReader();
  ~FontConfigurationReader();
  FontConfigurationReader(const FontConfigurationReader&) = delete;
  FontConfigurationReader& operator=(const FontConfigurationReader&) = delete;

  void wait();

 private:
  std::thread thread_;
};

}  // namespace ombrix
