// parseDecimal over arbitrary bytes, in each number format. Promises:
//  - a text gives a finite value, the conversion error naming the text
//    unchanged, or the overflow error; nothing else comes out;
//  - every value it gives is written by formatDecimal (both forms) as a text
//    that parses back and is then written the same again.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "numtext/numtext.h"

namespace {

using numtext::formatDecimal;
using numtext::parseDecimal;

// Two values sit where rounding carries them into the other form: just below
// 1E15 a value is written with the sixteen digits "1000000000000000", whose
// value is 1E15, written "1E15"; just below 1E-5 one is written "1E-5", whose
// value is written in the fixed form. Any other text is written again exactly.
bool isFormCarry(const fuzz::Format& format, const std::string& first, const std::string& second) {
  const std::string sign = first.starts_with('-') ? "-" : "";
  return (first == sign + "1000000000000000" && second == sign + "1E15") ||
         (first == sign + "1E-5" && second == sign + "0" + std::string(format.decimal) + "00001");
}

long double asExtended(long double v) { return v; }
double asDouble(long double v) { return numtext::toDouble(v); }

// `value` written, parsed back and stored as the form stores it (`store`),
// then written again.
template <typename Number>
void checkWrittenAgain(const fuzz::Format& format, Number value, Number (*store)(long double), std::string_view input) {
  const std::string first = formatDecimal(value, format.numbers);
  Number back{};
  try {
    back = store(parseDecimal(first, format.numbers));
  } catch (const numtext::Exception& e) {
    fuzz::broken("a written value parses back", first + " (" + e.message() + ")");
  }
  const std::string second = formatDecimal(back, format.numbers);
  fuzz::require(second == first || isFormCarry(format, first, second), "a value parsed back is written the same again",
                std::string(input) + " -> " + first + " -> " + second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const fuzz::Format& format : fuzz::kFormats) {
    long double value = 0;
    try {
      value = parseDecimal(text, format.numbers);
    } catch (const numtext::EConvertError& e) {
      fuzz::require(e.message() == "\"" + std::string(text) + "\" is an invalid float",
                    "the conversion error names the text unchanged", text);
      continue;
    } catch (const numtext::EOverflow&) {
      continue;
    }
    fuzz::require(std::isfinite(value), "a parsed value is finite", text);
    checkWrittenAgain(format, value, asExtended, text);
    double stored = 0;
    try {
      stored = numtext::toDouble(value);
    } catch (const numtext::EOverflow&) {
      continue;  // beyond the double range: no tool writes it in the double form
    }
    checkWrittenAgain(format, stored, asDouble, text);
  }
  return 0;
}
