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

const std::array<long double, kMaxPow10 + 1>& Powers() {
  static const auto table = [] {
    std::array<long double, kMaxPow10 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxPow10; ++i) p[i] = p[i - 1] * 10;
    return p;
  }();
  return table;
}

long double CheckedProduct(long double m, long double scale) {
  const long double r = m * scale;
  if (std::isinf(r)) throw EOverflow();
  return r;
}

// m * 10^k in the order the scaling is defined: one multiplication or
// division when |k| is within the table's step, else two.
long double Scale(long double m, std::int64_t k) {
  if (m == 0 || k == 0) return m;
  const auto& p = Powers();
  const std::int64_t steps = k < 0 ? -k : k;
  if (k > 0) {
    if (steps <= kScaleStep) return CheckedProduct(m, p[steps]);
    if (steps - kScaleStep > kMaxPow10) throw EOverflow();
    return CheckedProduct(CheckedProduct(m, p[kScaleStep]), p[steps - kScaleStep]);
  }
  if (steps <= kScaleStep) return m / p[steps];
  if (steps - kScaleStep > kMaxPow10) return std::copysign(0.0L, m);
  return m / p[kScaleStep] / p[steps - kScaleStep];
}

// The text after the separator replacement, read in place: `at(i)` sees the
// first decimal separator as '.' without copying the text.
class Replaced {
 public:
  Replaced(std::string_view text, std::size_t sepPos, std::size_t sepLen)
      : text_(text), pos_(sepPos), len_(sepPos == std::string_view::npos ? 0 : sepLen) {}

  std::size_t size() const { return text_.size() - (len_ == 0 ? 0 : len_ - 1); }

  char at(std::size_t i) const {
    if (len_ == 0 || i < pos_) return text_[i];
    if (i == pos_) return '.';
    return text_[i + len_ - 1];
  }

 private:
  std::string_view text_;
  std::size_t pos_;
  std::size_t len_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long double ParseDecimal(std::string_view utf8Text) { return ParseDecimal(utf8Text, CurrentNumberFormat()); }

long double ParseDecimal(std::string_view utf8Text, const NumberFormat& format) {
  const std::string decimal = detail::EncodeUtf8(format.decimalSeparator);
  if (format.thousandSeparator != format.decimalSeparator &&
      utf8Text.find(detail::EncodeUtf8(format.thousandSeparator)) != std::string_view::npos) {
    throw EConvertError(utf8Text);
  }
  if (format.decimalSeparator != U'.' && utf8Text.find('.') != std::string_view::npos) {
    throw EConvertError(utf8Text);
  }
  const Replaced text(utf8Text, utf8Text.find(decimal), decimal.size());

  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text.at(begin)) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text.at(end - 1)) <= 32) --end;
  // Every accepted text is ASCII, so counting bytes rejects what counting
  // characters would.
  if (end - begin >= kMaxTextLength) throw EConvertError(utf8Text);

  std::size_t i = begin;
  bool negative = false;
  if (i < end && (text.at(i) == '+' || text.at(i) == '-')) negative = text.at(i++) == '-';

  // Mantissa digits accumulate as m := m * 10 + digit. While m fits 64 bits
  // the integer sum is exact, which is what extended arithmetic gives too.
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
  for (; i < end && IsDigit(text.at(i)); ++i) addDigit(text.at(i));
  if (i < end && text.at(i) == '.') {
    for (++i; i < end && IsDigit(text.at(i)); ++i) {
      addDigit(text.at(i));
      ++fractionDigits;
    }
  }
  if (digits == 0) throw EConvertError(utf8Text);

  std::int64_t exponent = 0;
  if (i < end && (text.at(i) == 'e' || text.at(i) == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text.at(i) == '+' || text.at(i) == '-')) negativeExponent = text.at(i++) == '-';
    if (i == end || !IsDigit(text.at(i))) throw EConvertError(utf8Text);
    for (; i < end && IsDigit(text.at(i)); ++i) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (text.at(i) - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != end) throw EConvertError(utf8Text);

  if (!inExtended) m = static_cast<long double>(exact);
  if (negative) m = -m;
  return Scale(m, exponent - fractionDigits);
}

}  // namespace numtext
