#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "numtext/biguint.h"
#include "numtext/numtext.h"
#include "numtext/utf8.h"

// Every decision here is made on the exact binary value, never on a printf
// rendering: |v| = significand * 2^exponent with a 64-bit significand, and all
// rounding is done in integers.

namespace numtext {
namespace {

using detail::BigUint;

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

// Below this the tie-breaking enlargement applies; from here on only the
// first dropped digit decides.
constexpr long double kLargeLimit = 1e15L;
// Below this (the extended value nearest to 0.00001) the exponent form is used.
constexpr long double kSmallLimit = 1e-5L;

// How one form rounds: the significant digits of the first rounding, and the
// relative enlargement 2^-epsilonBits of the part being rounded.
struct Rules {
  int firstDigits;
  int epsilonBits;
};
constexpr Rules kExtendedRules{17, 63};
constexpr Rules kDoubleRules{15, 52};

int DigitCount(std::uint64_t n) {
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

Split SplitValue(long double value) {
  int e = 0;
  const long double f = std::frexp(value, &e);  // value = f * 2^e, f in [0.5, 1)
  Split s{};
  s.significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
  s.exponent = e - 64;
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

// The fraction of `s`, enlarged by 2^-epsilonBits of itself, rounded half up
// to `decimals` places: floor(fraction * (1 + 2^-q) * 10^decimals + 1/2), in
// units of 10^-decimals. At most 10^decimals (a carry into the whole part).
std::uint64_t RoundFraction(const Split& s, int decimals, int epsilonBits) {
  if (s.fraction == 0) return 0;
  // fraction * 10^d * (2^q + 1) + 2^(bits + q - 1), shifted right by bits + q.
  BigUint scaled(s.fraction);
  scaled.MulPow10(decimals);
  BigUint t = scaled;
  t.ShiftLeft(epsilonBits);
  t.Add(scaled);
  const int shift = s.fractionBits + epsilonBits;
  t.AddPow2(shift - 1);
  return t.ShiftedRight(shift);
}

// The significant digits of the exponent form: kFormatDigits digits of |v|
// as an integer in [10^14, 10^15), and the decimal exponent of the first.
struct Significant {
  std::uint64_t digits;
  int exponent;
};

// For 1E15 and more only the first dropped digit decides.
Significant LargeSignificant(const Split& s) {
  BigUint whole(s.significand);
  if (s.exponent >= 0) {
    whole.ShiftLeft(s.exponent);
  } else {
    whole = BigUint(s.significand >> -s.exponent);
  }
  // Floor division in steps is exact, so low digits can go 19 at a time
  // until the rest fits in 128 bits; it still has 20 digits or more, so the
  // first dropped digit of the result is among them.
  int dropped = 0;
  while (whole.LimbCount() > 2) {
    whole.DivModSmall(kPow10[19]);
    dropped += 19;
  }
  unsigned __int128 w = whole.Low128();
  int count = 0;
  for (unsigned __int128 t = w; t != 0; t /= 10) ++count;
  const int cut = count - (kFormatDigits + 1);
  for (int i = 0; i < cut; ++i) w /= 10;
  const bool up = w % 10 >= 5;
  std::uint64_t digits = static_cast<std::uint64_t>(w / 10) + (up ? 1 : 0);
  int exponent = dropped + count - 1;
  if (digits == kPow10[kFormatDigits]) {
    digits = kPow10[kFormatDigits - 1];
    ++exponent;
  }
  return {digits, exponent};
}

// Below 1E15 the enlarged fraction is rounded at the 15th significant digit.
Significant SmallSignificant(const Split& s, long double magnitude, Rules rules) {
  int exponent = s.whole != 0 ? DigitCount(s.whole) - 1
                              : static_cast<int>(std::floor(std::log10(magnitude)));
  while (true) {
    const int decimals = kFormatDigits - 1 - exponent;
    std::uint64_t digits = RoundFraction(s, decimals, rules.epsilonBits);
    if (s.whole != 0) digits += s.whole * kPow10[decimals];
    if (digits < kPow10[kFormatDigits - 1]) {
      --exponent;  // the logarithm overshot
    } else if (digits > kPow10[kFormatDigits]) {
      ++exponent;  // the logarithm fell short
    } else if (digits == kPow10[kFormatDigits]) {
      return {kPow10[kFormatDigits - 1], exponent + 1};  // carried to a new digit
    } else {
      return {digits, exponent};
    }
  }
}

std::string ExponentForm(Significant sig, const std::string& separator) {
  std::string digits = std::to_string(sig.digits);
  std::string out(1, digits[0]);
  const std::size_t last = digits.find_last_not_of('0');
  if (last != std::string::npos && last > 0) {
    out += separator;
    out.append(digits, 1, last);
  }
  out += 'E';
  if (sig.exponent < 0) out += '-';
  out += std::to_string(sig.exponent < 0 ? -sig.exponent : sig.exponent);
  return out;
}

std::string Format(long double v, Rules rules, const NumberFormat& format) {
  if (std::isnan(v)) return "Nan";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";

  std::string out = std::signbit(v) ? "-" : "";
  const long double magnitude = std::fabs(v);
  if (magnitude == 0) return out + "0";

  const std::string separator = detail::EncodeUtf8(format.decimalSeparator);
  const Split s = SplitValue(magnitude);
  if (magnitude >= kLargeLimit) return out + ExponentForm(LargeSignificant(s), separator);
  if (magnitude < kSmallLimit) return out + ExponentForm(SmallSignificant(s, magnitude, rules), separator);

  // First rounding: only to learn how many integer digits the text gets.
  const int wholeDigits = s.whole == 0 ? 0 : DigitCount(s.whole);
  const int firstDecimals = std::min(kFormatDigits, rules.firstDigits - wholeDigits);
  const std::uint64_t first = RoundFraction(s, firstDecimals, rules.epsilonBits);
  const int n = DigitCount(s.whole + first / kPow10[firstDecimals]);
  if (n > kFormatDigits) return out + ExponentForm(SmallSignificant(s, magnitude, rules), separator);

  // Second rounding, anew from the value itself, to the decimals left.
  const int decimals = kFormatDigits - n;
  const std::uint64_t second = RoundFraction(s, decimals, rules.epsilonBits);
  out += std::to_string(s.whole + second / kPow10[decimals]);
  if (decimals == 0) return out;
  std::string fraction = std::to_string(second % kPow10[decimals]);
  fraction.insert(0, decimals - fraction.size(), '0');
  const std::size_t last = fraction.find_last_not_of('0');
  if (last != std::string::npos) {
    out += separator;
    out.append(fraction, 0, last + 1);
  }
  return out;
}

}  // namespace

std::string FormatDecimal(long double v, const NumberFormat& format) { return Format(v, kExtendedRules, format); }

std::string FormatDecimal(double v, const NumberFormat& format) { return Format(v, kDoubleRules, format); }

std::string FormatDecimal(long double v) { return FormatDecimal(v, CurrentNumberFormat()); }

std::string FormatDecimal(double v) { return FormatDecimal(v, CurrentNumberFormat()); }

}  // namespace numtext
