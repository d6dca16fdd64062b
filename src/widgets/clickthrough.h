#pragma once

class QWidget;

namespace ombrix {

// Makes `window` keep the rule of a window whose labels are painted on its
// surface: no label, picture or shape ever takes a click meant for an input
// control (a button, an edit or spin field, a slider, a menu bar) that it
// overlaps. Each widget of the window that holds no input control and lies
// above one lets the pointer through (Qt::WA_TransparentForMouseEvents), so
// a click there lands on the control beneath; it is still drawn on top. The
// window keeps this true as its widgets move, resize, show, hide or are
// raised. Widgets that overlap no input control keep their pointer events
// (hover looks, tooltips, the window surface's own moves).
void passClicksToInputControls(QWidget& window);

// A widget the user acts on with the pointer or the keyboard.
bool isInputControl(const QWidget& widget);

}  // namespace ombrix
