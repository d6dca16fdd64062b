#pragma once

// A fixed-capacity unsigned integer for the exact decimal rounding of
// formatDecimal. Internal to numtext.
//
// Every extended value is an integer times a power of two, so the rounding
// needs only multiplication by small numbers and powers of ten, additions,
// shifts and division by small numbers; no general division. The capacity
// holds the largest product that formatting forms: a 64-bit significand times
// 10^4966 times 2^65 (under 16,700 bits).

#include <algorithm>
#include <array>
#include <cstdint>

namespace numtext::detail {

class BigUint {
 public:
  static constexpr int kLimbs = 264;  // 16,896 bits

  explicit BigUint(std::uint64_t v) {
    if (v != 0) limbs_[size_++] = v;
  }

  // Copies only the limbs in use: the capacity is for the largest values,
  // most are a few limbs long.
  BigUint(const BigUint& other) : size_(other.size_) { std::copy_n(other.limbs_.begin(), size_, limbs_.begin()); }
  BigUint& operator=(const BigUint& other) {
    size_ = other.size_;
    std::copy_n(other.limbs_.begin(), size_, limbs_.begin());
    return *this;
  }

  bool isZero() const { return size_ == 0; }
  int limbCount() const { return size_; }

  // The value, which the caller knows to be below 2^128.
  unsigned __int128 low128() const {
    unsigned __int128 v = size_ > 1 ? limbs_[1] : 0;
    v <<= 64;
    return v | (size_ > 0 ? limbs_[0] : 0);
  }

  void mulSmall(std::uint64_t m) {
    unsigned __int128 carry = 0;
    for (int i = 0; i < size_; ++i) {
      const unsigned __int128 p = static_cast<unsigned __int128>(limbs_[i]) * m + carry;
      limbs_[i] = static_cast<std::uint64_t>(p);
      carry = p >> 64;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint64_t>(carry);
  }

  void mulPow10(int n) {
    constexpr std::uint64_t kTen19 = 10'000'000'000'000'000'000ULL;
    for (; n >= 19; n -= 19) mulSmall(kTen19);
    std::uint64_t rest = 1;
    while (n-- > 0) rest *= 10;
    if (rest != 1) mulSmall(rest);
  }

  void shiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int whole = bits / 64;
    const int part = bits % 64;
    int newSize = size_ + whole + 1;
    limbs_[newSize - 1] = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t v = limbs_[i];
      if (part != 0) limbs_[i + whole + 1] |= v >> (64 - part);
      limbs_[i + whole] = v << part;
    }
    for (int i = 0; i < whole; ++i) limbs_[i] = 0;
    size_ = newSize;
    trim();
  }

  // this += 2^bit.
  void addPow2(int bit) {
    const int limb = bit / 64;
    while (size_ <= limb) limbs_[size_++] = 0;
    std::uint64_t add = std::uint64_t{1} << (bit % 64);
    for (int i = limb; add != 0; ++i) {
      if (i == size_) limbs_[size_++] = 0;
      limbs_[i] += add;
      add = limbs_[i] < add ? 1 : 0;
    }
  }

  void add(const BigUint& other) {
    while (size_ < other.size_) limbs_[size_++] = 0;
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t o = i < other.size_ ? other.limbs_[i] : 0;
      const unsigned __int128 s = static_cast<unsigned __int128>(limbs_[i]) + o + carry;
      limbs_[i] = static_cast<std::uint64_t>(s);
      carry = static_cast<std::uint64_t>(s >> 64);
    }
    if (carry != 0) limbs_[size_++] = carry;
  }

  // this >> bits, which the caller knows to fit in 64 bits.
  std::uint64_t shiftedRight(int bits) const {
    const int whole = bits / 64;
    const int part = bits % 64;
    if (whole >= size_) return 0;
    std::uint64_t v = limbs_[whole] >> part;
    if (part != 0 && whole + 1 < size_) v |= limbs_[whole + 1] << (64 - part);
    return v;
  }

  // this /= d; returns the remainder.
  std::uint64_t divModSmall(std::uint64_t d) {
    std::uint64_t rem = 0;
    for (int i = size_ - 1; i >= 0; --i) limbs_[i] = divideWide(rem, limbs_[i], d, rem);
    trim();
    return rem;
  }

 private:
  // (high * 2^64 + low) / d for high < d, so that the quotient fits 64 bits;
  // the remainder goes to `rem`. A 128-bit division in C++ is a library call
  // that cannot know the quotient is short; the processor's own instruction
  // does exactly this division.
  static std::uint64_t divideWide(std::uint64_t high, std::uint64_t low, std::uint64_t d, std::uint64_t& rem) {
#if defined(__x86_64__)
    std::uint64_t quotient;
    __asm__("divq %[d]" : "=a"(quotient), "=d"(rem) : [d] "r"(d), "a"(low), "d"(high));
    return quotient;
#else
    const unsigned __int128 cur = (static_cast<unsigned __int128>(high) << 64) | low;
    rem = static_cast<std::uint64_t>(cur % d);
    return static_cast<std::uint64_t>(cur / d);
#endif
  }

  void trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::array<std::uint64_t, kLimbs> limbs_;
  int size_ = 0;
};

}  // namespace numtext::detail
