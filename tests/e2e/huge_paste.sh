#!/usr/bin/env bash
# A huge text pasted into a field of the triangle window: 300 characters,
# 100 kB and 10 MB, each put on the clipboard by xclip and pasted with Ctrl+V
# like a user would. The text is no number, so Enter brings the conversion
# error report, which names the field's text. For every size the report
# appears at once (within a second on a quiet machine, three on a busy one)
# and fits the screen; its whole text is reachable
# (scrolled to its end, then selected and copied: the copy is exactly the
# report's text); and OK returns to a triangle window that still computes.
#
# A line edit keeps at most 32767 characters, so a longer paste leaves the
# field, and the report, with its first 32767.
#
#   huge_paste.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

needs xclip:xclip

start_program "$ombrix"
open_tool Bexolan
FIELD_LIMIT=32767

# Prints the clipboard's text (as bytes) into file $1.
clipboard_to() { xclip -selection clipboard -o >"$1" 2>/dev/null; }
# Succeeds when the clipboard holds exactly the bytes of file $1.
clipboard_holds() { cmp -s "$1" <(xclip -selection clipboard -o 2>/dev/null); }

# The report text for a conversion error of the text in file $1, into $2.
expected_report() {
  { printf '"'; cat "$1"; printf '" is an invalid float.\r\rPress OK to ignore and risk data corruption.\r'
    printf 'Press Cancel to kill the program.'; } >"$2"
}

paste_and_report() {
  local size=$1 scrolls=$2 pasted=$E2E_WORKDIR/pasted typed=$E2E_WORKDIR/typed
  local want=$E2E_WORKDIR/want got=$E2E_WORKDIR/got start shown id
  # A decimal-looking text that is no number, with blanks to break lines at.
  yes "12,5 abc; 0,75E-3" | tr '\n' ' ' | head -c "$size" >"$pasted"
  head -c "$FIELD_LIMIT" "$pasted" >"$typed"
  expected_report "$typed" "$want"

  xclip -selection clipboard -i "$pasted"
  within 10 clipboard_holds "$pasted" || fail "xclip does not offer the $size characters"

  retype "$win" ${TRIANGLE[a]} 0
  start=$(now_ms)
  xdotool key ctrl+a ctrl+v
  printf %s "$(field_text "$win" ${TRIANGLE[a]})" >"$got"
  echo "$size characters: pasted and read back in $(($(now_ms) - start)) ms"
  cmp -s "$typed" "$got" ||
    fail "after the paste of $size characters side a holds $(wc -c <"$got") bytes, not the $(wc -c <"$typed") expected"

  start=$(now_ms)
  xdotool key Return
  id=$(within 10 report_window) || fail "no report for the paste of $size characters"
  shown=$(($(now_ms) - start))
  echo "$size characters: the report mapped $shown ms after Enter (as seen by polling the window list)"
  # Well under a second on a quiet machine; a busy one may take longer.
  ((shown <= 3000)) || fail "the report for $size characters took $shown ms"

  read -r w h x y <<<"$(geometry "$id")"
  ((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768)) ||
    fail "the report for $size characters (${w}x$h at $x,$y) does not fit the 1024x768 screen"

  # The text view fills the report beside the icon, above the buttons.
  click_in "$id" $(report_place text "$w" "$h") 1
  if ((scrolls)); then
    local bar top
    bar=$(report_place scroll_bar "$w" "$h")
    top=$(digest "$id" $bar)
    xdotool key ctrl+End
    settled_other_than "$top" "$id" $bar >/dev/null || fail "the report for $size characters does not scroll"
  fi
  # The copy replaces what the clipboard held before.
  echo "(nothing copied yet)" | xclip -selection clipboard -i
  xdotool key ctrl+a ctrl+c
  if ! within 10 clipboard_holds "$want"; then
    clipboard_to "$got"
    fail "copying the report for $size characters gave $(wc -c <"$got") bytes, not its $(wc -c <"$want")"
  fi

  xdotool key Return
  within 10 report_gone || fail "OK did not close the report for $size characters"
  expect_running "after the report for $size characters"
  is_viewable "$win" || fail "the triangle window is gone after the report for $size characters"
}

paste_and_report 300 0
paste_and_report 100000 1
paste_and_report 10000000 1

# Back in the tool: it computes again.
triangle_345 >/dev/null || fail "the triangle window does not compute after the reports"
report_gone || fail "3, 4, 5 brought a report"
echo "PASS: pasted texts of 300 characters, 100 kB and 10 MB; each report opens in time, fits, scrolls, copies whole and closes"
