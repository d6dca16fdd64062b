#pragma once

#include <QKeyCombination>

class QAction;
class QKeyEvent;
class QObject;

namespace ombrix {

// The key a menu shortcut reads from a key press: the key with the modifiers
// Shift, Ctrl, Alt, Meta and Keypad.
//
// A letter key is named by its place on the keyboard whenever the layout
// types no Latin letter there: under a Ukrainian or Russian layout the key
// that types "й" is still the Q key, so it reads as Q (and Shift+Й as
// Shift+Q), exactly as the same key does under a US layout. Latin layouts
// read as they type, so on a French keyboard Q is the key that types q.
// A key's place is its X key code in the standard Linux (evdev) keymap, the
// native scan code of a key event on X11 and on Wayland.
// Examples, with the X key code of the key pressed:
//   "й" on key 24           reads as Q
//   "Й" with Shift on key 24 reads as Shift+Q
//   "q" on key 38 (AZERTY)  reads as Q
//   "х" on key 34           stays Х: no Latin letter lives there
QKeyCombination shortcutKey(const QKeyEvent& event);

// The first enabled action among the children of `owner` whose shortcuts
// include `key`; nullptr when there is none.
QAction* actionWithShortcut(const QObject& owner, QKeyCombination key);

}  // namespace ombrix
