#pragma once

#include <string>

namespace ombrix {

// The triangle window as far as its operations see it. The mode is not
// stored anywhere else: the height field enabled means the a*h mode,
// disabled means Heron's formula.
struct TriangleForm {
  std::string Edit2;  // side a
  std::string Edit3;  // side b
  std::string Edit1;  // side c
  std::string Edit4;  // height h
  bool edit4Enabled = false;
  std::string Label7;  // perimeter
  std::string Label8;  // area
};

// Computes the results from the fields.
//
// a, b and c are parsed and stored at double precision in both modes, then
// s = (b + a + c) / 2; a failure there (EConvertError, EOverflow) leaves the
// step and both results untouched.
// Heron: Label7 := perimeter (double form) + "  cm", Label8 := √q (extended
// form) + "   cm²"; a*h: Label8 := h·a/2 (double form) + "  cm²". A failure
// in either mode's own steps empties Label8 and raises nothing.
//
// Examples (separator ","), Heron: 3, 4, 5 -> "12  cm", "6   cm²";
// 1, 1, 5 -> "7  cm", "". a*h: a 2,5, h 1,5 -> Label8 "1,875  cm²".
void Compute(TriangleForm& form);

// The fields that the current mode does not use read "0" again: b and c in
// the a*h mode, h in Heron's.
void ZeroIdleFields(TriangleForm& form);

}  // namespace ombrix
