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
source "$(dirname "$0")/lib/lib.sh"
# gdbus sends the notification that the service must keep (below); sqlite3
# reads what xfce4-notifyd keeps from 0.9 on.
needs gdbus:libglib2.0-bin sqlite3:sqlite3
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

# Succeeds once the panel has taken every item on the watcher, the
# program's and any other (lxqt-notificationd adds its own once it keeps a
# notification): the host, the watcher's process, asked each for its menu's
# layout after the item registered, by the item's connection or by the
# name registered.
host=$(bus_peer_pid org.kde.StatusNotifierWatcher)
items_taken() {
  bus_events | awk -F'\t' -v host="$host" '
    $1 == "register" { name = $6; sub(/^arg=[^:]*:/, "", name); sub(/\/.*/, "", name)
                       waiting[$4] = name }
    $1 == "layout" && $3 == host { to = $6; sub(/^destination=/, "", to)
                     for (c in waiting) if (to == c || to == waiting[c]) delete waiting[c] }
    END { for (c in waiting) exit 1 }'
}

# Succeeds when each balloon of the program has been closed, by the program
# (CloseNotification) or by the service (NotificationClosed).
all_closed() {
  events_of $pid | awk -F'\t' '
    $1 == "notify" { open[$5] = 1 }
    $1 == "close" || $1 == "closed" { delete open[$5] }
    END { for (id in open) exit 1 }'
}

# A right click on the icon waits for the desktop to be still: no balloon
# up and every item taken by the panel. On LXQt's panel an item coming or a
# balloon going just then can close the menu again as it opens. A balloon
# that never closes is reported below; the click goes ahead without it.
still() { all_closed && items_taken; }

within 5 items_taken || fail "the panel did not take the program's item"

# Two tools one after the other, the second while the first one's balloon
# is still up: chosen as the panel does it, with the dbusmenu Event
# "clicked" on the program's exported entry, since no right click can wait
# for stillness then.
within $((shown_at_most + 5)) still || :
choose_host_entry "Quillo Calculator"
wait_window "Quillo Calculator" 5 >/dev/null || fail "no calculator after Quillo Calculator"
within 5 notified "Quillo Calculator" || fail "no balloon for Quillo Calculator"
click_exported_entry "$service" "$itempath" Bexolan || fail "the exported Bexolan entry took no click"
wait_window Bexolan 5 >/dev/null || fail "no triangle window after Bexolan"
within 5 notified "Bexolan" || fail "no balloon for Bexolan"

within $((shown_at_most + 5)) still || :
choose_host_entry Вихід
wait_exit
((code == 0)) || fail "exit code $code after Вихід (143: still running after 5 s)"

# Every balloon closed; one that does not close by then never does.
within $((shown_at_most + 5)) all_closed

# lxqt-notificationd keeps whatever expires unread, "transient" or not:
# there the program must close each balloon itself, well before the
# service's timeout, or it wins that race only by luck.
service=$(notification_service)
close_first=
[[ $service == lxqt-notificationd ]] && close_first=close-first
problems=$(events_of $pid | notification_problems $shown_at_most $close_first)

kept=$(kept_notifications) || exit
[[ -z $kept ]] || problems+=$'\n'"$service keeps them after the run:"$'\n'"$kept"

registrations=$(events_of $pid | awk -F'\t' '$1 == "register"' | wc -l)
# A connection that left before its process could be looked up can only
# have been the program's: the panel and the service stay on the bus.
gone=$(bus_events | awk -F'\t' '$1 == "register" && $3 == "gone"' | wc -l)
((registrations + gone == 1)) ||
  problems+=$'\n'"the item registered with the watcher $((registrations + gone)) times, not once"

# "None kept" means something only if what the service keeps is read: a
# notification that every service keeps (not transient, left to expire
# unread) is read back, once its second is up.
probe="A notification to keep | sent by the test, not the program"
gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
  --method org.freedesktop.Notifications.Notify e2e 0 dialog-information "${probe% | *}" "${probe#* | }" \
  "[]" "{}" 1000 >/dev/null || fail "the test's own notification was refused"
probe_kept() { kept_notifications | grep -qxF "$probe"; }
within 10 probe_kept ||
  problems+=$'\n'"what $service keeps is not read: the test's own notification is not among it:"$'\n'"$(kept_notifications)"

if [[ -n ${problems//$'\n'/} ]]; then
  echo "What the bus saw:" >&2
  show_notifications >&2
  fail "on $service:
${problems#$'\n'}"
fi
echo "PASS: on $service, every balloon transient, urgency normal, desktop entry and icon given, closed within $shown_at_most s, never two at once, none kept; one item registration"
