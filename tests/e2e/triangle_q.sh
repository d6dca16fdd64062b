#!/usr/bin/env bash
# The Q key over a focused field of the triangle window: the window hides
# and the field gets no letter.
#
# Whether a letter was typed is read from the program's own behaviour, not
# from the field's pixels (the caret blinks): side a holding "3" computes,
# side a holding "3q" (or "q3") brings up the error report. The script first
# shows that this detector works (Shift+Q does type, and the report comes),
# and after Q it demands a new result on screen, so a computation that did
# not run at all cannot pass for one that ran without a report.
#
#   triangle_q.sh OMBRIX
set -u
source "$(dirname "$0")/lib.sh"
ombrix=$1

start_program "$ombrix"

open_triangle

# Succeeds when the command $2... succeeds within $1 seconds.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}
report_shown() { [[ -n $(windows_titled Ombrix) ]]; }
report_gone() { ! report_shown; }
hidden() { ! is_viewable "$win"; }

empty=$(digest "$win" "${RESULTS[@]}")
retype "$win" "${A[@]}" 3
retype "$win" "${B[@]}" 4
retype "$win" "${C[@]}" 5
xdotool key Return
sides345=$(settled_other_than "$empty" "$win" "${RESULTS[@]}") || fail "Enter computed nothing"

# The detector: Shift+Q is no shortcut, so it types into side a, and "3Q"
# is no number.
click_in "$win" "${A[@]}" 1
xdotool key shift+q Return
within 3 report_shown || fail "Shift+Q typed nothing into side a, or no report came for \"3Q\""
xdotool key Return
within 3 report_gone || fail "the report did not close on Enter"
# Side a back to "3" by replacing all of it: a click here comes soon after
# the one before Shift+Q, so it may count as a double click, which selects
# the whole "3Q" and leaves no caret after the Q to erase from.
retype "$win" "${A[@]}" 3

# A new side c, not computed yet, so the next computation must change the
# picture.
retype "$win" "${C[@]}" 4
click_in "$win" "${A[@]}" 1
xdotool key q
within 3 hidden || fail "Q in side a did not hide the triangle window"

choose_entry 2
wait_window 536x373 5 >/dev/null || fail "the triangle window does not show again"
click_in "$win" "${A[@]}" 1
xdotool key Return
within 1 report_shown && fail "Q typed a letter into side a: the report came"
settled_other_than "$sides345" "$win" "${RESULTS[@]}" >/dev/null ||
  fail "no new result after Q: side a did not compute"
kill -0 $pid || fail "the program ended"
echo "PASS: Q hides the triangle window and types nothing into side a"
