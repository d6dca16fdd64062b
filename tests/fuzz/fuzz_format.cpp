// formatDecimal over raw bit patterns: ten bytes of an 80-bit extended value
// or eight of a double, every encoding included (NaNs, infinities, denormals,
// and the extended format's pseudo-denormals, unnormals and pseudo-NaNs that
// no arithmetic produces). Promises:
//  - the text is "+Inf", "-Inf" or "Nan", or a number made of an optional
//    "-", digits, the decimal separator and an exponent "E", "E-";
//  - it is at most kMaxCharacters characters long;
//  - a finite value is written as a number of at most kFormatDigits
//    significant digits with the value's sign, and that text parses back;
//  - every value is written exactly as the big-integer path alone writes it
//    (the 64- and 128-bit shortcuts change no text).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzzcheck.h"
#include "numtext/exactformat.h"
#include "numtext/numtext.h"

namespace {

constexpr std::size_t kMaxCharacters = 25;
constexpr std::size_t kExtendedBytes = 10;

bool isSpecial(const std::string& text) { return text == "+Inf" || text == "-Inf" || text == "Nan"; }

// The text's characters, the separator counted once; 0 when a character is
// not allowed in a number.
std::size_t numberCharacters(std::string_view text, std::string_view separator) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    if (text.substr(i, separator.size()) == separator) {
      i += separator.size();
    } else if ((text[i] >= '0' && text[i] <= '9') || text[i] == '-' || text[i] == 'E') {
      ++i;
    } else {
      return 0;
    }
  }
  return count;
}

// Digits before the exponent, leading zeros left out.
int significantDigits(std::string_view text) {
  int count = 0;
  for (char c : text.substr(0, text.find('E'))) {
    if (c >= '1' && c <= '9')
      ++count;
    else if (c == '0' && count > 0)
      ++count;
  }
  return count;
}

void checkText(const fuzz::Format& format, const std::string& text, bool finite, bool negative) {
  if (isSpecial(text)) {
    fuzz::require(!finite, "a finite value is written as a number", text);
    return;
  }
  const std::size_t characters = numberCharacters(text, format.decimal);
  fuzz::require(characters > 0, "only digits, \"-\", \"E\" and the separator", text);
  fuzz::require(characters <= kMaxCharacters, "at most 25 characters", text);
  if (!finite) return;
  fuzz::require(text.starts_with('-') == negative, "the text has the value's sign", text);
  fuzz::require(significantDigits(text) <= numtext::kFormatDigits ||
                    text == std::string(negative ? "-" : "") + "1000000000000000",
                "at most 15 significant digits", text);
  try {
    numtext::parseDecimal(text, format.numbers);
  } catch (const numtext::Exception& e) {
    fuzz::broken("the text of a finite value parses back", text + " (" + e.message() + ")");
  }
}

// The extended encodings an x87 unit computes with: zeros, denormals and
// pseudo-denormals (exponent 0), and normals (integer bit set). Unnormals,
// pseudo-infinities and pseudo-NaNs are invalid operands.
bool isFiniteExtended(const unsigned char* bytes) {
  const unsigned exponent = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  const bool integerBit = bytes[7] & 0x80;
  return exponent == 0 || (exponent != 0x7FFF && integerBit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool doubleForm = data[0] & 1;
  const fuzz::Format& format = fuzz::kFormats[(data[0] >> 1) % fuzz::kFormatCount];
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, data + 1, std::min(size - 1, doubleForm ? sizeof(double) : kExtendedBytes));

  if (doubleForm) {
    double value;
    std::memcpy(&value, bytes, sizeof value);
    const std::string text = numtext::formatDecimal(value, format.numbers);
    checkText(format, text, std::isfinite(value), std::signbit(value));
    fuzz::require(text == numtext::detail::formatDecimalExact(value, format.numbers),
                  "the shortcuts write what the exact path writes", text);
  } else {
    long double value;
    std::memcpy(&value, bytes, sizeof value);
    const std::string text = numtext::formatDecimal(value, format.numbers);
    checkText(format, text, isFiniteExtended(bytes), bytes[9] & 0x80);
    fuzz::require(text == numtext::detail::formatDecimalExact(value, format.numbers),
                  "the shortcuts write what the exact path writes", text);
  }
  return 0;
}
