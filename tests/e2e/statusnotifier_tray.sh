#!/usr/bin/env bash
# The launcher on a StatusNotifier tray: Xfce's panel (xsession.sh with
# E2E_TRAY=xfce4-panel) draws the icon, and on a right click shows the menu
# that the program exports over D-Bus. Every entry is reached with the
# mouse, and the program opens no menu of its own.
#
#   statusnotifier_tray.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"

# The systray plugin runs in the panel's plugin wrapper, a process of its own.
check_statusnotifier_launcher "$1" xfce4-panel wrapper-2.0
echo "PASS: menu exported and shown by the panel, no second menu, Quillo Calculator in the corner, exit 0"
