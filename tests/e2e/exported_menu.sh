#!/usr/bin/env bash
# The launcher on a StatusNotifier panel (xsession.sh with E2E_TRAY=
# xfce4-panel or lxqt-panel): the panel draws the icon, and on a right click
# shows the menu that the program exports over D-Bus. Every entry is reached
# with the mouse, and the program opens no menu of its own.
#
#   exported_menu.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"

# The panel's X class, then that of the pop-up that shows the exported menu.
case $E2E_TRAY in
  # The systray plugin runs in the panel's plugin wrapper, a process of its
  # own.
  xfce4-panel) check_statusnotifier_launcher "$1" xfce4-panel wrapper-2.0 ;;
  # The statusnotifier plugin is the watcher and the host, and shows the menu
  # through its own importer, in the panel's process.
  lxqt-panel) check_statusnotifier_launcher "$1" lxqt-panel lxqt-panel ;;
  *) fail "no StatusNotifier panel in E2E_TRAY ($E2E_TRAY)" ;;
esac
echo "PASS: menu exported and shown by $E2E_TRAY, no second menu, Quillo Calculator in the corner, exit 0"
