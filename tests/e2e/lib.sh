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

# Pop-ups (menus, tooltips, the tray balloon) bypass the window manager.
is_override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q "Override Redirect State: yes"; }

# A viewable pop-up menu of the program: a top-level override-redirect
# window that is no tooltip or balloon (the embedded tray icon is
# override-redirect too, but the tray is its parent).
wait_menu() {
  local deadline=$((SECONDS + ${1:-5})) id
  while ((SECONDS <= deadline)); do
    for id in $(program_windows); do
      is_top_level "$id" || continue
      is_override_redirect "$id" || continue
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

# Results are never read back as text: a region of a window is compared, as
# pixels (ImageMagick's import), with the same region in a known state.

# Starts the program ($1) and waits until the splash is gone and the icon is
# in the tray; sets pid. The program is killed when the script ends.
start_program() {
  local splash deadline
  cd "$E2E_WORKDIR" || fail "no work directory"
  "$1" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  splash=$(wait_window 493x360 10) || fail "the splash window did not map"
  deadline=$((SECONDS + 5))
  while is_viewable "$splash"; do
    ((SECONDS <= deadline)) || fail "the splash did not hide"
    sleep 0.02
  done
  wait_tray_icon 5 >/dev/null || fail "no tray icon"
}

# A viewable tooltip or balloon of the program. Without a notification
# service Qt draws the balloon itself, beside the icon, for its 300 ms.
balloon_shown() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && is_override_redirect "$id" &&
      xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && return 0
  done
  return 1
}

# Waits up to 5 s for the last balloon to go, as a user would before
# reaching for the icon again: a click meant for the icon must not land on it.
wait_no_balloon() {
  local deadline=$((SECONDS + 5))
  while balloon_shown; do
    ((SECONDS <= deadline)) || fail "the balloon stays up"
    sleep 0.05
  done
}

# Chooses entry $1 (1 = the first) of the tray menu with the keyboard, so no
# entry height is assumed.
choose_entry() {
  local icon menu
  icon=$(wait_tray_icon 5) || fail "no tray icon"
  wait_no_balloon
  click_in "$icon" 10 10 3
  menu=$(wait_menu) || fail "no tray menu"
  xdotool key --delay 30 $(for ((i = 0; i < $1; i++)); do echo Down; done) Return
}

# A digest of the pixels of window $1 in the rectangle W H X Y ($2 to $5).
digest() {
  import -silent -window "$1" -crop "$2x$3+$4+$5" +repage rgb:- | sha1sum | cut -d' ' -f1
}

# Waits up to 5 s for the region (arguments as for digest) to hold still for
# a few frames with a digest other than $1; prints it.
settled_other_than() {
  local old=$1 previous= current same=0 deadline=$((SECONDS + 5))
  shift
  while ((same < 3)); do
    ((SECONDS <= deadline)) || fail "the window did not settle on a new picture"
    sleep 0.1
    current=$(digest "$@")
    if [[ $current == "$previous" && $current != "$old" ]]; then
      same=$((same + 1))
    else
      same=0
    fi
    previous=$current
  done
  echo "$current"
}

# Succeeds when the region shows digest $1 within 5 s.
shows() {
  local want=$1 deadline=$((SECONDS + 5))
  shift
  until [[ $(digest "$@") == "$want" ]]; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.1
  done
}

# The program's viewable top-level windows titled $1, pop-ups left out. The
# report is titled with the application's title; so is the tray icon, which
# is no top-level, and so is every untitled pop-up, which X names after the
# application: the tray balloon of a tool entry stays up for 300 ms and must
# not pass for a report.
windows_titled() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && ! is_override_redirect "$id" &&
      [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
  done
}

# Replaces the text of the edit field at ($2, $3) of window $1 by typing $4.
retype() {
  click_in "$1" "$2" "$3" 1
  xdotool key ctrl+a
  xdotool type --delay 30 -- "$4"
}

# Shows the triangle window from the tray menu (entry 2) and sets win to it,
# and the offsets in it, the 20-pixel menu bar included, of the fields of
# the sides a, b and c (A, B, C) and of the row of the perimeter and area
# results (RESULTS).
open_triangle() {
  choose_entry 2
  win=$(wait_window 536x373 5) || fail "no 536x373 window after the triangle entry"
  A=(130 219)
  B=(350 216)
  C=(237 332)
  RESULTS=(536 20 0 66)
}
