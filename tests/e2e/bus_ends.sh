#!/usr/bin/env bash
# The session bus ends under the program (its daemon killed; Xfce's panel,
# the StatusNotifier host, goes with it). The program carries on as on a
# desktop without that host: a classic XEmbed tray started afterwards
# (trayer) takes its icon, and its menu works; a second start that still
# has the dead bus's address reaches the running copy, which opens its menu
# beside the icon, and ends with 0 instead of running beside it.
#
#   bus_ends.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

start_past_splash "$ombrix"
wait_sni_item $pid >/dev/null || fail "the program has no item with the StatusNotifier watcher"
bus=$(bus_peer_pid org.freedesktop.DBus)
[[ -n $bus ]] || fail "the bus does not name its process"
kill -KILL "$bus"
echo "killed the session bus (process $bus)"

# Centred along the top, as xsession.sh starts it.
trayer --edge top --align center --widthtype request --height 28 --SetDockType true --transparent false \
  >"$E2E_WORKDIR/trayer.log" 2>&1 &
trayer=$!
trap 'kill $pid $trayer 2>/dev/null' EXIT
wait_tray_icon 15 >/dev/null || fail "the icon did not come to the tray started after the bus ended"
expect_running "after the bus ended"

started=$(now_ms)
"$ombrix" >"$E2E_WORKDIR/second.log" 2>&1 &
second=$!
ended() { ! kill -0 $second 2>/dev/null; }
within 5 ended || fail "a second start with the dead bus's address still runs after 5 s"
wait $second
code=$?
((code == 0)) || fail "the second start ended with $code"
echo "the second start ended with 0 after $(($(now_ms) - started)) ms"
menu=$(wait_menu) || fail "the running program opened no menu for the second start"
overlap "$(geometry "$menu")" "$(geometry "$(tray_icon)")" && fail "the menu covers the icon"
xdotool key Escape
within 5 not is_viewable "$menu" || fail "Esc did not close the menu"

E2E_TRAY=trayer quit_program
((code == 0)) || fail "exit code $code after Вихід"
kill $trayer 2>/dev/null
echo "PASS: after the bus ended the icon went to a tray that came later, a second start reached the running copy, Вихід ended it"
