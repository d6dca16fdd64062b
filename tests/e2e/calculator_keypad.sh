#!/usr/bin/env bash
# The calculator driven by real key presses: the keypad's keys work it, the
# main keyboard's digits and signs do nothing, Enter shows the answer, Delete
# empties the display, Esc hides the window, and the display is still there
# when the tray menu, opened at once, shows the window again.
#
# The keypad is pressed as a keyboard presses it: XTESTKEYS sends the raw
# code of each keypad key and leaves the modifiers alone, so NumLock decides
# what the key is, in both of its states. With NumLock on the keypad types
# digits and the decimal point; with it off its digit keys move (Home, End,
# ...) and do nothing here, and its decimal key is Del, which resets.
#
# The display is never read back as text: after real key presses its pixels
# are compared with those after the same calculation clicked on the keypad
# buttons, whose results the window tests check (7 + 5 = shows 12).
#
#   calculator_keypad.sh OMBRIX XTESTKEYS
set -u
source "$(dirname "$0")/lib/lib.sh"
needs xset:x11-xserver-utils
ombrix=$1
xtestkeys=$2

start_program "$ombrix"

display() { echo "$(digest "$calc" ${CALCULATOR[operands]}) $(digest "$calc" ${CALCULATOR[answer]})"; }

# Succeeds when the display shows $1 (as printed by `display`) within 10 s.
display_shows() {
  shows "${1% *}" "$calc" ${CALCULATOR[operands]} && shows "${1#* }" "$calc" ${CALCULATOR[answer]}
}

# Clicks the keypad's buttons named $1..., then moves the pointer off them.
click() {
  local name
  for name; do
    click_in "$calc" ${CALCULATOR[$name]} 1
  done
  xdotool mousemove 0 0
}

# The display the buttons leave, from an empty display. Every calculation
# here changes the operand lines, so once they hold still the answer line is
# done too.
clicked() {
  click resetButton
  display_shows "$empty" || fail "the reset button does not empty the display"
  click "$@"
  settled_other_than "${empty% *}" "$calc" ${CALCULATOR[operands]} >/dev/null
  display
}

# Keys of the main keyboard, as xdotool types them (Shift included).
keys() { xdotool key --delay 30 "$@"; }
# Keypad keys by their raw codes.
keypad() { "$xtestkeys" "$@" || fail "could not press $*"; }

# Sets NumLock and checks it on the server's keyboard LEDs.
numlock() {
  "$xtestkeys" numlock "$1" || fail "NumLock did not turn $1"
  xset q | grep -q "Num Lock: *$1" || fail "the Num Lock LED is not $1"
}

open_calculator
empty=$(display)
answer=$(clicked digit7Button plusButton digit5Button equalsButton)
carried=$(clicked digit7Button plusButton digit5Button equalsButton timesButton)
comma=$(clicked digit1Button commaButton digit5Button)
commaplus=$(clicked digit1Button commaButton digit5Button plusButton)
click resetButton
display_shows "$empty" || fail "the reset button does not empty the display"

numlock on
keypad KP_7 KP_Add KP_5 KP_Enter
display_shows "$answer" || fail "numpad 7, +, 5, Enter does not show what 7 + 5 = shows"

# Had any of these keys acted, the keypad * after them would not carry 12.
keys 7 0 plus minus slash asterisk comma period
keypad KP_Multiply
display_shows "$carried" || fail "a key of the main keyboard changed the display"

keys Delete
display_shows "$empty" || fail "Delete does not empty the display"

keypad KP_1 KP_Decimal KP_5
display_shows "$comma" || fail "the numpad decimal point does not type the comma"

# NumLock off: the same three digit keys are End, Home and Begin. Had they
# typed, the + after them would show another first operand.
numlock off
keypad KP_1 KP_7 KP_5 KP_Add
display_shows "$commaplus" || fail "with NumLock off a keypad digit key changed the display"
keypad KP_Delete
display_shows "$empty" || fail "with NumLock off the keypad's decimal key (Del) does not reset"

numlock on
keypad KP_1 KP_Decimal KP_5
display_shows "$comma" || fail "with NumLock on again the keypad does not type"

# Esc, and at once a right click on the icon, as a quick hand does: the
# program hears that the hidden calculator lost the focus only a moment
# after the menu was asked for, and the menu must outlive that news.
wait_no_balloon
icon=$(tray_icon) || fail "no tray icon"
read -r _ _ x y <<<"$(geometry "$icon")"
xdotool key Escape mousemove $((x + 10)) $((y + 10)) click 3
within 10 not is_viewable "$calc" || fail "Esc does not hide the calculator"
menu=$(wait_menu) || fail "no menu after a right click right after Esc"
throughout 1 is_viewable "$menu" || fail "the menu opened right after Esc closed by itself"
expect_running
choose_in_menu "$menu" "Quillo Calculator"
calc=$(wait_window "Quillo Calculator") || fail "no calculator from the menu"
give_keyboard "$calc"
display_shows "$comma" || fail "the display changed while the calculator was hidden"

echo "PASS: calculator driven by the keypad's raw keys with NumLock on and off; the main keyboard does nothing; Esc hides it"
