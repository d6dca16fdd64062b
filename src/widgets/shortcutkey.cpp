#include "widgets/shortcutkey.h"

#include <array>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

namespace ombrix {

namespace {

// X key codes are the kernel's key codes plus 8: the letter rows of a
// keyboard, left to right, as a US layout labels them.
struct LetterRow {
  quint32 first;
  const char* letters;
};
constexpr std::array<LetterRow, 3> kLetterRows{{
    {24, "QWERTYUIOP"},
    {38, "ASDFGHJKL"},
    {52, "ZXCVBNM"},
}};

// A letter of a script other than Latin, as Qt names a key by the upper-case
// form of the character it types.
bool isNonLatinLetter(int key) {
  if (key <= 0 || key > 0x10FFFF) return false;
  const auto ucs4 = static_cast<char32_t>(key);
  return QChar::isLetter(ucs4) && QChar::script(ucs4) != QChar::Script_Latin;
}

// The letter a US keyboard has at the X key code, or Qt::Key_unknown.
Qt::Key latinLetterAt(quint32 keycode) {
  for (const LetterRow& row : kLetterRows) {
    const quint32 length = static_cast<quint32>(qstrlen(row.letters));
    if (keycode >= row.first && keycode < row.first + length)
      return static_cast<Qt::Key>(row.letters[keycode - row.first]);
  }
  return Qt::Key_unknown;
}

}  // namespace

QKeyCombination shortcutKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                               Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier);
  auto key = static_cast<Qt::Key>(event.key());
  if (isNonLatinLetter(key)) {
    const Qt::Key latin = latinLetterAt(event.nativeScanCode());
    if (latin != Qt::Key_unknown) key = latin;
  }
  return QKeyCombination(modifiers, key);
}

QAction* actionWithShortcut(const QObject& owner, QKeyCombination key) {
  const QKeySequence pressed(key);
  for (QAction* action : owner.findChildren<QAction*>()) {
    if (action->isEnabled() && action->shortcuts().contains(pressed)) return action;
  }
  return nullptr;
}

}  // namespace ombrix
