#!/usr/bin/env bash
# A tray that comes after the program, as at a login where autostart runs
# before the panel (xsession.sh with E2E_TRAY_LATE=1), and a panel that
# restarts. With no tray when the splash ends, the launcher waits a moment
# and then shows its entries in a window of their own; when the tray comes,
# the icon moves into it and that window closes by itself. When the tray
# goes and comes back, so does the icon, and its menu works.
#
# With trayer the tray comes once the launcher's window is up; with Xfce's
# panel, three seconds after the program started, during the wait, so that
# no window comes at all.
#
#   late_tray.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

# The launcher's own window: titled "Ombrix" like the report, but a plain
# window, not a dialog; prints its id.
launcher_window() { window_titled Ombrix NORMAL; }

# Waits for the icon in the tray; prints, for trayer, the icon's window.
icon_in_tray() {
  case $E2E_TRAY in
    trayer) wait_tray_icon ;;
    xfce4-panel) wait_sni_item $pid >/dev/null ;;
  esac
}

# Chooses "Quillo Calculator" in the tray's menu: the calculator must come,
# in its corner.
calculator_from_the_tray() {
  choose_tray_entry "Quillo Calculator"
  calc=$(wait_window "Quillo Calculator") || fail "no calculator from the tray's menu"
  expect_place "$calc" 835 381
  xdotool windowfocus --sync "$calc" key Escape
  within 10 not is_viewable "$calc" || fail "Esc did not hide the calculator"
}

started=$(now_ms)
start_past_splash "$ombrix"
case $E2E_TRAY in
  trayer)
    launcher=$(within 20 launcher_window) || fail "no launcher window without a tray"
    echo "the launcher's window came $(($(now_ms) - started)) ms after the start"
    "$E2E_TRAY_CONTROL" start || fail "the tray did not start"
    icon_in_tray >/dev/null || fail "the icon did not move into the tray"
    within 10 not is_viewable "$launcher" || fail "the launcher's window stays with the icon in the tray"
    ;;
  xfce4-panel)
    # The panel comes three seconds after the start, however long the
    # splash took, as at a slow login: a delay of the scenario, not a wait
    # for a state.
    delay=$((3000 - ($(now_ms) - started)))
    ((delay <= 0)) || sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
    "$E2E_TRAY_CONTROL" start || fail "the panel did not start"
    wait_sni_item $pid >/dev/null || fail "the program's item did not come to the panel"
    settle
    launcher_window >/dev/null && fail "the launcher's window showed although the panel came in time"
    ;;
esac
expect_running
calculator_from_the_tray

# The panel restarts: the icon comes back, and its menu works.
"$E2E_TRAY_CONTROL" stop
case $E2E_TRAY in
  trayer) within 10 not tray_icon >/dev/null || fail "the icon stays without its tray" ;;
  xfce4-panel) within 10 not sni_item_of $pid >/dev/null || fail "the item stays without its panel" ;;
esac
"$E2E_TRAY_CONTROL" start || fail "the tray did not start again"
case $E2E_TRAY in
  trayer) icon_in_tray >/dev/null || fail "the icon did not come back" ;;
  xfce4-panel) wait_sni_item $pid >/dev/null || fail "the program's item did not come back" ;;
esac
within 10 not launcher_window >/dev/null || fail "the launcher's window shows beside the icon"
calculator_from_the_tray

# "Вихід" ends the program with 0.
quit_program
((code == 0)) || fail "exit code $code after Вихід"
echo "PASS: the icon moved into a tray that came late, the launcher's window went by itself, the icon came back after a restart and its menu works"
