#pragma once

class QFont;
class QLabel;

namespace ombrix {

// "Optimal fill": gives the label's font the largest pixel size at which its
// whole text, every line of it, still fits the label's contents rectangle,
// keeping the family and style, so a fixed-size label is filled by its text
// whatever font the desktop supplies. An empty label keeps its font. Call it
// again after each change of the text.
void applyOptimalFill(QLabel& label);

// The same, done when the label is first shown: measuring text loads the
// desktop's fonts, which a window built hidden at start-up need not wait for.
void applyOptimalFillWhenShown(QLabel& label);

// How a label's width is kept: as laid out, or following its text (a label
// that the window sizes to its text after each change).
enum class LabelWidth { Fixed, FollowsText };

// Shrink to fit, the same search for a label whose text may run past what
// shows of it: gives the label `font` when the whole text fits between the
// label's left edge and the point where it is cut off (its own right edge
// when its width is fixed, and wherever its window or a parent cuts it), and
// otherwise `font` at the largest pixel size at which it does, keeping the
// family and style, but no smaller than `smallest` pixels: a text that does
// not fit even then runs past the cut at that size. It never grows the text
// above `font`. Call it after each change of the text, with the label's
// font as designed.
void shrinkToFit(QLabel& label, const QFont& font, LabelWidth width = LabelWidth::Fixed, int smallest = 1);

}  // namespace ombrix
