/*
 * Registers one resource picture per size, the path's %1 filling both width and height.
 */
#include "startup/programicon.h"

#include "startup/programinfo.h"

namespace ombrix {

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 32, 48})
    icon.addFile(QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(QLatin1String(kAppId)), QSize(size, size));
  return icon;
}

}  // namespace ombrix
