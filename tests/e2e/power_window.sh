#!/usr/bin/env bash
# The power window from the tray menu: it shows in the screen's corner each
# time, recomputes a^n as n is typed (not when a changes), shows nothing and
# reports nothing for a = 0, and keeps its texts while hidden.
#
#   power_window.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

start_program "$ombrix"

open_tool Степінь
expect_place "$win" 560 580

# Integers only, whatever the decimal separator.
empty=$(digest "$win" ${POWER[V]})
retype "$win" ${POWER[a]} 2
settle
shows "$empty" "$win" ${POWER[V]} || fail "typing a changed V"
retype "$win" ${POWER[n]} 10
power=$(settled_other_than "$empty" "$win" ${POWER[V]})

# 4^5 is 1024 too: the same picture. Changing a alone keeps the old one.
retype "$win" ${POWER[a]} 4
settle
shows "$power" "$win" ${POWER[V]} || fail "typing a changed V"
retype "$win" ${POWER[n]} 5
settle
shows "$power" "$win" ${POWER[V]} || fail "4 to the 5 does not show what 2 to the 10 shows"

# Hidden by another tool, moved away, shown again: back in the corner with
# its result.
power_window=$win
open_tool "Тригонометричні рівняння"
settle
is_viewable "$power_window" && fail "the power window stays on screen beside another tool"
xdotool windowmove "$power_window" 10 10
open_tool Степінь
[[ $win == "$power_window" ]] || fail "another power window showed"
expect_place "$win" 560 580
shows "$power" "$win" ${POWER[V]} || fail "V changed while the window was hidden"

# a = 0 has no logarithm: V empties and no report shows.
retype "$win" ${POWER[a]} 0
retype "$win" ${POWER[n]} 3
shows "$empty" "$win" ${POWER[V]} || fail "0 to the 3 does not empty V"
settle
report_gone || fail "an error report shows for a = 0"
expect_running
echo "PASS: power window in the corner, recomputed as n is typed, empty for a = 0"
