#!/usr/bin/env bash
# The program as a user meets it: the splash, the tray icon, one tool from the
# tray menu, and the exit entry; without a session bus, no bus launched.
#
#   splash_tray_exit.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# Succeeds when window $1 lies beside the tray icon $2 as the launcher's
# pop-ups do: touching the icon's top or bottom edge without covering it,
# and centred on it unless the screen's edge is in the way.
beside_icon() {
  local bw bh bx by iw ih ix iy screen_w
  read -r bw bh bx by <<<"$(geometry "$1")"
  read -r iw ih ix iy <<<"$(geometry "$2")"
  screen_w=$(xwininfo -root | awk '/Width:/ {print $NF}')
  ((by == iy + ih || by + bh == iy)) || return 1
  local off=$((bx + bw / 2 - ix - iw / 2))
  ((off * off <= 1 || bx == 0 || bx + bw == screen_w))
}

cd "$E2E_WORKDIR"  # no huhu.wav here: the default beep stands in
# Without a session bus the program launches none: the dbus-launch that
# libdbus would run, a stand-in first on PATH, leaves a mark if it runs.
mkdir "$E2E_WORKDIR/launchers"
printf '#!/bin/sh\ntouch %q\nexit 1\n' "$E2E_WORKDIR/bus-launched" >"$E2E_WORKDIR/launchers/dbus-launch"
chmod +x "$E2E_WORKDIR/launchers/dbus-launch"
PATH=$E2E_WORKDIR/launchers:$PATH "$ombrix" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
pid=$!
started=$(now_ms)
trap 'kill $pid 2>/dev/null' EXIT

# The splash: borderless, 493 x 360, at its stored place.
splash=$(wait_window splash) || fail "the splash window did not map"
mapped=$(now_ms)
expect_place "$splash" 496 269
# Motif hints: flags (0x2: decorations given), functions, decorations (none).
hints=$(xprop -id "$splash" _MOTIF_WM_HINTS)
[[ "$hints" =~ =\ 0x[0-9a-f]*[2367abef],\ 0x[0-9a-f]+,\ 0x0(,|$) ]] || fail "splash is not borderless: $hints"
# About a second later the splash is gone and the icon sits in the tray.
# The icon shows at creation and goes at the first tick: once it has gone,
# it must not come back while the splash is up. The loop times the splash
# itself and looks at the icon at every turn, so it runs on its own rather
# than through `within`.
went=0
while is_viewable "$splash"; do
  (($(now_ms) - mapped < 10000)) || fail "the splash did not hide"
  if tray_icon >/dev/null; then
    ((went)) && is_viewable "$splash" && fail "the tray icon came back while the splash shows"
  else
    went=1
  fi
  sleep 0.02
done
gone=$(now_ms)
((went)) || fail "the tray icon showed throughout the splash"
icon=$(wait_tray_icon) || fail "no tray icon after the splash"
splash_ms=$((gone - started))
# Ten ticks of 100 ms from start; a busy machine may be slower.
((splash_ms >= 900 && splash_ms <= 10000)) || fail "splash lasted ${splash_ms} ms from start"
echo "splash shown ${splash_ms} ms from start, mapped after $((mapped - started)) ms"

# The start balloon opened beside the icon, clear of it; once its time is
# up it is gone (its window stays, unmapped, where it was).
wait_no_balloon
balloon=$(balloon_window) || fail "no start balloon"
beside_icon "$balloon" "$icon" || fail "the start balloon ($(geometry "$balloon")) is not beside the icon ($(geometry "$icon"))"

# Right click on the icon: the menu, centred on the pointer and clear of the
# icon, wherever the tray is.
click_in "$icon" 10 10 3
menu=$(wait_menu) || fail "no menu after a right click on the icon"
read -r mw _ mx _ <<<"$(geometry "$menu")"
eval "$(xdotool getmouselocation --shell)"
((mx + mw / 2 - X <= 1 && X - mx - mw / 2 <= 1)) || fail "menu not centred on the pointer ($mx+$mw/2 vs $X)"
overlap "$(geometry "$menu")" "$(geometry "$icon")" && fail "the menu covers the icon"

# A second right click on the icon, a common gesture, chooses no entry: the
# program runs on and shows no tool. It may open the menu anew.
click_in "$icon" 10 10 3
settle
expect_running "after a second right click on the icon"
[[ -z $(shown_windows) ]] || fail "a second right click on the icon showed a window: $(shown_window_list)"
if ! menu=$(program_menu); then
  click_in "$icon" 10 10 3
  menu=$(wait_menu) || fail "no menu after a right click on the icon"
fi

# "Quillo Calculator", the first entry, with the mouse: the calculator in
# the bottom-right corner of the 1024 x 768 screen. The pointer then rests
# where it chose the entry, and the balloon that names the tool goes all
# the same.
click_entry "$menu" "Quillo Calculator"
calc=$(wait_window "Quillo Calculator") || fail "no calculator after Quillo Calculator"
expect_place "$calc" 835 381
wait_no_balloon

# With the pointer on the icon's lower half, where a balloon pointing at the
# icon from below or above would reach, each entry's balloon opens clear of
# the icon and goes in time.
# (The quadratic window, in the corner, leaves the icon free on either tray.)
click_in "$icon" 11 $(($(geometry "$icon" | cut -d' ' -f2) - 5)) 3
menu=$(wait_menu) || fail "no menu for the quadratic entry"
choose_in_menu "$menu" "Квадратне Рівняння"
wait_window "Квадратне Рівняння" >/dev/null || fail "no quadratic window after Квадратне Рівняння"
wait_no_balloon
beside_icon "$(balloon_window)" "$icon" || fail "the balloon of Квадратне Рівняння is not beside the icon"

# "Вихід", the last entry: the program ends with 0 and the icon is gone.
click_in "$icon" 10 10 3
menu=$(wait_menu) || fail "no menu for the exit entry"
click_entry "$menu" Вихід
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 10 s)"
tray_icon >/dev/null && fail "the tray icon is still there"
[[ -e $E2E_WORKDIR/bus-launched ]] && fail "the program had libdbus launch a session bus"
echo "PASS: splash, tray icon, balloons clear of the icon, Quillo Calculator in the corner, exit 0, no bus launched"
