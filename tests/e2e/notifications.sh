#!/usr/bin/env bash
# The balloons on a desktop with a notification service (xsession.sh with
# E2E_TRAY=lxqt-panel or xfce4-panel), watched on the session bus, never
# through the program: each is a passing remark. Every Notify call carries
# the hints "transient" true, "urgency" normal (a byte, 1) and
# "desktop-entry" org.example.Ombrix, and an icon (a name or image data);
# each is closed within a few seconds, and a later balloon replaces the one
# still open or comes after it closed, so they never pile up. After the run
# the service keeps none of them (LXQt's unattended list, Xfce's log), and
# the program registered its item with the watcher exactly once.
#
#   notifications.sh OMBRIX
set -u
source "$(dirname "$0")/lib.sh"
ombrix=$1

# From a Notify call to the balloon's closing, at most (seconds, bus time).
shown_at_most=8

record_bus
panel=$(panel_window "$E2E_TRAY") || fail "no $E2E_TRAY on screen"
start_on_panel "$ombrix" "$panel"

# Succeeds once the program has sent a Notify call whose summary or body
# holds $1 (anything, when empty).
notified() {
  events_of $pid | awk -F'\t' -v text="$1" '
    $1 == "notify" { for (i = 6; i <= NF; i++) if ($i ~ /^(summary|body)=/ && index($i, text)) found = 1 }
    END { exit !found }'
}
within 10 notified "" || fail "no balloon when the program started"

# Succeeds once a host has asked the item the program registered last for
# its menu's layout, by the item's connection or by the name registered.
host_has_menu() {
  events_of $pid | awk -F'\t' '
    $1 == "register" { connection = $4; name = $6; sub(/^arg=[^:]*:/, "", name); sub(/\/.*/, "", name); asked = 0 }
    $1 == "layout" { to = $6; sub(/^destination=/, "", to); if (connection != "" && (to == connection || to == name)) asked = 1 }
    END { exit !asked }'
}
# A right click before that would find no menu to show.
within 5 host_has_menu || fail "the panel did not take the program's menu"

# Two tools one after the other, the second while the first one's balloon
# may still be up.
choose_host_entry 1
wait_window 189x387 5 >/dev/null || fail "no calculator after Quillo Calculator"
within 5 notified "Quillo Calculator" || fail "no balloon for Quillo Calculator"
choose_host_entry 2
wait_window 536x373 5 >/dev/null || fail "no triangle window after Bexolan"
within 5 notified "Bexolan" || fail "no balloon for Bexolan"

choose_host_entry 7
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 5 s)"

# Every balloon closed, by the program (CloseNotification) or by the
# service (NotificationClosed); one that does not close by then never does.
all_closed() {
  events_of $pid | awk -F'\t' '
    $1 == "notify" { open[$5] = 1 }
    $1 == "close" || $1 == "closed" { delete open[$5] }
    END { for (id in open) exit 1 }'
}
within $((shown_at_most + 5)) all_closed

# lxqt-notificationd keeps whatever expires unread, "transient" or not:
# there the program must close each balloon itself, well before the
# service's timeout, or it wins that race only by luck.
service=$(notification_service)
close_first=
[[ $service == lxqt-notificationd ]] && close_first=close-first
problems=$(events_of $pid | notification_problems $shown_at_most $close_first)

kept=$(kept_notifications)
[[ -z $kept ]] || problems+=$'\n'"$service keeps them after the run:"$'\n'"$kept"

registrations=$(events_of $pid | awk -F'\t' '$1 == "register"' | wc -l)
# A connection that left before its process could be looked up can only
# have been the program's: the panel and the service stay on the bus.
gone=$(bus_events | awk -F'\t' '$1 == "register" && $3 == "gone"' | wc -l)
((registrations + gone == 1)) ||
  problems+=$'\n'"the item registered with the watcher $((registrations + gone)) times, not once"

if [[ -n ${problems//$'\n'/} ]]; then
  echo "What the bus saw:" >&2
  show_notifications >&2
  fail "on $service:
${problems#$'\n'}"
fi
echo "PASS: on $service, every balloon transient, urgency normal, desktop entry and icon given, closed within $shown_at_most s, never two at once, none kept; one item registration"
