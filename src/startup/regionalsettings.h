#pragma once

#include <QString>

#include "numtext/numtext.h"

namespace ombrix {

// The number format from the desktop's decimal and digit-grouping symbols.
// Only the first character (a whole code point) of each counts; a symbol that
// is empty or longer than kMaxSymbolLength characters is not trusted and the
// default of numtext::NumberFormat ("." and ",") takes its place.
//   numberFormatFromSymbols(",", "\u00A0") -> ',' and U+00A0
//   numberFormatFromSymbols("", "'")       -> '.' and '\''
inline constexpr int kMaxSymbolLength = 3;
numtext::NumberFormat numberFormatFromSymbols(const QString& decimalPoint, const QString& groupSeparator);

// Fills the program's number format once from QLocale::system(). Called at
// start-up before any window exists; a later change of the desktop's settings
// has no effect on the run.
void applyRegionalSettings();

}  // namespace ombrix
