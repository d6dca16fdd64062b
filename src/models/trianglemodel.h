#pragma once

#include <string>

namespace ombrix {

// The triangle window as far as its operations see it. The mode is not
// stored anywhere else: the height field enabled means the a*h mode,
// disabled means Heron's formula.
struct TriangleForm {
  std::string sideA;
  std::string sideB;
  std::string sideC;
  std::string height;
  bool heightEnabled = false;
  std::string perimeter;
  std::string area;
};

// Computes the results from the fields.
//
// a, b and c are parsed and stored at double precision in both modes, then
// s = (b + a + c) / 2; a failure there (EConvertError, EOverflow) leaves the
// step and both results untouched.
// Heron: perimeter := b + a + c (double form) + "  cm", area := √q (extended
// form) + "   cm²"; a*h: area := h·a/2 (double form) + "  cm²". A failure in
// either mode's own steps empties the area and raises nothing.
//
// Examples (separator ","), Heron: 3, 4, 5 -> "12  cm", "6   cm²";
// 1, 1, 5 -> "7  cm", "". a*h: a 2,5, h 1,5 -> area "1,875  cm²".
void compute(TriangleForm& form);

// The fields that the current mode does not use read "0" again: b and c in
// the a*h mode, h in Heron's.
void zeroIdleFields(TriangleForm& form);

}  // namespace ombrix
