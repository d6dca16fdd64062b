#!/usr/bin/env bash
# The sway session itself (swaysession.sh), which the sway tests stand on:
# sway's pointer, moved and clicked with swaymsg, reaches XWayland's windows
# at the point given, and swaybar's tray, which answers each button with one
# call on the program's item carrying that point: Activate for the left
# button, SecondaryActivate for the middle one, ContextMenu for the right.
#
#   sway_clicks.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
needs xev:x11-utils stdbuf:coreutils
ombrix=$1

# An X client's window, tiled by sway: what XWayland reports of a right
# click in its middle.
stdbuf -oL xev -event button -event mouse >"$E2E_WORKDIR/xev.log" 2>&1 &
xev=$!
trap 'kill $xev 2>/dev/null' EXIT
tester=$(within 5 xdotool search --onlyvisible --name '^Event Tester$') || fail "xev's window did not map"
read -r w h x y <<<"$(geometry "$tester")"
px=$((x + w / 2 + 7))
py=$((y + h / 2 - 5))
click_at $px $py 3
# xev tells each event on three lines: kind, places, button.
pressed() {
  awk '/^ButtonPress/ {getline a; getline b; print a b}' "$E2E_WORKDIR/xev.log" |
    grep -q "root:($px,$py), *state 0x0, button 3,"
}
within 5 pressed || fail "XWayland had no press of button 3 at $px,$py: $(grep -A2 '^Button' "$E2E_WORKDIR/xev.log")"
eval "$(xdotool getmouselocation --shell)"
[[ "$X,$Y" == "$px,$py" ]] || fail "X has the pointer at $X,$Y, not at $px,$py"
kill $xev
trap - EXIT
within 5 not xdotool search --onlyvisible --name '^Event Tester$' >/dev/null || fail "xev's window stays"

# The tray: the program's icon in the bar.
read -r ow oh ox oy <<<"$(output_box)"
read -r bw bh bx by <<<"$(bar_box)"
pointer_to $((ox + ow / 2)) $((oy + oh - 1))
shoot "$bw" "$bh" "$bx" "$by" "$E2E_WORKDIR/bar.png" || fail "no picture of the bar"
start_on_sway "$ombrix"
read -r iw ih ix iy <<<"$(wait_screen_changed "$E2E_WORKDIR/bar.png" 10 "$bw" "$bh" "$bx" "$by")" ||
  fail "no icon showed in the bar"
calls=$E2E_WORKDIR/calls.log
watch_item_calls "$calls"
# Two points on the icon, so that the point passed on is the pointer's.
n=0
want=()
for at in "$((ix + 3)) $((iy + 4))" "$((ix + iw - 4)) $((iy + ih - 3))"; do
  read -r cx cy <<<"$at"
  cx=$((bx + cx))
  cy=$((by + cy))
  for button in 1 2 3; do
    click_at $cx $cy $button
    n=$((n + 1))
    within 10 calls_recorded "$calls" $n || fail "swaybar made no call for button $button at $cx,$cy"
  done
  want+=("Activate $cx $cy" "SecondaryActivate $cx $cy" "ContextMenu $cx $cy")
done
mapfile -t made < <(item_calls "$calls")
calls_near "$calls" "${want[@]}" || fail "swaybar called: $(printf '[%s] ' "${made[@]}"), not $(printf '[%s] ' "${want[@]}")"
echo "PASS: the pointer reaches XWayland at $px,$py and swaybar's tray (${bw}x${bh} at $bx,$by), which calls: $(printf '[%s] ' "${made[@]}")"
