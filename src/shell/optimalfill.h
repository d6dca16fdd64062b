#pragma once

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

}  // namespace ombrix
