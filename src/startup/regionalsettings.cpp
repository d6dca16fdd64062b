/*
 * Turns the system locale's two symbols into the number format handed to numtext, each symbol
 * falling back on its own.
 */
#include "startup/regionalsettings.h"

#include <QList>
#include <QLocale>

namespace ombrix {

namespace {

char32_t FirstCharacter(const QString& symbol, char32_t fallback) {
  // Counts code points, not QString's UTF-16 units, so a surrogate pair is one character. Three
  // code points give the first; four give the fallback.
  const QList<uint> codePoints = symbol.toUcs4();
  if (codePoints.isEmpty() || codePoints.size() > kMaxSymbolLength) return fallback;
  return codePoints.front();
}

}  // namespace

numtext::NumberFormat NumberFormatFromSymbols(const QString& decimalPoint, const QString& groupSeparator) {
  const numtext::NumberFormat defaults;
  numtext::NumberFormat format;
  format.decimalSeparator = FirstCharacter(decimalPoint, defaults.decimalSeparator);
  format.thousandSeparator = FirstCharacter(groupSeparator, defaults.thousandSeparator);
  return format;
}

void ApplyRegionalSettings() {
  const QLocale system = QLocale::system();
  numtext::SetNumberFormat(NumberFormatFromSymbols(system.decimalPoint(), system.groupSeparator()));
}

}  // namespace ombrix
