#pragma once

// UTF-8 encoding of one separator character. Internal to numtext.
//
// The conversions encode their separators on every call, so the encoding
// lives on the stack: no allocation for a character of at most four bytes.

#include <cstddef>
#include <string_view>

namespace numtext::detail {

struct Utf8Char {
  char bytes[4];
  std::size_t size;

  std::string_view view() const { return {bytes, size}; }
};

inline Utf8Char encodeUtf8(char32_t c) {
  Utf8Char out{};
  if (c < 0x80) {
    out.bytes[0] = static_cast<char>(c);
    out.size = 1;
  } else if (c < 0x800) {
    out.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    out.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 2;
  } else if (c < 0x10000) {
    out.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    out.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 3;
  } else {
    out.bytes[0] = static_cast<char>(0xF0 | ((c >> 18) & 0x07));
    out.bytes[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out.bytes[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out.bytes[3] = static_cast<char>(0x80 | (c & 0x3F));
    out.size = 4;
  }
  return out;
}

}  // namespace numtext::detail
