#!/usr/bin/env bash
# The calculator driven by real key presses: the keypad's keys work it, the
# main keyboard's digits and signs do nothing, Enter shows the answer, Delete
# empties the display, Esc hides the window, and the display is still there
# when the tray menu shows the window again.
#
# The display is never read back as text: after real key presses its pixels
# are compared with those after the same calculation clicked on the keypad
# buttons, whose results the window tests check (7 + 5 = shows 12).
#
#   calc_numpad.sh OMBRIX
set -u
source "$(dirname "$0")/lib.sh"
ombrix=$1

start_program "$ombrix"

# Entry 1 of the tray menu is "Quillo Calculator".
open_calculator() {
  choose_entry 1
  calc=$(wait_window 189x387 5) || fail "no 189x387 window after Quillo Calculator"
  xdotool mousemove 0 0
  xdotool windowfocus --sync "$calc"
}

# Window rectangles (W H X Y) below the 20-pixel menu bar: the operand lines
# e1, zn, e2, and the answer line Ans without the fixed marker "B::" to its
# left, whose first painting differs from later ones in a few shadow pixels.
OPERANDS=(189 76 0 28)
ANSWER=(157 28 32 104)

display() { echo "$(digest "$calc" "${OPERANDS[@]}") $(digest "$calc" "${ANSWER[@]}")"; }

# Succeeds when the display shows $1 (as printed by `display`) within 5 s.
display_shows() {
  shows "${1% *}" "$calc" "${OPERANDS[@]}" && shows "${1#* }" "$calc" "${ANSWER[@]}"
}

# Keypad button centres in the window; the keypad starts below the menu bar.
declare -A KEY=(
  [dil]="34 174" [b7]="34 214" [b8]="74 214" [b9]="114 214" [minus]="154 214"
  [b4]="34 254" [b5]="74 254" [b6]="114 254" [plus]="154 254"
  [b1]="34 294" [b2]="74 294" [b3]="114 294" [mn]="154 294"
  [b0]="34 334" [bk]="74 334" [reset]="114 334" [dor]="154 334"
)
click() {
  local name
  for name; do
    click_in "$calc" ${KEY[$name]} 1
  done
  xdotool mousemove 0 0
}

# The display the buttons leave, from an empty display. Every calculation
# here changes the operand lines, so once they hold still the answer line is
# done too.
clicked() {
  click reset
  display_shows "$empty" || fail "the reset button does not empty the display"
  click "$@"
  settled_other_than "${empty% *}" "$calc" "${OPERANDS[@]}" >/dev/null
  display
}

keys() { xdotool key --delay 30 "$@"; }

open_calculator
empty=$(display)
answer=$(clicked b7 plus b5 dor)
carried=$(clicked b7 plus b5 dor mn)
comma=$(clicked b1 bk b5)
click reset
display_shows "$empty" || fail "the reset button does not empty the display"

keys KP_7 KP_Add KP_5 KP_Enter
display_shows "$answer" || fail "numpad 7, +, 5, Enter does not show what 7 + 5 = shows"

# Had any of these keys acted, the keypad * after them would not carry 12.
keys 7 0 plus minus slash asterisk comma period
keys KP_Multiply
display_shows "$carried" || fail "a key of the main keyboard changed the display"

keys Delete
display_shows "$empty" || fail "Delete does not empty the display"

keys KP_1 KP_Decimal KP_5
display_shows "$comma" || fail "the numpad decimal point does not type the comma"

keys Escape
sleep 0.3
is_viewable "$calc" && fail "Esc does not hide the calculator"
kill -0 $pid || fail "the program ended"
open_calculator
display_shows "$comma" || fail "the display changed while the calculator was hidden"

echo "PASS: calculator driven by real numpad keys; the main keyboard does nothing; Esc hides it"
