#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "numtext/biguint.h"
#include "numtext/exactformat.h"
#include "numtext/numtext.h"
#include "numtext/utf8.h"

// Every decision here is made on the exact binary value, never on a printf
// rendering: |v| = significand * 2^exponent with a 64-bit significand, and all
// rounding is done in integers.
//
// Most values need no more than 128 bits for that: their roundings are done
// in unsigned __int128, and the big integers of biguint.h take the rest (very
// large and very small magnitudes). Both give the same result wherever the
// short one applies; it says so by returning a value.

namespace numtext {
namespace {

using detail::BigUint;
using Uint128 = unsigned __int128;

static_assert(LDBL_MANT_DIG == 64, "long double is the 80-bit extended format");

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL,
                                    10000000000000000000ULL};

// 5^k for every k whose power fits 64 bits: 10^k = 5^k * 2^k, and the factor
// 2^k is only a shift.
constexpr int kMaxPow5 = 27;
constexpr auto kPow5 = [] {
  std::array<std::uint64_t, kMaxPow5 + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPow5; ++i) p[i] = p[i - 1] * 5;
  return p;
}();

// 10^k up to the largest that fits 128 bits.
constexpr int kMaxPow10Of128 = 38;
constexpr auto kPow10Of128 = [] {
  std::array<Uint128, kMaxPow10Of128 + 1> p{};
  p[0] = 1;
  for (int i = 1; i <= kMaxPow10Of128; ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// Below this the tie-breaking enlargement applies; from here on only the
// first dropped digit decides.
constexpr long double kLargeLimit = 1e15L;
// Below this (the extended value nearest to 0.00001) the exponent form is used.
constexpr long double kSmallLimit = 1e-5L;

// How one form rounds: the significant digits of the first rounding, and the
// relative enlargement 2^-epsilonBits of the part being rounded; and whether
// the 128-bit shortcuts may be taken (always, but for the exact reference).
struct Rules {
  int firstDigits;
  int epsilonBits;
  bool shortcuts;
};
constexpr Rules kExtendedRules{17, 63, true};
constexpr Rules kDoubleRules{15, 52, true};

constexpr Rules exact(Rules rules) { return {rules.firstDigits, rules.epsilonBits, false}; }

int digitCount(std::uint64_t n) {
  int count = 1;
  while (count < 20 && n >= kPow10[count]) ++count;
  return count;
}

// A finite positive value split exactly: value = whole + fraction / 2^fractionBits.
struct Split {
  std::uint64_t significand;  // the 64-bit significand, top bit set
  int exponent;               // value = significand * 2^exponent
  std::uint64_t whole;        // floor(value), valid below 2^64
  std::uint64_t fraction;     // numerator of value - whole
  int fractionBits;           // its denominator's power of two
};

// The value's own bits: a 64-bit significand with an explicit integer bit
// and a 15-bit biased exponent; the smallest exponents (denormals) share the
// scale of the smallest normal one. The significand is normalized here, so a
// denormal is split like any other value. `value` is positive and non-zero.
Split splitValue(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
  const int shift = std::countl_zero(mantissa);
  Split s{};
  s.significand = mantissa << shift;
  s.exponent = std::max(biased, 1) - 16383 - 63 - shift;
  if (s.exponent >= 0) {
    s.whole = s.exponent == 0 ? s.significand : 0;  // only used below 2^64
    s.fraction = 0;
    s.fractionBits = 0;
  } else if (s.exponent <= -64) {
    s.whole = 0;
    s.fraction = s.significand;
    s.fractionBits = -s.exponent;
  } else {
    const int bits = -s.exponent;
    s.whole = s.significand >> bits;
    s.fraction = s.significand & ((std::uint64_t{1} << bits) - 1);
    s.fractionBits = bits;
  }
  return s;
}

// roundFraction in 128 bits, when it fits. With 10^d = 5^d * 2^d the scaled
// fraction is x / 2^bits, x = fraction * 5^d, bits = fractionBits - d, and
// the result floor(x / 2^bits * (1 + 2^-q) + 1/2) splits into
//   floor((x + 2^(bits-1)) / 2^bits), plus 1 when the low bits of that sum
//   and x * 2^-q together reach 2^bits,
// a carry of at most one as long as x / 2^bits < 2^q.
std::optional<std::uint64_t> roundFractionShort(std::uint64_t fraction, int fractionBits, int decimals,
                                                int epsilonBits) {
  if (decimals < 0 || decimals > kMaxPow5) return std::nullopt;
  const int bits = fractionBits - decimals;
  if (bits < 1 || bits > 126) return std::nullopt;
  const Uint128 x = static_cast<Uint128>(fraction) * kPow5[decimals];
  if ((x >> 127) != 0) return std::nullopt;
  if (bits + epsilonBits < 128 && (x >> (bits + epsilonBits)) != 0) return std::nullopt;
  const Uint128 one = Uint128{1} << bits;
  const Uint128 halfUp = x + (one >> 1);
  const Uint128 low = halfUp & (one - 1);
  const bool carry = (x >> epsilonBits) >= one - low;
  return static_cast<std::uint64_t>(halfUp >> bits) + (carry ? 1 : 0);
}

// The fraction of `s`, enlarged by 2^-epsilonBits of itself, rounded half up
// to `decimals` places: floor(fraction * (1 + 2^-q) * 10^decimals + 1/2), in
// units of 10^-decimals. At most 10^decimals (a carry into the whole part).
std::uint64_t roundFraction(const Split& s, int decimals, Rules rules) {
  if (s.fraction == 0) return 0;
  if (rules.shortcuts) {
    if (const auto r = roundFractionShort(s.fraction, s.fractionBits, decimals, rules.epsilonBits)) return *r;
  }
  // fraction * 10^d * (2^q + 1) + 2^(bits + q - 1), shifted right by bits + q.
  BigUint scaled(s.fraction);
  scaled.mulPow10(decimals);
  BigUint t = scaled;
  t.shiftLeft(rules.epsilonBits);
  t.add(scaled);
  const int shift = s.fractionBits + rules.epsilonBits;
  t.addPow2(shift - 1);
  return t.shiftedRight(shift);
}

// The significant digits of the exponent form: kFormatDigits digits of |v|
// as an integer in [10^14, 10^15), and the decimal exponent of the first.
struct Significant {
  std::uint64_t digits;
  int exponent;
};

// From w, an integer of `count` digits, 16 or more: its first sixteen
// digits, rounded at the last of them, which is the first one dropped.
Significant roundSixteen(Uint128 w, int count, int dropped) {
  const int cut = count - (kFormatDigits + 1);
  const auto sixteen = static_cast<std::uint64_t>(cut > 0 ? w / kPow10Of128[cut] : w);
  const bool up = sixteen % 10 >= 5;
  std::uint64_t digits = sixteen / 10 + (up ? 1 : 0);
  int exponent = dropped + count - 1;
  if (digits == kPow10[kFormatDigits]) {
    digits = kPow10[kFormatDigits - 1];
    ++exponent;
  }
  return {digits, exponent};
}

int digitCount128(Uint128 w) {
  int count = 1;
  while (count <= kMaxPow10Of128 && w >= kPow10Of128[count]) ++count;
  return count;
}

// For 1E15 and more only the first dropped digit decides.
Significant largeSignificant(const Split& s, Rules rules) {
  if (rules.shortcuts && s.exponent <= 64) {
    // The integer part has at most 128 bits.
    const Uint128 w = s.exponent >= 0 ? static_cast<Uint128>(s.significand) << s.exponent
                                      : static_cast<Uint128>(s.significand >> -s.exponent);
    return roundSixteen(w, digitCount128(w), 0);
  }
  BigUint whole(s.significand);
  if (s.exponent >= 0) {
    whole.shiftLeft(s.exponent);
  } else {
    whole = BigUint(s.significand >> -s.exponent);
  }
  // Floor division in steps is exact, so low digits can go 19 at a time
  // until the rest fits in 128 bits; it still has 20 digits or more, so the
  // first dropped digit of the result is among them.
  int dropped = 0;
  while (whole.limbCount() > 2) {
    whole.divModSmall(kPow10[19]);
    dropped += 19;
  }
  const Uint128 w = whole.low128();
  return roundSixteen(w, digitCount128(w), dropped);
}

// floor(log10(v)) or one less, from the binary exponent alone: v lies in
// [2^b, 2^(b+1)), and b * log10(2) is never so close to a whole number that
// a double misplaces its floor (|b| stays below 17,000).
int decimalExponentAtMost(const Split& s) {
  const int b = s.exponent + 63;
  const double estimate = b * 0.30102999566398119521;
  int e = static_cast<int>(estimate);
  if (e > estimate) --e;
  return e;
}

// Below 1E15 the enlarged fraction is rounded at the 15th significant digit.
// The decimal exponent is found by trying: an estimate one too small is
// corrected upwards, which is the same as starting from the right one.
Significant smallSignificant(const Split& s, Rules rules) {
  int exponent = s.whole != 0 ? digitCount(s.whole) - 1 : decimalExponentAtMost(s);
  while (true) {
    const int decimals = kFormatDigits - 1 - exponent;
    std::uint64_t digits = roundFraction(s, decimals, rules);
    if (s.whole != 0) digits += s.whole * kPow10[decimals];
    if (digits < kPow10[kFormatDigits - 1]) {
      --exponent;  // the estimate overshot
    } else if (digits > kPow10[kFormatDigits]) {
      ++exponent;  // the estimate fell short
    } else if (digits == kPow10[kFormatDigits]) {
      return {kPow10[kFormatDigits - 1], exponent + 1};  // carried to a new digit
    } else {
      return {digits, exponent};
    }
  }
}

// The text being written, on the stack: the longest is a sign, fifteen
// digits, a separator of up to four bytes and "E-4951".
class Text {
 public:
  void put(char c) { buffer_[size_++] = c; }
  void put(std::string_view s) {
    std::memcpy(buffer_ + size_, s.data(), s.size());
    size_ += s.size();
  }
  // n in decimal, with leading zeros to at least `width` digits.
  void putNumber(std::uint64_t n, int width = 1) {
    char digits[20];
    int count = 0;
    do {
      digits[19 - count++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n != 0);
    while (count < width) digits[19 - count++] = '0';
    put(std::string_view(digits + 20 - count, count));
  }
  // The digits of n (below 10^width) as the decimals of a fraction: `width`
  // places with trailing zeros left out, after the separator; nothing at all
  // when n is zero.
  void putDecimals(std::uint64_t n, int width, std::string_view separator) {
    if (n == 0) return;
    while (n % 10 == 0) {
      n /= 10;
      --width;
    }
    put(separator);
    putNumber(n, width);
  }
  std::string str() const { return std::string(buffer_, size_); }

 private:
  char buffer_[40];
  std::size_t size_ = 0;
};

void putExponentForm(Text& out, Significant sig, std::string_view separator) {
  const std::uint64_t lead = sig.digits / kPow10[kFormatDigits - 1];
  out.put(static_cast<char>('0' + lead));
  out.putDecimals(sig.digits % kPow10[kFormatDigits - 1], kFormatDigits - 1, separator);
  out.put('E');
  if (sig.exponent < 0) out.put('-');
  out.putNumber(static_cast<std::uint64_t>(sig.exponent < 0 ? -sig.exponent : sig.exponent));
}

std::string formatWithRules(long double v, Rules rules, const NumberFormat& format) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";

  Text out;
  if (std::signbit(v)) out.put('-');
  const long double magnitude = std::fabs(v);
  if (magnitude == 0) {
    out.put('0');
    return out.str();
  }

  const detail::Utf8Char encoded = detail::encodeUtf8(format.decimalSeparator);
  const std::string_view separator = encoded.view();
  const Split s = splitValue(magnitude);
  if (magnitude >= kLargeLimit) {
    putExponentForm(out, largeSignificant(s, rules), separator);
    return out.str();
  }
  if (magnitude < kSmallLimit) {
    putExponentForm(out, smallSignificant(s, rules), separator);
    return out.str();
  }

  // First rounding: only to learn how many integer digits the text gets.
  const int wholeDigits = s.whole == 0 ? 0 : digitCount(s.whole);
  const int firstDecimals = std::min(kFormatDigits, rules.firstDigits - wholeDigits);
  const std::uint64_t first = roundFraction(s, firstDecimals, rules);
  const int n = digitCount(s.whole + first / kPow10[firstDecimals]);
  if (n > kFormatDigits) {
    putExponentForm(out, smallSignificant(s, rules), separator);
    return out.str();
  }

  // Second rounding, anew from the value itself, to the decimals left.
  const int decimals = kFormatDigits - n;
  const std::uint64_t second = roundFraction(s, decimals, rules);
  out.putNumber(s.whole + second / kPow10[decimals]);
  if (decimals > 0) out.putDecimals(second % kPow10[decimals], decimals, separator);
  return out.str();
}

}  // namespace

std::string formatDecimal(long double v, const NumberFormat& format) {
  return formatWithRules(v, kExtendedRules, format);
}

std::string formatDecimal(double v, const NumberFormat& format) { return formatWithRules(v, kDoubleRules, format); }

std::string formatDecimal(long double v) { return formatDecimal(v, currentNumberFormat()); }

std::string formatDecimal(double v) { return formatDecimal(v, currentNumberFormat()); }

namespace detail {

std::string formatDecimalExact(long double v, const NumberFormat& format) {
  return formatWithRules(v, exact(kExtendedRules), format);
}

std::string formatDecimalExact(double v, const NumberFormat& format) {
  return formatWithRules(v, exact(kDoubleRules), format);
}

}  // namespace detail

}  // namespace numtext
