#!/usr/bin/env bash
# The launcher on a StatusNotifier tray: Xfce's panel (xsession.sh with
# E2E_TRAY=xfce4-panel) draws the icon, and on a right click shows the menu
# that the program exports over D-Bus. Every entry is reached with the
# mouse, and the program opens no menu of its own.
#
#   statusnotifier_tray.sh OMBRIX
set -u
source "$(dirname "$0")/lib.sh"
ombrix=$1

panel=$(xdotool search --onlyvisible --class xfce4-panel | head -n1)
[[ -n $panel ]] || fail "no panel"
read -r pw ph _ <<<"$(geometry "$panel")"
import -silent -window "$panel" "$E2E_WORKDIR/panel.png"

start_past_splash "$ombrix"

# The item with the watcher belongs to the program, and exports the
# launcher's menu: its entries, captions, icons and order.
item=$(wait_sni_item $pid) || fail "the program has no item with the StatusNotifier watcher"
service=${item%%/*}
menupath=$(dbus_call "$service" "/${item#*/}" org.freedesktop.DBus.Properties.Get \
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

# The icon: where the panel's picture changed.
read -r iw ih ix iy <<<"$(wait_changed_box "$panel" "$pw" "$ph" 0 0 "$E2E_WORKDIR/panel.png")" ||
  fail "no icon showed in the panel"
read -r _ _ px py <<<"$(geometry "$panel")"
cx=$((px + ix + iw / 2))
cy=$((py + iy + ih / 2))

# Left, middle and double clicks do nothing.
calls=$E2E_WORKDIR/calls.log
watch_item_calls "$calls"
xdotool mousemove $cx $cy click 1 sleep 0.3 click 2 sleep 0.3 click --repeat 2 --delay 80 1
within 10 calls_recorded "$calls" 2 || fail "the panel passed on no left or middle click"
settle
[[ -z $(shown_windows) ]] || fail "a left, middle or double click showed a window"
program_menu >/dev/null && fail "a left, middle or double click opened the program's menu"
host_menu >/dev/null && fail "a left, middle or double click opened a menu"

# A right click: the panel shows the exported menu, and the program opens
# none of its own.
xdotool mousemove $cx $cy click 3
menu=$(wait_host_menu) || fail "no menu after a right click on the icon"
settle
program_menu >/dev/null && fail "the program opened a menu of its own as well"

# "Quillo Calculator", the first entry: the calculator in the bottom-right
# corner of the 1024 x 768 screen.
read -r mw mh _ <<<"$(geometry "$menu")"
click_in "$menu" $((mw / 2)) 16 1
calc=$(wait_window 189x387) || fail "no 189x387 window after Quillo Calculator"
read -r _ _ x y <<<"$(geometry "$calc")"
[[ "$x,$y" == "835,381" ]] || fail "calculator at $x,$y, expected 835,381"

# "Вихід", the last entry: the program ends with 0 and its item leaves the
# watcher.
xdotool mousemove $cx $cy click 3
menu=$(wait_host_menu) || fail "no menu for the exit entry"
read -r mw mh _ <<<"$(geometry "$menu")"
click_in "$menu" $((mw / 2)) $((mh - 16)) 1
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 10 s)"
registered() { sni_items | grep -qF "$item"; }
within 10 not registered || fail "the item stays with the watcher"
kill $monitor
echo "the panel called: $(item_calls "$calls" | awk '{print $1}' | sort | uniq -c | tr -s ' \n' ' ')"
echo "PASS: menu exported and shown by the panel, no second menu, Quillo Calculator in the corner, exit 0"
