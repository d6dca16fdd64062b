# Helpers for end-to-end scripts run by xsession.sh. Windows are found by
# their X class ("ombrix") and told apart by size; nothing here knows Qt.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the command $2... every 20 ms until it succeeds, for up to $1
# seconds; prints what the run that succeeded printed.
within() {
  local deadline=$((SECONDS + $1)) out
  shift
  while ((SECONDS <= deadline)); do
    if out=$("$@"); then
      [[ -z $out ]] || echo "$out"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# Succeeds when the command $1... fails.
not() { ! "$@"; }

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

# A viewable program window of size $1 ("493x360"); prints its id.
window_of_size() {
  local id w h
  for id in $(program_windows); do
    read -r w h _ <<<"$(geometry "$id")"
    [[ "${w}x${h}" == "$1" ]] && { echo "$id"; return 0; }
  done
  return 1
}

# Waits up to $2 seconds (default 10) for a viewable program window of size
# $1; prints its id.
wait_window() { within "${2:-10}" window_of_size "$1"; }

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

wait_tray_icon() { within "${1:-10}" tray_icon; }

# Pop-ups (menus, tooltips, the tray balloon) bypass the window manager.
is_override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q "Override Redirect State: yes"; }

# A viewable pop-up menu of the program: a top-level override-redirect
# window that is no tooltip or balloon (the embedded tray icon is
# override-redirect too, but the tray is its parent).
program_menu() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" || continue
    is_override_redirect "$id" || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && continue
    echo "$id"
    return 0
  done
  return 1
}

# Waits up to $1 seconds (default 10) for the program's pop-up menu; prints
# its id.
wait_menu() { within "${1:-10}" program_menu; }

# Clicks inside window $1 at offset ($2, $3) with button $4.
click_in() {
  read -r _ _ x y <<<"$(geometry "$1")"
  xdotool mousemove $((x + $2)) $((y + $3)) click "$4"
}

# Millisecond clock.
now_ms() { date +%s%3N; }

# Succeeds when the program (pid) waits for events with nothing left to do:
# its main thread sleeps in three looks 20 ms apart. Input that xdotool or
# xtestkeys has sent is in the program's connection by the time they exit,
# so once the program is idle it has handled that input, and whatever it
# was to change has changed (or never will).
program_idle() {
  local stat
  for _ in 1 2 3; do
    stat=$(<"/proc/$pid/task/$pid/stat") || return 1
    stat=${stat##*) }
    [[ ${stat%% *} == S ]] || return 1
    sleep 0.02
  done
}

# Waits until the program has handled all input sent so far (program_idle);
# a check that something did not happen comes after this.
settle() { within 10 program_idle || fail "the program is still busy after 10 s"; }

# Results are never read back as text: a region of a window is compared, as
# pixels (ImageMagick's import), with the same region in a known state.

# Starts the program ($1) and waits until the splash is gone and the icon is
# in the tray; sets pid. The program is killed when the script ends.
start_program() {
  start_past_splash "$1"
  wait_tray_icon >/dev/null || fail "no tray icon"
}

# Starts the program ($1) and waits until the splash is gone, whatever the
# tray; sets pid and splash (the hidden splash window, which keeps its
# properties). The program is killed when the script ends.
start_past_splash() {
  cd "$E2E_WORKDIR" || fail "no work directory"
  "$1" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  splash=$(wait_window 493x360 20) || fail "the splash window did not map"
  within 10 not is_viewable "$splash" || fail "the splash did not hide"
}

# Waits up to 10 s for the program to end after its exit entry; sets code to
# its exit code (143 when it was still running and had to be killed).
wait_exit() {
  (sleep 10 && kill $pid) >/dev/null 2>&1 &
  local watchdog=$!
  wait $pid
  code=$?
  kill $watchdog 2>/dev/null
  trap - EXIT
}

# The error report on screen: a dialog titled with the application title;
# prints its id. (The untitled splash and pop-ups carry that title too.)
report_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Ombrix$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && { echo "$id"; return 0; }
  done
  return 1
}
report_shown() { report_window >/dev/null; }
report_gone() { ! report_shown; }

# The program's balloon window, drawn by the program where no notification
# service shows balloons: a pop-up titled with the balloon's title, mapped
# or not (it stays where it was when its time is up); prints its id.
balloon_window() {
  local id
  for id in $(xdotool search --class ombrix 2>/dev/null); do
    is_top_level "$id" && is_override_redirect "$id" || continue
    [[ $(x_titles "$id" | head -n1) == "Інформація" ]] && { echo "$id"; return 0; }
  done
  return 1
}

balloon_shown() {
  local id
  id=$(balloon_window) && is_viewable "$id"
}

# Waits up to 10 s for the last balloon to go, as a user would before
# reaching for the icon again.
wait_no_balloon() { within 10 not balloon_shown || fail "the balloon stays up"; }

# Chooses entry $1 (1 = the first) of the tray menu with the keyboard, so no
# entry height is assumed.
choose_entry() {
  local icon menu
  icon=$(wait_tray_icon) || fail "no tray icon"
  wait_no_balloon
  click_in "$icon" 10 10 3
  menu=$(wait_menu) || fail "no tray menu"
  choose_in_menu "$menu" "$1"
}

# Chooses entry $2 (1 = the first) of the open pop-up menu $1 with the
# keyboard. A menu takes the keyboard only once it is up: Down is pressed
# until the first entry is highlighted, then the others follow.
choose_in_menu() {
  local menu=$1 w h plain
  read -r w h _ <<<"$(geometry "$menu")"
  plain=$(digest "$menu" "$w" "$h" 0 0)
  for _ in 1 2 3; do
    xdotool key Down
    within 3 differs "$plain" "$menu" "$w" "$h" 0 0 && break
  done
  xdotool key --delay 30 $(for ((i = 1; i < $2; i++)); do echo Down; done) Return
}

# A digest of the pixels of window $1 in the rectangle W H X Y ($2 to $5).
digest() {
  import -silent -window "$1" -crop "$2x$3+$4+$5" +repage rgb:- | sha1sum | cut -d' ' -f1
}

# Waits up to 10 s for the region (arguments as for digest) to hold still
# for a few frames with a digest other than $1; prints it. The region must
# hold no text cursor, whose blinking never holds still.
settled_other_than() {
  local old=$1 previous= current same=0 deadline=$((SECONDS + 10))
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

# Succeeds when the region (arguments as for digest) shows other than $1.
differs() {
  local old=$1
  shift
  [[ $(digest "$@") != "$old" ]]
}

# Succeeds when the region shows digest $1 within 10 s.
shows() {
  local want=$1 deadline=$((SECONDS + 10))
  shift
  until [[ $(digest "$@") == "$want" ]]; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.1
  done
}

# Replaces the text of the edit field at ($2, $3) of window $1 by typing $4.
# The text is selected with End and Shift+Home, keys of every layout:
# xdotool would type Ctrl+A under a layout without the letter A by mapping
# it onto a spare key for a moment, which the program may read after the
# mapping is gone.
retype() {
  click_in "$1" "$2" "$3" 1
  xdotool key End shift+Home
  xdotool type --delay 30 -- "$4"
}

# Little-endian binary integers for hand-made files: le N BYTES.
le() {
  local i
  for ((i = 0; i < $2; i++)); do printf "\\x$(printf %02x $((($1 >> (8 * i)) & 255)))"; done
}

# Writes $1: a tenth of a second of silence, 8 kHz 16-bit mono PCM WAV.
write_silent_wav() {
  {
    printf RIFF; le $((36 + 1600)) 4; printf 'WAVEfmt '; le 16 4
    le 1 2; le 1 2; le 8000 4; le 16000 4; le 2 2; le 16 2
    printf data; le 1600 4; head -c 1600 /dev/zero
  } >"$1"
}

# The files process $1 has mapped, one path per line.
mapped_files() { awk 'NF >= 6 {print $6}' "/proc/$1/maps" | sort -u; }

# Ends the program (pid, from start_program) through the tray menu's exit
# entry, the last of seven; sets code as wait_exit does.
quit_program() {
  choose_entry 7
  wait_exit
}

# The program's viewable top-level windows (its tools, About windows,
# reports), pop-ups left out; one id per line.
shown_windows() {
  local id
  for id in $(program_windows); do
    is_top_level "$id" && ! is_override_redirect "$id" && echo "$id"
  done
}

# Succeeds when the rectangles $1 and $2 ("W H X Y" each, as geometry
# prints them) share a pixel.
overlap() {
  local w1 h1 x1 y1 w2 h2 x2 y2
  read -r w1 h1 x1 y1 <<<"$1"
  read -r w2 h2 x2 y2 <<<"$2"
  ((x1 < x2 + w2 && x2 < x1 + w1 && y1 < y2 + h2 && y2 < y1 + h1))
}

# StatusNotifier trays (xsession.sh with E2E_TRAY=xfce4-panel): the host
# draws the icon and the menu, and the program is reached over D-Bus.

# The StatusNotifier item of process $1 as the watcher lists it
# ("SERVICE/PATH").
sni_item_of() {
  local item service
  for item in $(sni_items); do
    service=${item%%/*}
    [[ $(dbus_call org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID       "string:$service" | awk '/uint32/ {print $2}') == "$1" ]] && { echo "$item"; return 0; }
  done
  return 1
}

# Waits up to $2 seconds (default 10) for the item of process $1; prints it.
wait_sni_item() { within "${2:-10}" sni_item_of "$1"; }

# The items registered with the watcher, one per line.
sni_items() {
  dbus_call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems |
    sed -n 's/^ *string "\(.*\)"$/\1/p'
}

# Calls method $3 of object $2 at $1 on the session bus with the arguments
# that follow (dbus-send's TYPE:VALUE) and prints the reply.
dbus_call() {
  local dest=$1 path=$2 method=$3
  shift 3
  dbus-send --session --print-reply --dest="$dest" "$path" "$method" "$@"
}

# Records into file $1 the calls that tray hosts make on StatusNotifier
# items and their menus; returns once the recording runs. Sets monitor.
watch_item_calls() {
  local log=$1
  dbus-monitor "type=method_call,interface=org.kde.StatusNotifierItem" \
    "type=method_call,interface=com.canonical.dbusmenu" "type=signal,interface=e2e.Mark" >"$log" 2>&1 &
  monitor=$!
  # A signal of this script's own, sent until the monitor shows it.
  marked() {
    dbus-send --session --type=signal /e2e e2e.Mark.Here
    grep -q 'member=Here' "$log"
  }
  within 10 marked || fail "dbus-monitor did not start"
}

# The method calls recorded in file $1, one per line: the method, then its
# arguments.
item_calls() {
  awk '/^[^ ]/ {if (call) print call; call = ""}
       /^method call / {match($0, /member=[^ ;]*/); call = substr($0, RSTART + 7, RLENGTH - 7)}
       /^ / && call {call = call " " $2}
       END {if (call) print call}' "$1"
}

# Succeeds once file $1 has recorded $2 calls.
calls_recorded() { (($(item_calls "$1" | wc -l) >= $2)); }

# A viewable pop-up menu of another client than the program (the tray
# host's); prints its id.
host_menu() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    is_viewable "$id" && is_override_redirect "$id" || continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q POPUP_MENU || continue
    xprop -id "$id" WM_CLASS | grep -qi '"ombrix"' && continue
    echo "$id"
    return 0
  done
  return 1
}

# Waits up to $1 seconds (default 10) for the tray host's menu; prints its id.
wait_host_menu() { within "${1:-10}" host_menu; }

# The top-level entries of the menu at object $2 of $1, exported as a
# dbusmenu, as the host reads them: one line each, "-" for a separator,
# otherwise "icon LABEL" or "no-icon LABEL".
dbusmenu_entries() {
  dbus_call "$1" "$2" com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string: | awk '
    function flush() {
      if (!entry) return
      if (separator) print "-"; else print (icon ? "icon " : "no-icon ") label
    }
    /^ *variant +struct \{$/ { flush(); entry = 1; icon = 0; separator = 0; label = "" }
    /string "icon-data"/ { icon = 1 }
    /string "type"$/ { getline; separator = /"separator"/ }
    /string "label"$/ { getline; sub(/^[^"]*"/, ""); sub(/"$/, ""); label = $0 }
    END { flush() }'
}

# Waits up to 10 s for the region W H X Y ($2 to $5) of window $1 to differ
# from the picture in file $6 and hold still; prints the box of what changed
# ("W H X Y", relative to the region).
wait_changed_box() {
  local win=$1 w=$2 h=$3 x=$4 y=$5 before=$6 now=$E2E_WORKDIR/changed.png previous= box bw bh same=0
  local deadline=$((SECONDS + 10))
  while ((same < 3)); do
    ((SECONDS <= deadline)) || return 1
    sleep 0.1
    import -silent -window "$win" -crop "${w}x${h}+${x}+${y}" +repage "$now"
    box=$(convert "$before" "$now" -compose difference -composite -threshold 0 \
      -format '%@' info: | sed 's/[x+]/ /g')
    # An unchanged picture trims to nothing (a 0x0 or 1x1 box).
    read -r bw bh _ <<<"$box"
    if ((bw > 1 && bh > 1)) && [[ $box == "$previous" ]]; then same=$((same + 1)); else same=0; fi
    previous=$box
  done
  echo "$box"
}

# The titles that X holds for window $1, one line each: _NET_WM_NAME, which
# task bars and window lists show, then WM_NAME.
x_titles() {
  # An empty title comes without quotes; a missing one gives no line.
  LC_ALL=C.UTF-8 xprop -id "$1" -notype _NET_WM_NAME WM_NAME |
    sed -e '/^[A-Z_]* = /!d' -e 's/^[A-Z_]* = //' -e 's/^"\(.*\)"$/\1/'
}

# Fails unless window $1 holds exactly $2 as _NET_WM_NAME and $3 (by
# default $2 as well) as WM_NAME.
expect_title() {
  local -a titles
  mapfile -t titles < <(x_titles "$1")
  ((${#titles[@]} == 2)) && [[ ${titles[0]} == "$2" && ${titles[1]} == "${3-$2}" ]] ||
    fail "window $1 titled [${titles[0]-}] [${titles[1]-}], expected [$2] [${3-$2}]"
}

# The text of the edit field at ($2, $3) of window $1, which must not be
# empty, read as a user's selection: a click, End, Shift+Home, then the X
# primary selection, which the field takes over from a marker put there
# first. Needs xclip.
field_text() {
  local marker="(nothing selected yet)"
  printf %s "$marker" | xclip -selection primary -i
  click_in "$1" "$2" "$3" 1
  xdotool key End shift+Home
  within 10 primary_other_than "$marker" || fail "the field at $2,$3 selected nothing"
}

# Prints the X primary selection when it holds other than $1.
primary_other_than() {
  local text
  text=$(xclip -o -selection primary 2>/dev/null) && [[ $text != "$1" ]] && printf '%s\n' "$text"
}

# Shows the triangle window from the tray menu (entry 2) and sets win to it,
# and the offsets in it, the 20-pixel menu bar included, of the fields of
# the sides a, b and c (A, B, C) and of the row of the perimeter and area
# results (RESULTS).
open_triangle() {
  choose_entry 2
  win=$(wait_window 536x373) || fail "no 536x373 window after the triangle entry"
  A=(130 219)
  B=(350 216)
  C=(237 332)
  RESULTS=(536 20 0 66)
}
