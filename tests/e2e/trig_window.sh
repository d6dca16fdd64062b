#!/usr/bin/env bash
# The trigonometric window from the tray menu: the drop-down button's body
# opens the function menu and its strip does not, Enter and "OK" compute the
# same line, choosing a function alone computes nothing, and a text that is
# not a number brings one error report, after which the window goes on.
#
#   trig_window.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

start_program "$ombrix"

open_tool "Тригонометричні рівняння"
expect_place "$win" 541 569

no_function=$(digest "$win" ${TRIG[name]})
no_line=$(digest "$win" ${TRIG[line]})

# The function button's body opens the function menu, whose entries are
# these.
FUNCTIONS=(sinus cos tg ctg)
choose_function() {
  local menu
  click_in "$win" ${TRIG[function]} 1
  menu=$(wait_menu) || fail "a click on the button's body opened no menu"
  choose_in_menu "$menu" "$1" "${FUNCTIONS[@]}"
}

xdotool mousemove 0 0
click_in "$win" ${TRIG[strip]} 1
settle
program_menu >/dev/null && fail "a click on the strip opened a menu"
choose_function sinus
sine=$(settled_other_than "$no_function" "$win" ${TRIG[name]})
shows "$no_line" "$win" ${TRIG[line]} || fail "choosing a function computed"

retype "$win" ${TRIG[angle]} 30
xdotool key Return
sin30=$(settled_other_than "$no_line" "$win" ${TRIG[line]})

choose_function cos
settled_other_than "$sine" "$win" ${TRIG[name]} >/dev/null
shows "$sin30" "$win" ${TRIG[line]} || fail "choosing another function changed the line"
retype "$win" ${TRIG[angle]} 60
click_in "$win" ${TRIG[ok]} 1
settled_other_than "$sin30" "$win" ${TRIG[line]} >/dev/null

choose_function sinus
retype "$win" ${TRIG[angle]} 30
click_in "$win" ${TRIG[ok]} 1
shows "$sin30" "$win" ${TRIG[line]} || fail "OK does not show what Enter showed for sin 30"

# Not a number: one report titled "Ombrix"; OK keeps the program and the line.
retype "$win" ${TRIG[angle]} abc
xdotool key Return
within 10 report_shown || fail "no error report for abc"
xdotool key Return
within 10 report_gone || fail "the error report does not close on Enter"
settle
report_gone || fail "a second error report followed the first"
expect_running "after OK"
shows "$sin30" "$win" ${TRIG[line]} || fail "the failed run changed the line"
echo "PASS: function menu, Enter and OK, one report for abc"
