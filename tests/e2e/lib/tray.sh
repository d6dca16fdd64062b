# The tray: the program's icon, its menu and its balloons on an XEmbed tray
# (trayer), and on a StatusNotifier panel (Xfce's, LXQt's) the icon the
# panel draws and the menu it shows. Entries are chosen by their caption;
# windows.sh holds the launcher's menu.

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

# Chooses the entry captioned $1 of the launcher's menu, opened with a right
# click on the tray icon, with the keyboard.
choose_entry() {
  local icon menu
  icon=$(wait_tray_icon) || fail "no tray icon"
  wait_no_balloon
  click_in "$icon" 10 10 3
  menu=$(wait_menu) || fail "no tray menu (to choose $1) after a right click on the icon at $(geometry "$icon"); shown: $(shown_window_list)"
  choose_in_menu "$menu" "$1"
}

# Chooses the entry captioned $2 of the open pop-up menu $1 with the
# keyboard, so no entry height is assumed; the menu's entries are $3...,
# top to bottom ("-" a separator), or the launcher's. A menu takes the
# keyboard only once it is up: Down is pressed until the first entry is
# highlighted, then the others follow.
choose_in_menu() {
  local menu=$1 caption=$2 position w h plain
  shift 2
  position=$(entry_position "$caption" "$@") || fail "the menu has no entry $caption"
  read -r w h _ <<<"$(geometry "$menu")"
  plain=$(digest "$menu" "$w" "$h" 0 0)
  for _ in 1 2 3; do
    xdotool key Down
    within 3 differs "$plain" "$menu" "$w" "$h" 0 0 && break
  done
  xdotool key --delay 30 $(for ((i = 1; i < position; i++)); do echo Down; done) Return
}

# Clicks the entry captioned $2 of the open launcher menu $1, the program's
# or a panel's, with the mouse: the first entry or the last, whose places
# do not depend on how high an entry is.
click_entry() {
  local menu=$1 mw mh
  read -r mw mh _ <<<"$(geometry "$menu")"
  case $(entry_position "$2") in
    1) click_in "$menu" $((mw / 2)) 16 1 ;;
    "$(entry_position "${LAUNCHER_ENTRIES[-1]}")") click_in "$menu" $((mw / 2)) $((mh - 16)) 1 ;;
    *) fail "$2 is neither the first nor the last entry: choose it with the keyboard" ;;
  esac
}

# Chooses the entry captioned $1 of the launcher's menu as the tray at hand
# lets a user choose it: on an XEmbed tray in the program's menu; on a
# StatusNotifier panel with the dbusmenu event that the panel sends for a
# chosen entry.
choose_tray_entry() {
  local item
  case ${E2E_TRAY-} in
    trayer) choose_entry "$1" ;;
    *)
      item=$(wait_sni_item "$pid") || fail "the program has no item with the StatusNotifier watcher"
      click_exported_entry "${item%%/*}" "/${item#*/}" "$1" || fail "the exported entry $1 took no click"
      ;;
  esac
}

# StatusNotifier panels (xsession.sh with E2E_TRAY=xfce4-panel or
# lxqt-panel): the host draws the icon and the menu, and the program is
# reached over D-Bus.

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

# Chooses the entry captioned $1 of the host's menu of the program's icon
# (start_on_panel) with the keyboard, so no entry height is assumed. The
# host's menu highlights no entry before the first Down.
choose_host_entry() {
  local position
  position=$(entry_position "$1") || fail "the launcher's menu has no entry $1"
  xdotool mousemove $cx $cy click 3
  menu=$(wait_host_menu) || fail "no menu after a right click on the icon (to choose $1)"
  xdotool key --delay 30 $(for ((i = 0; i < position; i++)); do echo Down; done) Return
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
  [[ -z $(shown_windows) ]] || fail "a left, middle or double click showed a window: $(shown_window_list)"
  program_menu >/dev/null && fail "a left, middle or double click opened the program's menu"
  host_menu >/dev/null && fail "a left, middle or double click opened a menu"
  return 0
}

# The launcher's round trip on a StatusNotifier panel of X class $2 whose
# menus are of X class $3: the program ($1) exports its menu, plain clicks
# do nothing, a right click shows the host's menu and no second one,
# "Quillo Calculator" opens the calculator in the bottom-right corner of the
# 1024 x 768 screen, and "Вихід" ends the program with 0 and takes its item
# off the watcher.
check_statusnotifier_launcher() {
  local panel calc
  panel=$(panel_window "$2") || fail "no $2 on screen"
  start_on_panel "$1" "$panel"
  expect_exported_launcher_menu
  expect_plain_clicks_do_nothing
  open_host_menu "$3"
  click_entry "$menu" "Quillo Calculator"
  calc=$(wait_window "Quillo Calculator") || fail "no calculator after Quillo Calculator"
  expect_place "$calc" 835 381
  open_host_menu "$3"
  click_entry "$menu" Вихід
  wait_exit
  ((code == 0)) || fail "exit code $code after Вихід (143: still running after 10 s)"
  within 10 not sni_registered "$item" || fail "the item stays with the watcher"
}
