#!/usr/bin/env bash
# The launcher on LXQt's panel (xsession.sh with E2E_TRAY=lxqt-panel): its
# statusnotifier plugin is the watcher and the host, draws the icon and on a
# right click shows the program's exported menu through its own importer,
# a pop-up of class lxqt-panel; the program opens none of its own.
#
#   lxqt_tray.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"

check_statusnotifier_launcher "$1" lxqt-panel lxqt-panel
echo "PASS: menu exported and shown by lxqt-panel, no second menu, Quillo Calculator in the corner, exit 0"
