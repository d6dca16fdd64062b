#!/usr/bin/env bash
# The Q key over a focused field of the triangle window: the window hides
# and the field gets no letter. Then the same under a Ukrainian layout
# (setxkbmap -layout ua), with keys pressed as a keyboard does, by their key
# codes: the key that types "й" is Q, Shift with it types "Й", and Enter,
# Ctrl+2, Ctrl+1 and F1 work as before; so do the calculator's keypad keys,
# Delete and Esc.
#
# Whether a letter was typed is read from the program's own behaviour, not
# from the field's pixels (the caret blinks): side a holding "3" computes,
# side a holding "3q" (or "q3") brings up the error report. The script first
# shows that this detector works (Shift+Q does type, and the report comes),
# and after Q it demands a new result on screen, so a computation that did
# not run at all cannot pass for one that ran without a report.
#
#   shortcuts_by_key_place.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# Past the splash: the icon shown at creation goes at the first tick, and a
# click on it then is lost.
start_program "$ombrix"

open_tool Bexolan

hidden() { ! is_viewable "$win"; }

sides345=$(triangle_345) || fail "Enter computed nothing"

# The detector: Shift+Q is no shortcut, so it types into side a, and "3Q"
# is no number.
click_in "$win" ${TRIANGLE[a]} 1
xdotool key shift+q Return
within 10 report_shown || fail "Shift+Q typed nothing into side a, or no report came for \"3Q\""
xdotool key Return
within 10 report_gone || fail "the report did not close on Enter"
# Side a back to "3" by replacing all of it: a click here comes soon after
# the one before Shift+Q, so it may count as a double click, which selects
# the whole "3Q" and leaves no caret after the Q to erase from.
retype "$win" ${TRIANGLE[a]} 3

# A new side c, not computed yet, so the next computation must change the
# picture.
retype "$win" ${TRIANGLE[c]} 4
click_in "$win" ${TRIANGLE[a]} 1
xdotool key q
within 10 hidden || fail "Q in side a did not hide the triangle window"

open_tool Bexolan
click_in "$win" ${TRIANGLE[a]} 1
xdotool key Return
settle
report_shown && fail "Q typed a letter into side a: the report came"
settled_other_than "$sides345" "$win" ${TRIANGLE[results]} >/dev/null ||
  fail "no new result after Q: side a did not compute"
expect_running

# Under the ua layout, field texts are read as the user's selection.
needs setxkbmap:x11-xkb-utils xclip:xclip
# The tray host keeps a client connected, so the server keeps this layout.
setxkbmap -layout ua || fail "setxkbmap could not set the ua layout"
setxkbmap -query | grep -q '^layout: *ua$' || fail "the ua layout did not take"

# Key codes of the standard (evdev) keymap: the keys, not what they type.
KC_Q=24 KC_1=10 KC_2=11 KC_RETURN=36 KC_F1=67 KC_SHIFT=50 KC_CTRL=37
press() { xdotool key --delay 30 "$@"; }
press_with() { xdotool keydown "$1" key --delay 30 "$2" keyup "$1"; }

retype "$win" ${TRIANGLE[a]} 3
retype "$win" ${TRIANGLE[c]} 5
press $KC_RETURN
shows "$sides345" "$win" ${TRIANGLE[results]} || fail "Enter under the ua layout did not compute 3, 4, 5"

click_in "$win" ${TRIANGLE[a]} 1
xdotool key End
press_with $KC_SHIFT $KC_Q
typed=$(field_text "$win" ${TRIANGLE[a]})
[[ $typed == "3Й" ]] || fail "Shift with the Q key typed \"${typed#3}\" into side a, not \"Й\""
retype "$win" ${TRIANGLE[a]} 3

click_in "$win" ${TRIANGLE[a]} 1
press $KC_Q
within 10 hidden || fail "the Q key (й) did not hide the triangle window"
open_tool Bexolan
typed=$(field_text "$win" ${TRIANGLE[a]})
[[ $typed == "3" ]] || fail "the Q key typed into side a: it reads \"$typed\""

disabled=$(digest "$win" ${TRIANGLE[h]})
press_with $KC_CTRL $KC_2
settled_other_than "$disabled" "$win" ${TRIANGLE[h]} >/dev/null || fail "Ctrl+2 did not enable the height"
press_with $KC_CTRL $KC_1
shows "$disabled" "$win" ${TRIANGLE[h]} || fail "Ctrl+1 did not disable the height again"
typed=$(field_text "$win" ${TRIANGLE[a]})
[[ $typed == "3" ]] || fail "Ctrl+1 or Ctrl+2 typed into side a: it reads \"$typed\""

press $KC_F1
wait_window "F1 in Bexolan" >/dev/null || fail "F1 did not show the About window"

# The calculator's keys are the keypad's, Delete and Esc, the same keys under
# every layout; xdotool finds them by name in the ua keymap.
open_calculator
blank=$(digest "$calc" ${CALCULATOR[display]})
press KP_7 KP_Add KP_5 KP_Enter
settled_other_than "$blank" "$calc" ${CALCULATOR[display]} >/dev/null || fail "the keypad computed nothing"
press Delete
shows "$blank" "$calc" ${CALCULATOR[display]} || fail "Delete did not empty the display"
press Escape
calc_hidden() { ! is_viewable "$calc"; }
within 10 calc_hidden || fail "Esc did not hide the calculator"
expect_running
echo "PASS: Q hides the triangle window and types nothing, under the us and the ua layout; Shift+Q types Й"
