# Helpers for end-to-end scripts run by sessions/swaysession.sh.
# sway places the windows and draws the bar: windows are found by title in
# sway's tree, the tray icon by what changed in a picture of the bar, and the
# pointer is sway's (its coordinates are XWayland's root coordinates too).

# Moves the pointer to ($1, $2).
pointer_to() { swaymsg -q seat seat0 cursor set "$1" "$2"; }

# Clicks button $3 (1 left, 2 middle, 3 right) at ($1, $2).
click_at() {
  pointer_to "$1" "$2" && swaymsg -q seat seat0 cursor press "button$3" &&
    swaymsg -q seat seat0 cursor release "button$3"
}

# "W H X Y" of the output, and of the bar: the strip of the output above or
# below the workspace.
output_box() { swaymsg -t get_outputs | jq -r '.[0].rect | "\(.width) \(.height) \(.x) \(.y)"'; }
bar_box() {
  local ow oh ox oy ws wy
  read -r ow oh ox oy <<<"$(output_box)"
  read -r ws wy <<<"$(swaymsg -t get_workspaces | jq -r '.[0].rect | "\(.height) \(.y)"')"
  if ((wy > oy)); then echo "$ow $((wy - oy)) $ox $oy"; else echo "$ow $((oh - ws)) $ox $((oy + ws))"; fi
}

# Takes a picture of the rectangle W H X Y ($1 to $4) of the screen as
# sway composes it (the pointer included) into file $5.
shoot() { "$E2E_AS_USER" grim -g "$3,$4 $1x$2" "$5"; }

# Waits up to $2 seconds for the rectangle W H X Y ($3 to $6) of the screen
# to differ from the picture in file $1 and hold still; prints the box of
# what changed ("W H X Y", relative to the rectangle).
wait_screen_changed() {
  within "$2" holds_change "$1" "$E2E_WORKDIR/screen-now.png" shoot "$3" "$4" "$5" "$6"
}

# The program's windows that sway manages, one line each: "floating" or
# "tiled", the X window's size and place on the screen as sway made them
# ("W H X Y"), then the title; with a title $1, only the line of the window
# so titled, without the title. Fails when there is no such line.
sway_windows() {
  swaymsg -t get_tree | jq -e -r --arg title "${1-}" '
    [.. | objects | select(.shell == "xwayland" and .window_properties.instance == "ombrix")
     | select($title == "" or .name == $title)
     | "\(if .type == "floating_con" then "floating" else "tiled" end) \(.window_rect.width) \(.window_rect.height) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y)\(if $title == "" then " " + .name else "" end)"]
    | if length == 0 and $title != "" then false else .[] end'
}

# Starts the program ($1) as the session's user the way sway started from a
# console leaves it (a Wayland display, the session type "tty", no platform
# chosen for Qt), and waits until the splash (the window titled "Ombrix")
# has come, through XWayland, and gone, and the program's item is with the
# StatusNotifier watcher; sets pid and item. The program is killed when the
# script ends.
start_on_sway() {
  "$E2E_AS_USER" test -x "$1" || fail "the session's user may not run $1"
  cd "$E2E_WORKDIR" || fail "no work directory"
  "$E2E_AS_USER" env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=tty "$1" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null; [[ -z ${monitor:-} ]] || kill $monitor 2>/dev/null' EXIT
  within 10 sway_windows Ombrix >/dev/null || fail "the splash did not show"
  within 5 not sway_windows Ombrix >/dev/null || fail "the splash did not go"
  item=$(wait_sni_item $pid 5) || fail "the program has no item with the StatusNotifier watcher"
}

# The entries of the program's pop-up menu $1 as the pointer finds them:
# it is moved down the menu's middle, and wherever an entry lights up the
# band that changed is one entry. Prints "TOP BOTTOM" of each, relative to
# the menu, top to bottom. Nothing lights up over a separator or a margin.
menu_rows() {
  local menu=$1 mw mh mx my base=$E2E_WORKDIR/menu-base.png y top bottom
  read -r mw mh mx my <<<"$(geometry "$menu")"
  import -silent -window "$menu" "$base"
  y=2
  while ((y < mh - 1)); do
    pointer_to $((mx + mw / 2)) $((my + y))
    if read -r top bottom < <(within 1 lit_band "$menu" "$base" "$y"); then
      echo "$top $bottom"
      # Entries are as high as each other: the middle of the next one.
      y=$((bottom + 1 + (bottom - top + 1) / 2))
    else
      y=$((y + 2))
    fi
  done
}

# Succeeds when menu $1, compared with its picture in file $2, has one band
# lit across most of its width that holds row $3; prints "TOP BOTTOM".
lit_band() {
  local now=$E2E_WORKDIR/menu-now.png box bw bh bx by mw
  import -silent -window "$1" "$now" || return 1
  read -r mw _ <<<"$(geometry "$1")"
  box=$(changed_box "$2" "$now") || return 1
  read -r bw bh bx by <<<"$box"
  ((bw > mw / 2 && bh > 4 && by <= $3 && $3 < by + bh)) || return 1
  echo "$by $((by + bh - 1))"
}
