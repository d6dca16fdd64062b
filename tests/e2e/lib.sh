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
  # The watchdog is forked with its output already gone: when the program
  # ended first it is killed at once, and a subshell killed before it set
  # up its own redirections would complain on the test's standard error.
  { (sleep 10 && kill $pid) & } >/dev/null 2>&1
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
    string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null |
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

# Waits up to 10 s for the StatusNotifier host's panel, a viewable dock
# window of X class $1; prints its id.
panel_window() { within 10 docked_window "$1"; }

# A viewable dock window of X class $1 now; prints its id. A panel may
# register as the tray's host before it maps its window.
docked_window() {
  local id
  for id in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q DOCK && { echo "$id"; return 0; }
  done
  return 1
}

# Starts the program ($1) past its splash beside the StatusNotifier panel
# $2 and finds its item and its icon; sets pid, item ("SERVICE/PATH"),
# service, itempath, and cx, cy: the centre of the icon on the screen.
start_on_panel() {
  local panel=$2 pw ph px py iw ih ix iy
  read -r pw ph _ <<<"$(geometry "$panel")"
  import -silent -window "$panel" "$E2E_WORKDIR/panel.png"
  start_past_splash "$1"
  item=$(wait_sni_item $pid) || fail "the program has no item with the StatusNotifier watcher"
  service=${item%%/*}
  itempath=/${item#*/}
  # The icon: where the panel's picture changed. Items are laid out in the
  # order they came, so the program's is the first there: a notification
  # service may add its own after it, once it keeps a notification.
  read -r iw ih ix iy <<<"$(wait_changed_box "$panel" "$pw" "$ph" 0 0 "$E2E_WORKDIR/panel.png")" ||
    fail "no icon showed in the panel"
  read -r _ _ px py <<<"$(geometry "$panel")"
  cx=$((px + ix + (iw < ih ? iw : ih) / 2))
  cy=$((py + iy + ih / 2))
}

# Fails unless the item exports the launcher's menu: its entries, captions,
# icons and order.
expect_exported_launcher_menu() {
  local menupath entries expected
  menupath=$(dbus_call "$service" "$itempath" org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)"$/\1/p')
  [[ -n $menupath && $menupath != /NO_DBUSMENU ]] || fail "the item exports no menu ($menupath)"
  entries=$(dbusmenu_entries "$service" "$menupath")
  expected="icon Quillo Calculator
icon Bexolan
icon Квадратне Рівняння
icon Степінь
icon Тригонометричні рівняння
icon Про Ombrix
-
icon Вихід"
  [[ $entries == "$expected" ]] || fail "the exported menu holds:
$entries"
}

# Fails when a left, middle or double click on the icon shows a window or
# opens a menu, the program's or the host's. The checks come once the host
# has passed the clicks on (Activate, SecondaryActivate) and the program
# has handled them.
expect_plain_clicks_do_nothing() {
  local calls=$E2E_WORKDIR/plain-clicks.log
  watch_item_calls "$calls"
  xdotool mousemove $cx $cy click 1 sleep 0.3 click 2 sleep 0.3 click --repeat 2 --delay 80 1
  within 10 calls_recorded "$calls" 2 || fail "the panel passed on no left or middle click"
  kill $monitor
  settle
  [[ -z $(shown_windows) ]] || fail "a left, middle or double click showed a window"
  program_menu >/dev/null && fail "a left, middle or double click opened the program's menu"
  host_menu >/dev/null && fail "a left, middle or double click opened a menu"
  return 0
}

# Right-clicks the icon and waits for the host's rendering of the exported
# menu, a pop-up of X class $1 (the host's); sets menu. Fails when the
# program opens a menu of its own as well.
open_host_menu() {
  xdotool mousemove $cx $cy click 3
  menu=$(wait_host_menu) || fail "no menu after a right click on the icon"
  xprop -id "$menu" WM_CLASS | grep -q "\"$1\"" || fail "the menu is not the host's: $(xprop -id "$menu" WM_CLASS)"
  settle
  program_menu >/dev/null && fail "the program opened a menu of its own as well"
  return 0
}

# Clicks the first ("first") or the last ("last") entry of the host's menu.
click_host_entry() {
  local mw mh
  read -r mw mh _ <<<"$(geometry "$menu")"
  case $1 in
    first) click_in "$menu" $((mw / 2)) 16 1 ;;
    last) click_in "$menu" $((mw / 2)) $((mh - 16)) 1 ;;
  esac
}

# The launcher's round trip on a StatusNotifier panel of X class $2 whose
# menus are of X class $3: the program ($1) exports its menu, plain clicks
# do nothing, a right click shows the host's menu and no second one,
# "Quillo Calculator" opens the calculator in the bottom-right corner of the
# 1024 x 768 screen, and
# "Вихід" ends the program with 0 and takes its item off the watcher.
check_statusnotifier_launcher() {
  local panel calc x y
  panel=$(panel_window "$2") || fail "no $2 on screen"
  start_on_panel "$1" "$panel"
  expect_exported_launcher_menu
  expect_plain_clicks_do_nothing
  open_host_menu "$3"
  click_host_entry first
  calc=$(wait_window 189x387) || fail "no 189x387 window after Quillo Calculator"
  read -r _ _ x y <<<"$(geometry "$calc")"
  [[ "$x,$y" == "835,381" ]] || fail "calculator at $x,$y, expected 835,381"
  open_host_menu "$3"
  click_host_entry last
  wait_exit
  ((code == 0)) || fail "exit code $code after Вихід (143: still running after 10 s)"
  within 10 not sni_registered "$item" || fail "the item stays with the watcher"
}

# Succeeds while the watcher lists item $1.
sni_registered() { sni_items | grep -qxF "$1"; }

# Sends the dbusmenu Event "clicked" for the top-level entry labelled $3 of
# the menu that item $2 of $1 exports, as a StatusNotifier host does when
# that entry is chosen.
click_exported_entry() {
  local menupath id
  menupath=$(dbus_call "$1" "$2" org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)"$/\1/p')
  id=$(dbus_call "$1" "$menupath" com.canonical.dbusmenu.GetLayout int32:0 int32:1 array:string:label |
    awk -v want="$3" '
      /^ *variant +struct \{$/ { getline; id = $2 }
      /string "label"$/ { getline; sub(/^[^"]*"/, ""); sub(/"$/, ""); if ($0 == want) { print id; exit } }')
  [[ -n $id ]] || return 1
  dbus_call "$1" "$menupath" com.canonical.dbusmenu.Event int32:"$id" string:clicked variant:int32:0 uint32:0 >/dev/null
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

# Notifications and StatusNotifier registrations, seen from outside the
# program: dbus-monitor on the session bus records every Notify and
# CloseNotification call, the service's answers, its NotificationClosed
# signals, every RegisterStatusNotifierItem call and every request for a
# menu's layout (GetLayout, which a StatusNotifier host sends as it takes an
# item). Each caller's process
# is looked up while it is still connected, so calls can be told apart by
# process even when one process uses several connections.

# Starts recording into $E2E_WORKDIR/bus.txt and waits until the monitor
# is in place. Recording ends with the bus.
record_bus() {
  local raw=$E2E_WORKDIR/bus.txt
  : >"$raw"
  : >"$E2E_WORKDIR/bus-callers"
  (
    dbus-monitor --session \
      "type='method_call',interface='org.freedesktop.Notifications'" \
      "type='method_return',sender='org.freedesktop.Notifications'" \
      "type='error',sender='org.freedesktop.Notifications'" \
      "type='signal',interface='org.freedesktop.Notifications'" \
      "type='method_call',interface='org.kde.StatusNotifierWatcher',member='RegisterStatusNotifierItem'" \
      "type='method_call',interface='com.canonical.dbusmenu',member='GetLayout'" |
      note_callers
  ) >"$raw" 2>"$E2E_WORKDIR/bus-monitor.log" &
  # The monitor loses its own name on the bus once it has become one.
  within 10 grep -q 'member=NameLost' "$raw" || fail "dbus-monitor did not start: $(cat "$E2E_WORKDIR/bus-monitor.log")"
}

# Copies dbus-monitor's output from standard input to standard output and,
# for each new caller of a method, writes "SENDER PID" (PID "gone" when it
# has already left the bus) to $E2E_WORKDIR/bus-callers.
note_callers() {
  local line sender pid
  local -A known=()
  while IFS= read -r line; do
    # The caller first, so that no reader ever sees a call without it.
    if [[ $line =~ ^method\ call\ .*\ sender=([^ ]+)\ -\> ]] && [[ -z ${known[${BASH_REMATCH[1]}]-} ]]; then
      sender=${BASH_REMATCH[1]}
      pid=$(dbus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
        "string:$sender" 2>/dev/null | awk '/uint32/ {print $2}')
      known[$sender]=${pid:-gone}
      echo "$sender ${pid:-gone}" >>"$E2E_WORKDIR/bus-callers"
    fi
    printf '%s\n' "$line"
  done
}

# The recorded events, one line each, fields separated by tabs:
#   notify  TIME PID SENDER ID app_name=TYPE:VALUE replaces_id=... app_icon=...
#           summary=... body=... actions=N expire_timeout=... then each hint
#           as hint:KEY=TYPE:VALUE (image-data as struct:WxH)
#   close   TIME PID SENDER ID            (CloseNotification)
#   closed  TIME - - ID reason=N          (NotificationClosed)
#   register TIME PID SENDER - arg=TYPE:VALUE  (RegisterStatusNotifierItem)
#   layout  TIME PID SENDER - destination=NAME  (GetLayout)
# TIME is the bus's, in seconds; ID of a notify is what the service
# answered ("error" for an error, "?" while unanswered). Newlines inside
# strings show as \n.
bus_events() {
  awk -v OFS='\t' '
    FNR == NR { pid[$1] = $2; next }
    function flush(   i, line) {
      if (kind == "") return
      if (kind == "notify") {
        line = "notify\t" time "\t" who() "\t?"
        line = line "\tapp_name=" arg[1] "\treplaces_id=" arg[2] "\tapp_icon=" arg[3]
        line = line "\tsummary=" arg[4] "\tbody=" arg[5] "\tactions=" nactions "\texpire_timeout=" arg[8]
        for (i = 1; i <= nhints; i++) line = line "\thint:" hint[i]
        event[++n] = line
        call[sender "/" serial] = n
      } else if (kind == "close") {
        event[++n] = "close\t" time "\t" who() "\t" value(arg[1])
      } else if (kind == "register") {
        event[++n] = "register\t" time "\t" who() "\t-\targ=" arg[1]
      } else if (kind == "layout") {
        event[++n] = "layout\t" time "\t" who() "\t-\tdestination=" destination
      } else if (kind == "closed") {
        event[++n] = "closed\t" time "\t-\t-\t" value(arg[1]) "\treason=" value(arg[2])
      } else if (kind == "return" || kind == "error") {
        if ((destination "/" replyserial) in call) {
          i = call[destination "/" replyserial]
          sub(/\t\?\t/, "\t" (kind == "error" ? "error" : value(arg[1])) "\t", event[i])
        }
      }
      kind = ""
    }
    function who() { return ((sender in pid) ? pid[sender] : "unknown") "\t" sender }
    function value(typed) { sub(/^[^:]*:/, "", typed); return typed }
    function field(name,   m) {
      if (match($0, " " name "=[^ ;]*")) { m = substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 2); return m }
      return ""
    }
    # A typed scalar "TYPE VALUE" as TYPE:VALUE, quotes dropped from strings.
    function typed(text,   t) {
      t = text; sub(/ .*/, "", t)
      sub(/^[^ ]+ +/, "", text)
      if (t == "string" || t == "object") { sub(/^(path )?"/, "", text); sub(/"$/, "", text) }
      return t ":" text
    }
    /^(method call|method return|signal|error) / {
      flush()
      time = field("time"); sender = field("sender"); serial = field("serial")
      destination = field("destination"); replyserial = field("reply_serial")
      member = field("member")
      if (/^method call/ && member == "Notify") kind = "notify"
      else if (/^method call/ && member == "CloseNotification") kind = "close"
      else if (/^method call/ && member == "RegisterStatusNotifierItem") kind = "register"
      else if (/^method call/ && member == "GetLayout") kind = "layout"
      else if (/^signal/ && member == "NotificationClosed") kind = "closed"
      else if (/^method return/) kind = "return"
      else if (/^error/) kind = "error"
      else kind = "other"
      nargs = 0; nactions = 0; nhints = 0; key = ""; structkey = 0; split("", arg); split("", hint); pending = ""
      next
    }
    kind == "" || kind == "other" { next }
    {
      line = $0
      # A string that goes on over several lines.
      if (pending != "") {
        pending = pending "\\n" line
        if (line !~ /"$/) next
        line = pending; pending = ""
      } else if (line ~ /^ *(variant +)?string "/ && line !~ /"$/) { pending = line; next }
      match(line, /^ */); depth = RLENGTH
      text = substr(line, depth + 1)
      if (text ~ /^[\])}]$/) next
      if (depth == 3) { nargs++; arg[nargs] = (text ~ /^(array|struct|dict)/) ? text : typed(text); next }
      if (kind == "notify" && nargs == 6 && depth == 6) { nactions++; next }
      if (kind == "notify" && nargs == 7) {
        if (depth == 9 && key == "" && text ~ /^string "/) { key = value(typed(text)); next }
        if (depth == 9 && text ~ /^variant /) {
          sub(/^variant +/, "", text)
          if (text ~ /^struct/) { hint[++nhints] = key "=struct:"; w = ""; structkey = nhints }
          else if (text ~ /^array/) hint[++nhints] = key "=array"
          else hint[++nhints] = key "=" typed(text)
          if (text !~ /^struct/) structkey = 0
          key = ""
          next
        }
        if (depth > 9 && structkey && text ~ /^int32 /) {
          if (w == "") { w = value(typed(text)) }
          else if (hint[structkey] ~ /:$/) hint[structkey] = hint[structkey] w "x" value(typed(text))
        }
      }
    }
    END { flush(); for (i = 1; i <= n; i++) print event[i] }
  ' "$E2E_WORKDIR/bus-callers" "$E2E_WORKDIR/bus.txt"
}

# The recorded events (bus_events) of process $1, with the service's
# NotificationClosed signals and the hosts' GetLayout calls.
events_of() { bus_events | awk -F'\t' -v pid="$1" '$3 == pid || $1 == "closed" || $1 == "layout"'; }

# Prints the recorded events for a person to read: each Notify call one
# field a line, the others as bus_events has them.
show_notifications() {
  bus_events | awk -F'\t' '$1 == "notify" {
    print "Notify at " $2 " from process " $3 " (" $4 "), answered id " $5
    for (i = 6; i <= NF; i++) { f = $i; sub(/=/, "  ", f); print "  " f }
  }
  $1 != "notify" { print }'
}

# The name the notification service on the session bus gives itself
# ("lxqt-notificationd", "Xfce Notify Daemon").
notification_service() {
  dbus_call org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.GetServerInformation | sed -n '2s/^ *string "\(.*\)"$/\1/p'
}

# What the notification service of this run keeps for the user to read
# later, one "SUMMARY | BODY" line per notification:
#   lxqt-notificationd keeps the notifications that expired unread (not
#     those closed by their sender, and "transient" makes no difference in
#     1.2) in its unattended list, a QSettings file in XDG_CACHE_HOME, one
#     group per notification; it shows its own tray icon while the list is
#     not empty.
#   xfce4-notifyd writes each notification that is not "transient" to its
#     log (a key file in XDG_CACHE_HOME, one group each) when it shows it;
#     closing it later leaves the entry.
kept_notifications() {
  local service
  service=$(notification_service)
  case $service in
    lxqt-notificationd) kept_entries Summary Body "$E2E_WORKDIR/cache/lxqt-notificationd/unattended.list" ;;
    "Xfce Notify Daemon") kept_entries summary body "$E2E_WORKDIR/cache/xfce4/notifyd/log" ;;
    *) fail "no way known to read what $service keeps" ;;
  esac
}

# The entries of INI-like file $3, one line each: the values of keys $1
# and $2 of every group, QSettings' \xNNNN escapes decoded.
kept_entries() {
  [[ -f $3 ]] || return 0
  perl -CSD -ne '
    BEGIN { ($s, $b) = splice(@ARGV, 0, 2) }
    sub flush {
      if ($in) {
        s/\\x([0-9a-fA-F]{1,4})/chr(hex($1))/ge for $sum, $body;
        print "$sum | $body\n";
      }
      $sum = $body = "";
    }
    if (/^\[/) { flush(); $in = 1; next }
    if (/^\Q$s\E=(.*)$/) { $sum = $1 } elsif (/^\Q$b\E=(.*)$/) { $body = $1 }
    END { flush() }
  ' "$1" "$2" "$3"
}

# Chooses entry $1 (1 = the first, separators not counted: "Вихід" is 7)
# of the host's menu of the program's icon (start_on_panel) with the
# keyboard, so no entry height is assumed.
choose_host_entry() {
  xdotool mousemove $cx $cy click 3
  menu=$(wait_host_menu) || fail "no menu after a right click on the icon (to choose entry $1)"
  xdotool key --delay 30 $(for ((i = 0; i < $1; i++)); do echo Down; done) Return
}

# Reads recorded events (bus_events) of one program and prints, one line
# each, what is wrong with its balloons: a Notify call without the hints
# "transient" (boolean true), "urgency" (byte 1, normal) and
# "desktop-entry" (string org.example.Ombrix), or without an icon (a name or
# image data); one the service gave no id; one that came while an earlier
# balloon was still up and did not replace it; one not closed (by the
# program or by the service) within $1 seconds of its Notify call, or
# never. With $2 "close-first", also one the program closes less than half
# a second before the service's own timeout for it would run out, or
# after: a race that the service may win, and a service that keeps what
# expires unread (lxqt-notificationd) then keeps it. Prints nothing when
# all is well.
notification_problems() {
  awk -F'\t' -v limit="$1" -v closefirst="${2-}" '
    function problem(text) { printf "Notify %d (%s): %s\n", n, what, text }
    function plain(typed) { sub(/^[^:]*:/, "", typed); return typed }
    $1 == "notify" {
      n++
      split("", f)
      for (i = 6; i <= NF; i++) { k = $i; sub(/=.*/, "", k); v = $i; sub(/^[^=]*=/, "", v); f[k] = v }
      what = plain(f["summary"]) " / " plain(f["body"])
      if ($5 == "error" || $5 == "?") problem("the service answered no id (" $5 ")")
      if (f["hint:transient"] != "boolean:true") problem("hint transient is [" f["hint:transient"] "], not boolean true")
      if (f["hint:urgency"] != "byte:1") problem("hint urgency is [" f["hint:urgency"] "], not byte 1")
      if (f["hint:desktop-entry"] != "string:org.example.Ombrix")
        problem("hint desktop-entry is [" f["hint:desktop-entry"] "], not string org.example.Ombrix")
      if (f["app_icon"] == "string:" && f["hint:image-data"] !~ /^struct:[1-9]/) problem("no icon: app_icon empty, no image-data")
      replaces = plain(f["replaces_id"])
      for (id in open) if (id != replaces) problem("came while balloon " id " (" about[id] ") was still up and did not replace it")
      open[$5] = $2; sent[$5] = $2; expire[$5] = plain(f["expire_timeout"]) + 0
      about[$5] = what; number[$5] = n
    }
    $1 == "close" && closefirst == "close-first" && ($5 in sent) && expire[$5] > 0 &&
        ($2 - sent[$5]) * 1000 > expire[$5] - 500 {
      printf "Notify %d (%s): closed by the program %d ms after it was sent, with expire_timeout %d ms: the service may expire it first and keep it\n",
        number[$5], about[$5], ($2 - sent[$5]) * 1000, expire[$5]
      delete sent[$5]
    }
    $1 == "close" || $1 == "closed" {
      if (!($5 in open)) next
      if ($2 - open[$5] > limit)
        printf "Notify %d (%s): closed after %.1f s, more than %d s\n", number[$5], about[$5], $2 - open[$5], limit
      delete open[$5]
    }
    END {
      for (id in open) printf "Notify %d (%s): never closed\n", number[id], about[id]
      if (!n) print "no Notify call at all"
    }'
}
