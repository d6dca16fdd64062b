#!/usr/bin/env bash
# A second start of the program (a second click in the application menu, or
# autostart and a manual start) while it runs: the second one shows no
# splash, adds no icon and ends with 0 within two seconds (a copy that ran
# on would put a second icon in the tray), and the running
# one answers where the user sees it. On an XEmbed tray (trayer, no session
# bus: the lock and socket in the runtime folder) it opens its menu beside
# the icon; on Xfce's panel, which draws the menu itself (the session bus),
# it shows its start balloon again.
#
#   second_start.sh OMBRIX
set -u
source "$(dirname "$0")/lib/lib.sh"
ombrix=$1

case $E2E_TRAY in
  trayer) start_program "$ombrix" ;;
  xfce4-panel)
    record_bus
    start_past_splash "$ombrix"
    wait_sni_item $pid >/dev/null || fail "the program has no item with the StatusNotifier watcher"
    ;;
esac
first=$pid
# The balloons of the start are over before the second start.
wait_no_balloon

started=$(now_ms)
"$ombrix" >"$E2E_WORKDIR/second.log" 2>&1 &
second=$!
ended() { ! kill -0 $second 2>/dev/null; }
within 5 ended || fail "the second start still runs after 5 s"
took=$(($(now_ms) - started))
wait $second
code=$?
((code == 0)) || fail "the second start ended with $code"
((took <= 2000)) || fail "the second start took $took ms to end"
echo "the second start ended with 0 after $took ms"
pid=$first
expect_running "after the second start"

# The running program answers.
case $E2E_TRAY in
  trayer)
    menu=$(wait_menu) || fail "the running program opened no menu"
    overlap "$(geometry "$menu")" "$(geometry "$(tray_icon)")" && fail "the menu covers the icon"
    xdotool key Escape
    ;;
  xfce4-panel)
    [[ $(sni_items | wc -l) == 1 ]] || fail "the watcher lists items: $(sni_items)"
    balloons() { events_of $first | awk -F'\t' '$1 == "notify" && /Ombrix2 запущено в треї/' | wc -l; }
    again() { (($(balloons) == 2)); }
    within 10 again || fail "the running program did not show its start balloon again ($(balloons) in all)"
    ;;
esac
quit_program
((code == 0)) || fail "exit code $code after Вихід"
echo "PASS: a second start ends with 0 in $took ms, adds no icon, and the running program answers"
