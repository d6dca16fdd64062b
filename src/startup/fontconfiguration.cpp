#include "startup/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

namespace ombrix {

// Qt's font database asks FcInit() for the configuration as well, and
// Fontconfig keeps the one configuration of the process: the second call
// finds it read.
FontConfigurationReader::FontConfigurationReader() : thread_([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() { wait(); }

void FontConfigurationReader::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace ombrix
