# The bus recording: notifications and StatusNotifier registrations, seen
# from outside the program. dbus-monitor on the session bus records every
# Notify and CloseNotification call, the service's answers, its
# NotificationClosed signals, every RegisterStatusNotifierItem call and
# every request for a menu's layout (GetLayout, which a StatusNotifier host
# sends as it takes an item). Each caller's process is looked up while it is
# still connected, so calls can be told apart by process even when one
# process uses several connections. Then what the notification service
# keeps, and what is wrong with the program's balloons.

# Starts recording into $E2E_WORKDIR/bus.txt and waits until the monitor
# is in place. Recording ends with the bus.
record_bus() {
  local raw=$E2E_WORKDIR/bus.txt
  : >"$raw"
  : >"$E2E_WORKDIR/bus-callers"
  (
    dbus-monitor --session \
      "type='method_call',interface='org.freedesktop.Notifications'" \
      "type='method_return',sender='org.freedesktop.Notifications'" \
      "type='error',sender='org.freedesktop.Notifications'" \
      "type='signal',interface='org.freedesktop.Notifications'" \
      "type='method_call',interface='org.kde.StatusNotifierWatcher',member='RegisterStatusNotifierItem'" \
      "type='method_call',interface='com.canonical.dbusmenu',member='GetLayout'" |
      note_callers
  ) >"$raw" 2>"$E2E_WORKDIR/bus-monitor.log" &
  # The monitor loses its own name on the bus once it has become one.
  within 10 grep -q 'member=NameLost' "$raw" || fail "dbus-monitor did not start: $(cat "$E2E_WORKDIR/bus-monitor.log")"
}

# Copies dbus-monitor's output from standard input to standard output and,
# for each new caller of a method, writes "SENDER PID" (PID "gone" when it
# has already left the bus) to $E2E_WORKDIR/bus-callers.
note_callers() {
  local line sender pid
  local -A known=()
  while IFS= read -r line; do
    # The caller first, so that no reader ever sees a call without it.
    if [[ $line =~ ^method\ call\ .*\ sender=([^ ]+)\ -\> ]] && [[ -z ${known[${BASH_REMATCH[1]}]-} ]]; then
      sender=${BASH_REMATCH[1]}
      pid=$(bus_peer_pid "$sender")
      known[$sender]=${pid:-gone}
      echo "$sender ${pid:-gone}" >>"$E2E_WORKDIR/bus-callers"
    fi
    printf '%s\n' "$line"
  done
}

# The recorded events, one line each, fields separated by tabs:
#   notify  TIME PID SENDER ID app_name=TYPE:VALUE replaces_id=... app_icon=...
#           summary=... body=... actions=N expire_timeout=... then each hint
#           as hint:KEY=TYPE:VALUE (image-data as struct:WxH)
#   close   TIME PID SENDER ID            (CloseNotification)
#   closed  TIME - - ID reason=N          (NotificationClosed)
#   register TIME PID SENDER - arg=TYPE:VALUE  (RegisterStatusNotifierItem)
#   layout  TIME PID SENDER - destination=NAME  (GetLayout)
# TIME is the bus's, in seconds; ID of a notify is what the service
# answered ("error" for an error, "?" while unanswered). Newlines inside
# strings show as \n.
bus_events() {
  awk -v OFS='\t' '
    FNR == NR { pid[$1] = $2; next }
    function flush(   i, line) {
      if (kind == "") return
      if (kind == "notify") {
        line = "notify\t" time "\t" who() "\t?"
        line = line "\tapp_name=" arg[1] "\treplaces_id=" arg[2] "\tapp_icon=" arg[3]
        line = line "\tsummary=" arg[4] "\tbody=" arg[5] "\tactions=" nactions "\texpire_timeout=" arg[8]
        for (i = 1; i <= nhints; i++) line = line "\thint:" hint[i]
        event[++n] = line
        call[sender "/" serial] = n
      } else if (kind == "close") {
        event[++n] = "close\t" time "\t" who() "\t" value(arg[1])
      } else if (kind == "register") {
        event[++n] = "register\t" time "\t" who() "\t-\targ=" arg[1]
      } else if (kind == "layout") {
        event[++n] = "layout\t" time "\t" who() "\t-\tdestination=" destination
      } else if (kind == "closed") {
        event[++n] = "closed\t" time "\t-\t-\t" value(arg[1]) "\treason=" value(arg[2])
      } else if (kind == "return" || kind == "error") {
        if ((destination "/" replyserial) in call) {
          i = call[destination "/" replyserial]
          sub(/\t\?\t/, "\t" (kind == "error" ? "error" : value(arg[1])) "\t", event[i])
        }
      }
      kind = ""
    }
    function who() { return ((sender in pid) ? pid[sender] : "unknown") "\t" sender }
    function value(typed) { sub(/^[^:]*:/, "", typed); return typed }
    function field(name,   m) {
      if (match($0, " " name "=[^ ;]*")) { m = substr($0, RSTART + length(name) + 2, RLENGTH - length(name) - 2); return m }
      return ""
    }
    # A typed scalar "TYPE VALUE" as TYPE:VALUE, quotes dropped from strings.
    function typed(text,   t) {
      t = text; sub(/ .*/, "", t)
      sub(/^[^ ]+ +/, "", text)
      if (t == "string" || t == "object") { sub(/^(path )?"/, "", text); sub(/"$/, "", text) }
      return t ":" text
    }
    /^(method call|method return|signal|error) / {
      flush()
      time = field("time"); sender = field("sender"); serial = field("serial")
      destination = field("destination"); replyserial = field("reply_serial")
      member = field("member")
      if (/^method call/ && member == "Notify") kind = "notify"
      else if (/^method call/ && member == "CloseNotification") kind = "close"
      else if (/^method call/ && member == "RegisterStatusNotifierItem") kind = "register"
      else if (/^method call/ && member == "GetLayout") kind = "layout"
      else if (/^signal/ && member == "NotificationClosed") kind = "closed"
      else if (/^method return/) kind = "return"
      else if (/^error/) kind = "error"
      else kind = "other"
      nargs = 0; nactions = 0; nhints = 0; key = ""; structkey = 0; split("", arg); split("", hint); pending = ""
      next
    }
    kind == "" || kind == "other" { next }
    {
      line = $0
      # A string that goes on over several lines.
      if (pending != "") {
        pending = pending "\\n" line
        if (line !~ /"$/) next
        line = pending; pending = ""
      } else if (line ~ /^ *(variant +)?string "/ && line !~ /"$/) { pending = line; next }
      match(line, /^ */); depth = RLENGTH
      text = substr(line, depth + 1)
      if (text ~ /^[\])}]$/) next
      if (depth == 3) { nargs++; arg[nargs] = (text ~ /^(array|struct|dict)/) ? text : typed(text); next }
      if (kind == "notify" && nargs == 6 && depth == 6) { nactions++; next }
      if (kind == "notify" && nargs == 7) {
        if (depth == 9 && key == "" && text ~ /^string "/) { key = value(typed(text)); next }
        if (depth == 9 && text ~ /^variant /) {
          sub(/^variant +/, "", text)
          if (text ~ /^struct/) { hint[++nhints] = key "=struct:"; w = ""; structkey = nhints }
          else if (text ~ /^array/) hint[++nhints] = key "=array"
          else hint[++nhints] = key "=" typed(text)
          if (text !~ /^struct/) structkey = 0
          key = ""
          next
        }
        if (depth > 9 && structkey && text ~ /^int32 /) {
          if (w == "") { w = value(typed(text)) }
          else if (hint[structkey] ~ /:$/) hint[structkey] = hint[structkey] w "x" value(typed(text))
        }
      }
    }
    END { flush(); for (i = 1; i <= n; i++) print event[i] }
  ' "$E2E_WORKDIR/bus-callers" "$E2E_WORKDIR/bus.txt"
}

# The recorded events (bus_events) of process $1, with the service's
# NotificationClosed signals and the hosts' GetLayout calls.
events_of() { bus_events | awk -F'\t' -v pid="$1" '$3 == pid || $1 == "closed" || $1 == "layout"'; }

# Prints the recorded events for a person to read: each Notify call one
# field a line, the others as bus_events has them.
show_notifications() {
  bus_events | awk -F'\t' '$1 == "notify" {
    print "Notify at " $2 " from process " $3 " (" $4 "), answered id " $5
    for (i = 6; i <= NF; i++) { f = $i; sub(/=/, "  ", f); print "  " f }
  }
  $1 != "notify" { print }'
}

# The name the notification service on the session bus gives itself
# ("lxqt-notificationd", "Xfce Notify Daemon").
notification_service() {
  dbus_call org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications.GetServerInformation | sed -n '2s/^ *string "\(.*\)"$/\1/p'
}

# What the notification service of this run keeps for the user to read
# later, one "SUMMARY | BODY" line per notification:
#   lxqt-notificationd keeps the notifications that expired unread (not
#     those closed by their sender, and "transient" makes no difference in
#     1.2) in its unattended list, a QSettings file in XDG_CACHE_HOME, one
#     group per notification; it shows its own tray icon while the list is
#     not empty.
#   xfce4-notifyd writes each notification that is not "transient" to its
#     log in XDG_CACHE_HOME when it shows it; closing it later leaves the
#     entry. Up to 0.8 (Debian 12) the log is a key file, one group each;
#     from 0.9 on (Debian 13) an SQLite database, one row each.
kept_notifications() {
  local service cache=$E2E_WORKDIR/cache
  service=$(notification_service)
  case $service in
    lxqt-notificationd) kept_entries Summary Body "$cache/lxqt-notificationd/unattended.list" ;;
    "Xfce Notify Daemon")
      if [[ -f $cache/xfce4/notifyd/log.sqlite ]]; then
        sqlite3 -separator " | " "$cache/xfce4/notifyd/log.sqlite" "SELECT summary, body FROM notifications ORDER BY timestamp"
      else
        kept_entries summary body "$cache/xfce4/notifyd/log"
      fi
      ;;
    *) fail "no way known to read what $service keeps" ;;
  esac
}

# The entries of INI-like file $3, one line each: the values of keys $1
# and $2 of every group, as QSettings writes them decoded: a value with a
# comma in quotes, \xNNNN, \" and \\ escapes.
kept_entries() {
  [[ -f $3 ]] || return 0
  perl -CSD -ne '
    BEGIN { ($s, $b) = splice(@ARGV, 0, 2) }
    sub flush {
      if ($in) {
        for ($sum, $body) {
          s/^"(.*)"$/$1/;
          s/\\(?:x([0-9a-fA-F]{1,4})|(["\\]))/defined $1 ? chr(hex($1)) : $2/ge;
        }
        print "$sum | $body\n";
      }
      $sum = $body = "";
    }
    if (/^\[/) { flush(); $in = 1; next }
    if (/^\Q$s\E=(.*)$/) { $sum = $1 } elsif (/^\Q$b\E=(.*)$/) { $body = $1 }
    END { flush() }
  ' "$1" "$2" "$3"
}

# Reads recorded events (bus_events) of one program and prints, one line
# each, what is wrong with its balloons: a Notify call without the hints
# "transient" (boolean true), "urgency" (byte 1, normal) and
# "desktop-entry" (string org.example.Ombrix), or without an icon (a name or
# image data); one the service gave no id; one that came while an earlier
# balloon was still up and did not replace it; one not closed (by the
# program or by the service) within $1 seconds of its Notify call, or
# never. With $2 "close-first", also one the program closes less than half
# a second before the service's own timeout for it would run out, or
# after: a race that the service may win, and a service that keeps what
# expires unread (lxqt-notificationd) then keeps it. Prints nothing when
# all is well.
notification_problems() {
  awk -F'\t' -v limit="$1" -v closefirst="${2-}" '
    function problem(text) { printf "Notify %d (%s): %s\n", n, what, text }
    function plain(typed) { sub(/^[^:]*:/, "", typed); return typed }
    $1 == "notify" {
      n++
      split("", f)
      for (i = 6; i <= NF; i++) { k = $i; sub(/=.*/, "", k); v = $i; sub(/^[^=]*=/, "", v); f[k] = v }
      what = plain(f["summary"]) " / " plain(f["body"])
      if ($5 == "error" || $5 == "?") problem("the service answered no id (" $5 ")")
      if (f["hint:transient"] != "boolean:true") problem("hint transient is [" f["hint:transient"] "], not boolean true")
      if (f["hint:urgency"] != "byte:1") problem("hint urgency is [" f["hint:urgency"] "], not byte 1")
      if (f["hint:desktop-entry"] != "string:org.example.Ombrix")
        problem("hint desktop-entry is [" f["hint:desktop-entry"] "], not string org.example.Ombrix")
      if (f["app_icon"] == "string:" && f["hint:image-data"] !~ /^struct:[1-9]/) problem("no icon: app_icon empty, no image-data")
      replaces = plain(f["replaces_id"])
      for (id in open) if (id != replaces) problem("came while balloon " id " (" about[id] ") was still up and did not replace it")
      open[$5] = $2; sent[$5] = $2; expire[$5] = plain(f["expire_timeout"]) + 0
      about[$5] = what; number[$5] = n
    }
    $1 == "close" && closefirst == "close-first" && ($5 in sent) && expire[$5] > 0 &&
        ($2 - sent[$5]) * 1000 > expire[$5] - 500 {
      printf "Notify %d (%s): closed by the program %d ms after it was sent, with expire_timeout %d ms: the service may expire it first and keep it\n",
        number[$5], about[$5], ($2 - sent[$5]) * 1000, expire[$5]
      delete sent[$5]
    }
    $1 == "close" || $1 == "closed" {
      if (!($5 in open)) next
      if ($2 - open[$5] > limit)
        printf "Notify %d (%s): closed after %.1f s, more than %d s\n", number[$5], about[$5], $2 - open[$5], limit
      delete open[$5]
    }
    END {
      for (id in open) printf "Notify %d (%s): never closed\n", number[id], about[id]
      if (!n) print "no Notify call at all"
    }'
}
