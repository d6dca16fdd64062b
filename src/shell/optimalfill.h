#pragma once

class QFont;
class QLabel;

namespace ombrix {

// "Optimal fill": gives the label's font the largest pixel size at which its
// whole text, every line of it, still fits the label's contents rectangle,
// keeping the family and style, so a fixed-size label is filled by its text
// whatever font the desktop supplies. An empty label keeps its font. Call it
// again after each change of the text.
void ApplyOptimalFill(QLabel& label);

// The same, done when the label is first shown: measuring text loads the
// desktop's fonts, which a window built hidden at start-up need not wait for.
void ApplyOptimalFillWhenShown(QLabel& label);

// Shrink to fit, the same search for a label whose text may run past its
// window's edge (one that sizes itself to its text, or reaches beyond the
// window): gives the label `font` when the whole text fits between the
// label's left edge and the point where its window cuts it off, and
// otherwise `font` at the largest pixel size at which it does, keeping the
// family and style. It never grows the text above `font`. Call it after each
// change of the text, with the label's font as designed.
void ShrinkToFit(QLabel& label, const QFont& font);

}  // namespace ombrix
