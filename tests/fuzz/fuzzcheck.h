#pragma once

// What the fuzz targets share: the number formats every input is tried in,
// and how a broken promise stops the run.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "numtext/numtext.h"

namespace fuzz {

struct Format {
  numtext::NumberFormat numbers;
  std::string_view decimal;  // the decimal separator in UTF-8
};

// The comma with the no-break space as grouping (the tools' own texts), the
// point with the comma, and a separator that takes two bytes in UTF-8 (the
// Arabic decimal separator, with the Arabic thousands separator).
inline constexpr Format kFormats[] = {
    {{U',', U'\u00A0'}, ","},
    {{U'.', U','}, "."},
    {{U'\u066B', U'\u066C'}, "\xD9\xAB"},
};
inline constexpr int kFormatCount = sizeof kFormats / sizeof kFormats[0];

// Prints which promise broke and for what, then aborts: libFuzzer keeps the
// input that did it.
[[noreturn]] inline void broken(const char* promise, std::string_view detail) {
  std::fprintf(stderr, "broken: %s\n  for: \"%.*s\"\n", promise, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void require(bool kept, const char* promise, std::string_view detail) {
  if (!kept) broken(promise, detail);
}

// The text between the byte 0xFF and the next one: the targets that take
// several texts split their input there, a byte no UTF-8 text holds.
class Fields {
 public:
  Fields(const unsigned char* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

  std::string next() {
    const std::size_t end = rest_.find('\xFF');
    std::string field(rest_.substr(0, end));
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    return field;
  }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
