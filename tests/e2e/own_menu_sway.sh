#!/usr/bin/env bash
# The launcher on sway (swaysession.sh): swaybar's tray draws the icon and,
# on a right click, only calls ContextMenu(x, y) on the item; it shows no
# exported menu. The program then opens its own menu beside the icon, on
# the screen, clear of the point clicked. An entry shows its tool floating at
# the tool's own size, not stretched into a tile, and its balloon (no
# notification service runs) opens beside the icon too; the exit entry ends
# the program with 0.
#
#   own_menu_sway.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

read -r ow oh ox oy <<<"$(output_box)"
read -r bw bh bx by <<<"$(bar_box)"
((bh > 0 && by == oy)) || fail "no bar along the top of the output ($bw x $bh at $bx,$by)"
# The pointer stays off the bar whenever it is photographed: sway draws it.
pointer_to $((ox + ow / 2)) $((oy + oh - 1))
shoot "$bw" "$bh" "$bx" "$by" "$E2E_WORKDIR/bar.png" || fail "no picture of the bar"

start_on_sway "$ombrix"
read -r iw ih ix iy <<<"$(wait_screen_changed "$E2E_WORKDIR/bar.png" 10 "$bw" "$bh" "$bx" "$by")" ||
  fail "no icon showed in the bar"
cx=$((bx + ix + iw / 2))
cy=$((by + iy + ih / 2))
echo "icon ${iw}x${ih} at $((bx + ix)),$((by + iy)) in the ${bw}x${bh} bar; clicked at $cx,$cy"

# The entries as the program exports them: the order that the pop-up menu
# shows, found below by the pointer.
menupath=$(exported_menu_path "${item%%/*}" "/${item#*/}")
mapfile -t entries < <(dbusmenu_entries "${item%%/*}" "$menupath" | sed 's/^[a-z-]* //')
[[ ${entries[*]} == "${LAUNCHER_ENTRIES[*]}" ]] || fail "the program's menu holds: ${entries[*]}"
calls=$E2E_WORKDIR/calls.log
watch_item_calls "$calls"

# Left and middle clicks open no menu and show no window, once the program
# has handled the calls that swaybar made for them: on the X server, where
# whatever the program maps is there by the time it is idle, and in sway's
# tree.
click_at $cx $cy 1
click_at $cx $cy 2
within 10 calls_recorded "$calls" 2 || fail "swaybar made no call for a left and a middle click"
settle
program_menu >/dev/null && fail "a left or middle click opened the program's menu"
[[ -z $(shown_windows) ]] || fail "a left or middle click showed a window: $(shown_window_list)"
[[ -z $(sway_windows) ]] || fail "a left or middle click showed a window: $(sway_windows)"

# The row (relative to menu $1) in the middle of the entry captioned $2.
entry_row() {
  local menu=$1 caption=$2 i n=0 want=-1 gaps=() rows
  for i in "${!entries[@]}"; do
    [[ ${entries[i]} == - ]] && { gaps+=($n); continue; }
    [[ ${entries[i]} == "$caption" ]] && want=$n
    n=$((n + 1))
  done
  ((want >= 0)) || fail "no entry $caption"
  mapfile -t rows < <(menu_rows "$menu")
  ((${#rows[@]} == n)) || fail "the pointer found ${#rows[@]} entries in the menu, not $n: ${rows[*]}"
  # A separator shows as a gap between the entries it stands between, wider
  # than any gap between entries that have none.
  local top bottom previous=-1 gap narrowest=1000000 widest=-1
  for i in "${!rows[@]}"; do
    read -r top bottom <<<"${rows[i]}"
    if ((i > 0)); then
      gap=$((top - previous - 1))
      if [[ " ${gaps[*]} " == *" $i "* ]]; then
        ((gap < narrowest)) && narrowest=$gap
      else
        ((gap > widest)) && widest=$gap
      fi
    fi
    previous=$bottom
  done
  ((${#gaps[@]} == 0 || narrowest > widest)) ||
    fail "the menu's entries are not parted where its separators are (rows ${rows[*]})"
  read -r top bottom <<<"${rows[want]}"
  echo $(((top + bottom) / 2))
}

# Succeeds when window $1 is beside the icon: wholly on the output, not over
# the point clicked, and no further from it than the bar is high; otherwise
# says why.
beside_icon() {
  local w h x y dx dy
  read -r w h x y <<<"$(geometry "$1")"
  ((x >= ox && y >= oy && x + w <= ox + ow && y + h <= oy + oh)) ||
    { echo "${w}x${h} at $x,$y: not wholly on the ${ow}x${oh} output"; return 1; }
  ((cx < x || cx >= x + w || cy < y || cy >= y + h)) ||
    { echo "${w}x${h} at $x,$y: over the point clicked, $cx,$cy"; return 1; }
  dx=$((cx < x ? x - cx : (cx >= x + w ? cx - (x + w - 1) : 0)))
  dy=$((cy < y ? y - cy : (cy >= y + h ? cy - (y + h - 1) : 0)))
  ((dx <= bh && dy <= bh)) || { echo "${w}x${h} at $x,$y: not beside the icon clicked at $cx,$cy"; return 1; }
}

# Right click: swaybar calls ContextMenu with the point clicked, and the
# program's menu opens beside the icon.
open_menu() {
  local before
  before=$(item_calls "$calls" | wc -l)
  click_at $cx $cy 3
  within 10 calls_recorded "$calls" $((before + 1)) || fail "swaybar made no call for a right click"
  local menu why
  menu=$(wait_menu 5) || fail "no menu after a right click on the icon (swaybar called $(item_calls "$calls" | tail -n1))"
  why=$(beside_icon "$menu") || fail "the menu is $why"
  echo "$menu"
}

menu=$(open_menu) || exit 1
# Chosen with the pointer, as a user would.
row=$(entry_row "$menu" Степінь) || exit 1
read -r mw _ mx my <<<"$(geometry "$menu")"
click_at $((mx + mw / 2)) $((my + row)) 1
within 5 not is_viewable "$menu" || fail "the menu stays open after Степінь"
power=$(within 5 sway_windows "${WINDOW_TITLE[Степінь]}") ||
  fail "no window titled ${WINDOW_TITLE[Степінь]} after Степінь: $(sway_windows)"
read -r placed w h x y <<<"$power"
[[ $placed == floating ]] || fail "the power window is $placed (${w}x${h} at $x,$y), not floating"
[[ "${w}x${h}" == "${WINDOW_SIZE[Степінь]}" ]] || fail "the power window is ${w}x${h}, not ${WINDOW_SIZE[Степінь]}"
((x >= ox && y >= oy + bh && x + w <= ox + ow && y + h <= oy + oh)) ||
  fail "the power window (${w}x${h} at $x,$y) is not wholly beside the bar on the output"
wait_window Степінь 5 >/dev/null || fail "XWayland shows no power window of the program"
# No notification service runs: the program draws the entry's balloon
# itself, beside the icon too (swaybar named its place), not in a corner.
balloon_beside_icon() { beside_icon "$(balloon_window)" >/dev/null; }
within 5 balloon_beside_icon ||
  fail "the balloon after Степінь is $(beside_icon "$(balloon_window)")"

# "Вихід": the program ends with 0 and its item leaves the watcher.
menu=$(open_menu) || exit 1
row=$(entry_row "$menu" Вихід) || exit 1
read -r mw _ mx my <<<"$(geometry "$menu")"
click_at $((mx + mw / 2)) $((my + row)) 1
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 5 s)"
within 5 not sni_registered "$item" || fail "the item stays with the watcher"

# What swaybar called: each with the point clicked.
kill $monitor
mapfile -t made < <(item_calls "$calls")
calls_near "$calls" "Activate $cx $cy" "SecondaryActivate $cx $cy" "ContextMenu $cx $cy" "ContextMenu $cx $cy" ||
  fail "swaybar called: $(printf '[%s] ' "${made[@]}")"
echo "PASS: menu beside the icon on ContextMenu($cx, $cy), the power window floating at ${WINDOW_SIZE[Степінь]}, exit 0"
