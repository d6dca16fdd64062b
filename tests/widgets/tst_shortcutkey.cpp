/*
 * Feeds hand-built key press events to shortcutKey() and compares the key combination it returns,
 * then checks how actionWithShortcut() picks an action by such a combination. The rows of
 * readsKeys_data() supply the key, the modifiers and the X key code that readsKeys() packs into
 * one event, so no window or real keyboard layout is involved. The lookup test builds its own
 * small set of actions under a plain QObject.
 */
#include <QAction>
#include <QKeyEvent>
#include <QTest>

#include "widgets/shortcutkey.h"

// Key presses as X11 delivers them: the key Qt names from the character the
// layout types, and the X key code of the physical key.
class TestShortcutKey : public QObject {
  Q_OBJECT

 private slots:
  void readsKeys_data() {
    // The first three columns are the event's input and the last is the expected reading. Types
    // must match the QFETCH lines in readsKeys() exactly, which is why key values are wrapped in
    // int() and key codes carry the u suffix.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("keycode");
    QTest::addColumn<QKeyCombination>("reads");

    const Qt::KeyboardModifiers none;
    // Cyrillic layouts: the letter keys keep their Latin names.
    QTest::newRow("ua/ru: й on the Q key is Q") << 0x419 << none << 24u << QKeyCombination(Qt::Key_Q);
    // Translating the letter must not lose the modifier: 0x419 with Shift on code 24 gives
    // Shift+Q, not plain Q.
    QTest::newRow("ua/ru: Shift with й on the Q key is Shift+Q")
        << 0x419 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 24u << QKeyCombination(Qt::ShiftModifier, Qt::Key_Q);
    QTest::newRow("ua/ru: ф on the A key is A") << 0x424 << none << 38u << QKeyCombination(Qt::Key_A);
    QTest::newRow("ua/ru: я on the Z key is Z") << 0x42F << none << 52u << QKeyCombination(Qt::Key_Z);
    QTest::newRow("ua/ru: ь on the M key is M") << 0x42C << none << 58u << QKeyCombination(Qt::Key_M);
    QTest::newRow("ua/ru: з on the P key is P") << 0x417 << none << 33u << QKeyCombination(Qt::Key_P);
    QTest::newRow("ua/ru: д on the L key is L") << 0x414 << none << 46u << QKeyCombination(Qt::Key_L);
    // Code 35 is a punctuation key on a Latin layout, so there is no letter to translate to and
    // 0x407 comes back unchanged.
    QTest::newRow("ua: ї on the ] key has no Latin letter") << 0x407 << none << 35u << QKeyCombination(Qt::Key(0x407));
    QTest::newRow("ua/ru: Ctrl with с on the C key is Ctrl+C")
        << 0x421 << Qt::KeyboardModifiers(Qt::ControlModifier) << 54u
        << QKeyCombination(Qt::ControlModifier, Qt::Key_C);
    QTest::newRow("ua: х on the [ key has no Latin letter") << 0x425 << none << 34u << QKeyCombination(Qt::Key(0x425));
    QTest::newRow("ua: є on the ' key has no Latin letter") << 0x404 << none << 48u << QKeyCombination(Qt::Key(0x404));
    QTest::newRow("Greek: ω on the V key is V") << 0x3A9 << none << 55u << QKeyCombination(Qt::Key_V);
    // Without a key code the physical key is unknown, so the reading falls back to the key Qt
    // named.
    QTest::newRow("a Cyrillic letter with no key code stays") << 0x419 << none << 0u << QKeyCombination(Qt::Key(0x419));
    // Latin layouts read as they type.
    QTest::newRow("us: q on the Q key") << int(Qt::Key_Q) << none << 24u << QKeyCombination(Qt::Key_Q);
    // Code 38 alone would give A, as the ф row shows. Expecting Q proves that a typed Latin letter
    // wins over the key's position.
    QTest::newRow("fr: q on the A key stays Q") << int(Qt::Key_Q) << none << 38u << QKeyCombination(Qt::Key_Q);
    QTest::newRow("fr: a on the Q key stays A") << int(Qt::Key_A) << none << 24u << QKeyCombination(Qt::Key_A);
    // 0x104 lies outside ASCII yet must not be taken for a foreign letter, or code 38 would turn
    // it into A.
    QTest::newRow("pl: ą is a Latin letter and stays") << 0x104 << none << 38u << QKeyCombination(Qt::Key(0x104));
    // Keys that are no letters are the same under every layout.
    QTest::newRow("Ctrl+1 on the main keyboard") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << 10u
                                                 << QKeyCombination(Qt::ControlModifier, Qt::Key_1);
    QTest::newRow("keypad 7 keeps the keypad modifier") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                                        << 79u << QKeyCombination(Qt::KeypadModifier, Qt::Key_7);
    QTest::newRow("F1") << int(Qt::Key_F1) << none << 67u << QKeyCombination(Qt::Key_F1);
    // The letter is still translated, 0x419 on code 24 to Q, while the group switch flag is
    // dropped from the result.
    QTest::newRow("a layout switch modifier is no part of a shortcut")
        << 0x419 << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << 24u << QKeyCombination(Qt::Key_Q);
  }
  void readsKeys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, keycode);
    QFETCH(QKeyCombination, reads);
    // The key code goes in as the native scan code. The native virtual key and native modifiers
    // are 0, so the reading cannot depend on them.
    const QKeyEvent press(QEvent::KeyPress, key, modifiers, keycode, 0, 0, QString());
    QCOMPARE(ombrix::shortcutKey(press), reads);
  }

  void findsTheEnabledActionWithTheShortcut() {
    QObject owner;
    // The disabled action is created first and has the same shortcut, so a lookup that ignored the
    // enabled state would meet it before the right one.
    auto* disabled = new QAction(&owner);
    disabled->setShortcut(QKeySequence(Qt::Key_Q));
    disabled->setEnabled(false);
    auto* quit = new QAction(&owner);
    // Q is the second shortcut here, so the lookup has to compare the whole list and not just the
    // primary shortcut, which is Escape.
    quit->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Q)});
    QCOMPARE(ombrix::actionWithShortcut(owner, QKeyCombination(Qt::Key_Q)), quit);
    // Modifiers must match exactly: Shift+Q finds nothing although plain Q is taken.
    QCOMPARE(ombrix::actionWithShortcut(owner, QKeyCombination(Qt::ShiftModifier, Qt::Key_Q)), nullptr);
  }
};

QTEST_MAIN(TestShortcutKey)
#include "tst_shortcutkey.moc"
