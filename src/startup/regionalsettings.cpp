/*
 * Passes the system locale's decimal and grouping symbols one by one through a length check, then
 * hands the resulting format to numtext.
 */
#include "startup/regionalsettings.h"

#include <QList>
#include <QLocale>

namespace ombrix {

namespace {

char32_t firstCharacter(const QString& symbol, char32_t fallback) {
  // Code points, not UTF-16 units: a symbol above U+FFFF is two QChars but one entry here, so it
  // is never split.
  const QList<uint> codePoints = symbol.toUcs4();
  if (codePoints.isEmpty() || codePoints.size() > kMaxSymbolLength) return fallback;
  return codePoints.front();
}

}  // namespace

numtext::NumberFormat numberFormatFromSymbols(const QString& decimalPoint, const QString& groupSeparator) {
  // Supplies the fallbacks, so the default separators are not repeated here.
  const numtext::NumberFormat defaults;
  numtext::NumberFormat format;
  format.decimalSeparator = firstCharacter(decimalPoint, defaults.decimalSeparator);
  format.thousandSeparator = firstCharacter(groupSeparator, defaults.thousandSeparator);
  return format;
}

void applyRegionalSettings() {
  const QLocale system = QLocale::system();
  numtext::setNumberFormat(numberFormatFromSymbols(system.decimalPoint(), system.groupSeparator()));
}

}  // namespace ombrix
