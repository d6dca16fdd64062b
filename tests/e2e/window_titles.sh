#!/usr/bin/env bash
# Every window's title as the X server holds it, borderless windows
# included: exactly the stored caption, with nothing appended; and every
# window carries the program's icon (_NET_WM_ICON), which task bars and
# Alt+Tab show where no desktop entry names one. The error
# report is titled with the application title and belongs to the window
# whose handler failed, so the window manager keeps it above that window.
#
#   window_titles.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# Fails unless window $1 carries the program's icon at 16, 32 and 48 pixels.
expect_program_icon() {
  local sizes
  sizes=$(xprop -id "$1" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' ')
  [[ $sizes == "16x16 32x32 48x48 " ]] || fail "window $1 carries icons of [${sizes% }], not 16x16 32x32 48x48"
}

# The splash has no caption: its WM_NAME is empty, and Qt gives an untitled
# window the application title as the name that window lists show, the name
# under which the desktop lists the program.
start_program "$ombrix"
expect_title "$splash" Ombrix ""
expect_program_icon "$splash"

# Every window of the table, opened as a user opens it, with its title
# and its size.
for opener in "${WINDOW_OPENERS[@]}"; do
  [[ $opener == splash ]] && continue
  open_tool "$opener"
  expect_title "$win" "${WINDOW_TITLE[$opener]}"
  expect_program_icon "$win"
done

# The report of a handler of the triangle window: "abc" in side a.
open_tool Bexolan
triangle=$win
retype "$triangle" ${TRIANGLE[a]} abc
xdotool key Return
report=$(within 10 report_window) || fail "no error report for abc"
expect_title "$report" Ombrix
owner=$(xprop -id "$report" WM_TRANSIENT_FOR | awk '{print $NF}')
[[ -n $owner && $((owner)) == $((triangle)) ]] || fail "the report belongs to window $owner, not to the triangle window"
xdotool key Return
within 10 report_gone || fail "the report did not close on Enter"
echo "PASS: every window titled exactly as stored, the report over its window"
