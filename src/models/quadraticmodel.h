#pragma once

#include <string>

namespace ombrix {

// The quadratic-equation window as far as the solve sees it: the captions of
// the sign buttons, the texts of the spin fields and the six result controls.
// The members carry the names of the controls they stand for.
struct QuadraticResult {
  std::string text;
  bool visible = false;
};

struct QuadraticForm {
  std::string signA, signB, signC;                       // captions: "", "+" or "-"
  std::string coefficientA, coefficientB, coefficientC;  // spin texts, as typed
  QuadraticResult root1Caption, root2Caption, discriminantCaption;
  QuadraticResult root1, root2, discriminant;
};

inline constexpr char kNoRootsText[] = "Рівняння коренів немає";

// Solves a·x² + b·x + c = 0 into the result controls.
//
// Each coefficient is the sign caption followed by its spin text, parsed and
// stored at double precision; D = b·b − (4·a)·c is extended. D < 0 writes
// kNoRootsText, D > 0 both roots (X1 with +√D), D = 0 the double root in the
// double form. Nothing is ever hidden.
//
// Raises the numtext errors: EConvertError or EOverflow for a coefficient,
// EDivByZero or EInvalidOp when a = 0. The solve stops at the failing step
// and `form` keeps what the steps before it did (the captions of the first
// root and of the discriminant are shown first, the discriminant is written
// before any root).
//
// Examples (separator ","): 1, -3, 2 -> discriminant "1", root1 "2", root2
// "1"; 1, 2, 1 -> "0", "-1", ""; 1, 0, 1 -> "-4", kNoRootsText, "".
void solve(QuadraticForm& form);

}  // namespace ombrix
