# The session bus: calls, the StatusNotifier items that the watcher lists,
# the calls that tray hosts make on them, and the menus the items export
# (DBusMenu).

# Calls method $3 of object $2 at $1 on the session bus with the arguments
# that follow (dbus-send's TYPE:VALUE) and prints the reply.
dbus_call() {
  local dest=$1 path=$2 method=$3
  shift 3
  dbus-send --session --print-reply --dest="$dest" "$path" "$method" "$@"
}

# The process that owns connection or name $1 on the bus.
bus_peer_pid() {
  dbus_call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
    "string:$1" 2>/dev/null | awk '/uint32/ {print $2}'
}

# The items registered with the watcher, one per line.
sni_items() {
  dbus_call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierWatcher string:RegisteredStatusNotifierItems 2>/dev/null |
    sed -n 's/^ *string "\(.*\)"$/\1/p'
}

# Succeeds while the watcher lists item $1.
sni_registered() { sni_items | grep -qxF "$1"; }

# The StatusNotifier item of process $1 as the watcher lists it
# ("SERVICE/PATH").
sni_item_of() {
  local item
  for item in $(sni_items); do
    [[ $(bus_peer_pid "${item%%/*}") == "$1" ]] && { echo "$item"; return 0; }
  done
  return 1
}

# Waits up to $2 seconds (default 10) for the item of process $1; prints it.
wait_sni_item() { within "${2:-10}" sni_item_of "$1"; }

# Records into file $1 the calls that tray hosts make on StatusNotifier
# items and their menus; returns once the recording runs. Sets monitor.
watch_item_calls() {
  local log=$1
  dbus-monitor "type=method_call,interface=org.kde.StatusNotifierItem" \
    "type=method_call,interface=com.canonical.dbusmenu" "type=signal,interface=e2e.Mark" >"$log" 2>&1 &
  monitor=$!
  # A signal of this script's own, sent until the monitor shows it.
  marked() {
    dbus-send --session --type=signal /e2e e2e.Mark.Here
    grep -q 'member=Here' "$log"
  }
  within 10 marked || fail "dbus-monitor did not start"
}

# The method calls recorded in file $1, one per line: the method, then its
# arguments.
item_calls() {
  awk '/^[^ ]/ {if (call) print call; call = ""}
       /^method call / {match($0, /member=[^ ;]*/); call = substr($0, RSTART + 7, RLENGTH - 7)}
       /^ / && call {call = call " " $2}
       END {if (call) print call}' "$1"
}

# Succeeds once file $1 has recorded $2 calls.
calls_recorded() { (($(item_calls "$1" | wc -l) >= $2)); }

# Succeeds when the calls recorded in file $1 are the calls $2... ("METHOD
# X Y", item_calls' lines), in order: the same methods, each point passed on
# within one pixel of the point wanted. A host passes on the pointer's place
# as it has it, and may round it the other way (swaybar 1.10 does, now and
# then).
calls_near() {
  local log=$1
  shift
  awk 'FNR == NR { want[++n] = $0; next }
       { made[++m] = $0 }
       function off(a, b) { return a - b > 1 || b - a > 1 }
       END {
         if (m != n) exit 1
         for (i = 1; i <= n; i++) {
           k = split(want[i], w, " ")
           if (split(made[i], c, " ") != k || c[1] != w[1]) exit 1
           for (j = 2; j <= k; j++) if (off(c[j], w[j])) exit 1
         }
       }' <((($#)) && printf '%s\n' "$@") <(item_calls "$log")
}

# The object path of the menu that item $2 of $1 exports.
exported_menu_path() {
  dbus_call "$1" "$2" org.freedesktop.DBus.Properties.Get \
    string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)"$/\1/p'
}

# The top-level entries of the menu at object $2 of $1, exported as a
# dbusmenu, as the host reads them: one line each, "-" for a separator,
# otherwise "icon LABEL" or "no-icon LABEL".
dbusmenu_entries() {
  dbus_call "$1" "$2" com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string: | awk '
    function flush() {
      if (!entry) return
      if (separator) print "-"; else print (icon ? "icon " : "no-icon ") label
    }
    /^ *variant +struct \{$/ { flush(); entry = 1; icon = 0; separator = 0; label = "" }
    /string "icon-data"/ { icon = 1 }
    /string "type"$/ { getline; separator = /"separator"/ }
    /string "label"$/ { getline; sub(/^[^"]*"/, ""); sub(/"$/, ""); label = $0 }
    END { flush() }'
}

# Fails unless the item (service, itempath: start_on_panel) exports the
# launcher's menu: its entries, captions and order, each entry with an
# icon.
expect_exported_launcher_menu() {
  local menupath entries expected
  menupath=$(exported_menu_path "$service" "$itempath")
  [[ -n $menupath && $menupath != /NO_DBUSMENU ]] || fail "the item exports no menu ($menupath)"
  entries=$(dbusmenu_entries "$service" "$menupath")
  expected=$(printf '%s\n' "${LAUNCHER_ENTRIES[@]}" | sed '/^-$/!s/^/icon /')
  [[ $entries == "$expected" ]] || fail "the exported menu holds:
$entries"
}

# Sends the dbusmenu Event "clicked" for the top-level entry labelled $3 of
# the menu that item $2 of $1 exports, as a StatusNotifier host does when
# that entry is chosen.
click_exported_entry() {
  local menupath id
  menupath=$(exported_menu_path "$1" "$2")
  id=$(dbus_call "$1" "$menupath" com.canonical.dbusmenu.GetLayout int32:0 int32:1 array:string:label |
    awk -v want="$3" '
      /^ *variant +struct \{$/ { getline; id = $2 }
      /string "label"$/ { getline; sub(/^[^"]*"/, ""); sub(/"$/, ""); if ($0 == want) { print id; exit } }')
  [[ -n $id ]] || return 1
  dbus_call "$1" "$menupath" com.canonical.dbusmenu.Event int32:"$id" string:clicked variant:int32:0 uint32:0 >/dev/null
}
