#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "numtext/numtext.h"
#include "numtext/utf8.h"

namespace numtext {
namespace {

// Powers of ten as repeated multiplication by 10 in extended arithmetic
// builds them; 10^4932 is the last one in range.
constexpr int kMaxPow10 = 4932;
// Larger scales are applied as 10^kScaleStep, then the rest.
constexpr int kScaleStep = 4930;
// Exponents are read up to this magnitude; anything larger overflows or
// vanishes all the same.
constexpr std::int64_t kExponentCap = 100'000'000;

const std::array<long double, kMaxPow10 + 1>& powers() {
  static const auto kTable = [] {
    std::array<long double, kMaxPow10 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxPow10; ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  return kTable;
}

long double checkedProduct(long double m, long double scale) {
  const long double r = m * scale;
  if (std::isinf(r)) throw EOverflow();
  return r;
}

// m * 10^k in the order the scaling is defined: one multiplication or
// division when |k| is within the table's step, else two.
long double scale(long double m, std::int64_t k) {
  if (m == 0 || k == 0) return m;
  const auto& p = powers();
  const std::int64_t steps = k < 0 ? -k : k;
  if (k > 0) {
    if (steps <= kScaleStep) return checkedProduct(m, p[steps]);
    if (steps - kScaleStep > kMaxPow10) throw EOverflow();
    return checkedProduct(checkedProduct(m, p[kScaleStep]), p[steps - kScaleStep]);
  }
  if (steps <= kScaleStep) return m / p[steps];
  if (steps - kScaleStep > kMaxPow10) return std::copysign(0.0L, m);
  return m / p[kScaleStep] / p[steps - kScaleStep];
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

// The number itself, once trimmed and no longer than the limit: sign, digits,
// `point` and digits, exponent. `point` stands where the decimal separator
// stood, as one character. Throws EConvertError naming `original`.
long double readNumber(std::string_view text, char point, std::string_view original) {
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // Mantissa digits accumulate as m := m * 10 + digit. While m fits 64 bits
  // the integer sum is exact, which is what extended arithmetic gives too;
  // only a twentieth digit can leave that range.
  std::uint64_t exact = 0;
  long double m = 0;
  bool inExtended = false;
  int digits = 0;
  std::int64_t fractionDigits = 0;
  auto addDigit = [&](char c) {
    const unsigned d = static_cast<unsigned>(c - '0');
    if (!inExtended && exact > (UINT64_MAX - 9) / 10) {
      m = static_cast<long double>(exact);
      inExtended = true;
    }
    if (inExtended) {
      m = m * 10 + d;
    } else {
      exact = exact * 10 + d;
    }
    ++digits;
  };
  for (; p != end && isDigit(*p); ++p) addDigit(*p);
  if (p != end && *p == point) {
    for (++p; p != end && isDigit(*p); ++p) {
      addDigit(*p);
      ++fractionDigits;
    }
  }
  if (digits == 0) throw EConvertError(original);

  std::int64_t exponent = 0;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || !isDigit(*p)) throw EConvertError(original);
    for (; p != end && isDigit(*p); ++p) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (*p - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (p != end) throw EConvertError(original);

  if (!inExtended) m = static_cast<long double>(exact);
  if (negative) m = -m;
  return scale(m, exponent - fractionDigits);
}

std::string_view trim(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isTrimmed(text[begin])) ++begin;
  while (end > begin && isTrimmed(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// A decimal separator that the text can carry as one byte without touching
// the rest of the rules: printable ASCII, not a digit, sign or exponent letter.
bool isPlainDecimal(char32_t c) {
  return c > 32 && c < 0x7F && !(c >= U'0' && c <= U'9') && c != U'+' && c != U'-' && c != U'e' && c != U'E';
}

// A thousands separator whose every occurrence the number pattern rejects
// anyway: the decimal one itself (then it is no thousands separator), any
// non-ASCII character (an accepted text is ASCII), or a printable ASCII
// character the pattern has no place for. Blanks and control characters are
// not plain: the trimming would hide them at the ends.
bool isPlainThousands(char32_t c, char32_t decimal) {
  if (c == decimal || c >= 0x80) return true;
  return isPlainDecimal(c) && c != U'.';
}

}  // namespace

long double parseDecimal(std::string_view utf8Text) { return parseDecimal(utf8Text, currentNumberFormat()); }

long double parseDecimal(std::string_view utf8Text, const NumberFormat& format) {
  // The common formats read the text where it lies: the separator is one
  // byte, so the first one in the text is the point of the pattern, a second
  // one or a "." fails the pattern, and the thousands separator cannot be
  // part of a number.
  if (isPlainDecimal(format.decimalSeparator) && isPlainThousands(format.thousandSeparator, format.decimalSeparator)) {
    const std::string_view text = trim(utf8Text);
    if (text.size() >= kMaxTextLength) throw EConvertError(utf8Text);
    return readNumber(text, static_cast<char>(format.decimalSeparator), utf8Text);
  }

  // Any other format follows the rules step by step on a copy.
  const detail::Utf8Char decimal = detail::encodeUtf8(format.decimalSeparator);
  if (format.thousandSeparator != format.decimalSeparator &&
      utf8Text.find(detail::encodeUtf8(format.thousandSeparator).view()) != std::string_view::npos) {
    throw EConvertError(utf8Text);
  }
  if (format.decimalSeparator != U'.' && utf8Text.find('.') != std::string_view::npos) {
    throw EConvertError(utf8Text);
  }
  std::string replaced(utf8Text);
  const std::size_t at = replaced.find(decimal.view());
  if (at != std::string::npos) {
    replaced[at] = '.';
    replaced.erase(at + 1, decimal.size - 1);
  }
  const std::string_view text = trim(replaced);
  // Every accepted text is ASCII, so counting bytes rejects what counting
  // characters would.
  if (text.size() >= kMaxTextLength) throw EConvertError(utf8Text);
  return readNumber(text, '.', utf8Text);
}

}  // namespace numtext
