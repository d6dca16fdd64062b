#!/usr/bin/env bash
# The program as a user meets it: the splash, the tray icon, one tool from the
# tray menu, and the exit entry.
#
#   shell_smoke.sh OMBRIX
set -u
source "$(dirname "$0")/lib.sh"
ombrix=$1

cd "$E2E_WORKDIR"  # no huhu.wav here: the default beep stands in
"$ombrix" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
pid=$!
started=$(now_ms)
trap 'kill $pid 2>/dev/null' EXIT

# The splash: borderless, 493 x 360, at its stored place.
splash=$(wait_window 493x360 10) || fail "the splash window did not map"
mapped=$(now_ms)
read -r _ _ x y <<<"$(geometry "$splash")"
[[ "$x,$y" == "496,269" ]] || fail "splash at $x,$y, expected 496,269"
# Motif hints: flags (0x2: decorations given), functions, decorations (none).
hints=$(xprop -id "$splash" _MOTIF_WM_HINTS)
[[ "$hints" =~ =\ 0x[0-9a-f]*[2367abef],\ 0x[0-9a-f]+,\ 0x0(,|$) ]] || fail "splash is not borderless: $hints"
# Visible from creation to the first tick, then hidden while the bar fills.
sleep 0.4
is_viewable "$splash" && tray_icon >/dev/null && fail "the tray icon shows during the splash"

# About a second later the splash is gone and the icon sits in the tray.
while is_viewable "$splash"; do
  (($(now_ms) - mapped < 5000)) || fail "the splash did not hide"
  sleep 0.02
done
gone=$(now_ms)
icon=$(wait_tray_icon 2) || fail "no tray icon after the splash"
splash_ms=$((gone - started))
((splash_ms >= 900 && splash_ms <= 3000)) || fail "splash lasted ${splash_ms} ms from start"
echo "splash shown ${splash_ms} ms from start, mapped after $((mapped - started)) ms"

# Right click on the icon: the menu, centred on the pointer and clear of the
# icon, wherever the tray is.
wait_no_balloon
click_in "$icon" 10 10 3
menu=$(wait_menu) || fail "no menu after a right click on the icon"
read -r mw _ mx _ <<<"$(geometry "$menu")"
eval "$(xdotool getmouselocation --shell)"
((mx + mw / 2 - X <= 1 && X - mx - mw / 2 <= 1)) || fail "menu not centred on the pointer ($mx+$mw/2 vs $X)"
overlap "$(geometry "$menu")" "$(geometry "$icon")" && fail "the menu covers the icon"

# A second right click on the icon, a common gesture, chooses no entry: the
# program runs on and shows no tool. It may open the menu anew.
click_in "$icon" 10 10 3
sleep 0.5
kill -0 $pid 2>/dev/null || fail "a second right click on the icon ended the program"
[[ -z $(shown_windows) ]] || fail "a second right click on the icon showed a window"
if ! menu=$(wait_menu 0); then
  click_in "$icon" 10 10 3
  menu=$(wait_menu) || fail "no menu after a right click on the icon"
fi
read -r mw _ <<<"$(geometry "$menu")"

# "Quillo Calculator", the first entry: the calculator in the bottom-right
# corner of the 1024 x 768 screen.
click_in "$menu" $((mw / 2)) 16 1
calc=$(wait_window 189x387 5) || fail "no 189x387 window after Quillo Calculator"
read -r _ _ x y <<<"$(geometry "$calc")"
[[ "$x,$y" == "835,381" ]] || fail "calculator at $x,$y, expected 835,381"

# "Вихід", the last entry: the program ends with 0 and the icon is gone.
# The pointer leaves the spot where it chose the entry: under a tray at the
# top the balloon shows there, and it stays while the pointer rests on it.
xdotool mousemove 0 384
wait_no_balloon
click_in "$icon" 10 10 3
menu=$(wait_menu) || fail "no menu for the exit entry"
read -r mw mh _ <<<"$(geometry "$menu")"
click_in "$menu" $((mw / 2)) $((mh - 14)) 1
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 5 s)"
tray_icon >/dev/null && fail "the tray icon is still there"
echo "PASS: splash, tray icon, Quillo Calculator in the corner, exit 0"
