#pragma once

#include "numtext/numtext.h"

// The tools' examples are written with the comma as decimal separator and a
// thousands separator that is neither "." nor ",": the no-break space of many
// locales.
inline constexpr numtext::NumberFormat kCommaFormat{U',', U'\u00A0'};

// Holds the comma format while it lives and puts back the format it found;
// a test keeps one from init() to cleanup().
class CommaFormat {
 public:
  CommaFormat() { numtext::setNumberFormat(kCommaFormat); }
  ~CommaFormat() { numtext::setNumberFormat(saved_); }
  CommaFormat(const CommaFormat&) = delete;
  CommaFormat& operator=(const CommaFormat&) = delete;

 private:
  numtext::NumberFormat saved_ = numtext::currentNumberFormat();
};
