# Helpers for end-to-end scripts run by xsession.sh. Windows are found by
# their X class ("ombrix") and told apart by size; nothing here knows Qt.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Prints "W H X Y" of a window (X, Y relative to the root).
geometry() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF}
    END {print w, h, x, y}'
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# Viewable top-level windows of the program, one id per line.
program_windows() { xdotool search --onlyvisible --class ombrix 2>/dev/null; }

# Waits up to $2 seconds (default 5) for a viewable program window of size
# $1 ("493x360"); prints its id.
wait_window() {
  local size=$1 deadline=$((SECONDS + ${2:-5})) id
  while ((SECONDS <= deadline)); do
    for id in $(program_windows); do
      read -r w h _ <<<"$(geometry "$id")"
      [[ "${w}x${h}" == "$size" ]] && { echo "$id"; return 0; }
    done
    sleep 0.02
  done
  return 1
}

is_top_level() {
  local root parent
  root=$(xwininfo -root | awk '/Window id:/ {print $4; exit}')
  parent=$(xwininfo -id "$1" -tree 2>/dev/null | awk '/Parent window id:/ {print $4}')
  [[ -n $parent && $((parent)) == $((root)) ]]
}

# The program's icon window, embedded in the tray (its parent is not the
# root window) and viewable.
tray_icon() {
  local id
  for id in $(xdotool search --class ombrix 2>/dev/null); do
    if ! is_top_level "$id" && is_viewable "$id"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

wait_tray_icon() {
  local deadline=$((SECONDS + ${1:-5}))
  while ((SECONDS <= deadline)); do
    tray_icon && return 0
    sleep 0.02
  done
  return 1
}

# A viewable pop-up menu of the program: a top-level override-redirect
# window that is no tooltip or balloon (the embedded tray icon is
# override-redirect too, but the tray is its parent).
wait_menu() {
  local deadline=$((SECONDS + ${1:-5})) id
  while ((SECONDS <= deadline)); do
    for id in $(program_windows); do
      is_top_level "$id" || continue
      xwininfo -id "$id" | grep -q "Override Redirect State: yes" || continue
      xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && continue
      echo "$id"
      return 0
    done
    sleep 0.02
  done
  return 1
}

# Clicks inside window $1 at offset ($2, $3) with button $4.
click_in() {
  read -r _ _ x y <<<"$(geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click "$4"
}

# Millisecond clock.
now_ms() { date +%s%3N; }
