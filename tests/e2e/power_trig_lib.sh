# Helpers shared by the power and trigonometry end-to-end scripts, on top of
# lib.sh. Results are never read back as text: a region of a window is
# compared, as pixels, with the same region in another known state.

command -v import >/dev/null || {
  echo "import (ImageMagick) is not installed; skipping" >&2
  exit 77
}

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

# Chooses entry $1 (1 = the first) of the tray menu with the keyboard, so no
# entry height is assumed.
choose_entry() {
  local icon menu
  icon=$(wait_tray_icon 5) || fail "no tray icon"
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

# The program's viewable top-level windows titled $1 (the report is titled
# with the application's title; so is the tray icon, which is no top-level).
windows_titled() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id"
  done
}

# Replaces the text of the edit field at ($2, $3) of window $1 by typing $4.
retype() {
  click_in "$1" "$2" "$3" 1
  xdotool key ctrl+a
  xdotool type --delay 30 -- "$4"
}
