#!/usr/bin/env bash
# Runs one end-to-end script against a real X server with a real system tray:
# starts Xvfb on a free display, then the tray, waits until the tray can take
# the program's icon, runs the script with DISPLAY set, and tears everything
# down, whatever happens.
#
#   xsession.sh SELECTIONOWNER SCRIPT [ARGS...]
#
# The tray, chosen by the environment (the ctest registration sets it):
#   E2E_TRAY=trayer (the default)  trayer, a classic XEmbed tray; it is
#       ready once it owns the _NET_SYSTEM_TRAY_S0 selection. It sits at the
#       edge E2E_TRAY_EDGE: top (the default) or bottom, centred. The script
#       gets no D-Bus session bus address.
#   E2E_TRAY=xfce4-panel  Xfce's panel along the bottom edge with its
#       "systray" plugin, a StatusNotifier host, and xfce4-notifyd, on a
#       private D-Bus session bus that the script finds in
#       DBUS_SESSION_BUS_ADDRESS; ready once the panel has registered as the
#       host. The panel reads its settings from a private XDG_CONFIG_HOME.
#
# SELECTIONOWNER is the helper program built next to this file. The script
# may source lib.sh from this folder. Exit code: the script's, or 77 (ctest's
# skip) when a tool the tray needs is missing.
set -u

selectionowner=$1
script=$2
shift 2
tray=${E2E_TRAY:-trayer}
edge=${E2E_TRAY_EDGE:-top}

tools=(Xvfb xdotool xwininfo xprop)
case $tray in
  trayer) tools+=(trayer) ;;
  xfce4-panel) tools+=(xfce4-panel dbus-daemon dbus-send) ;;
  *) echo "xsession: unknown tray $tray" >&2; exit 1 ;;
esac
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "xsession: $tool is not installed (Debian: xvfb trayer xdotool x11-utils xfce4-panel xfce4-notifyd dbus-daemon dbus-bin); skipping" >&2
    exit 77
  fi
done

workdir=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap cleanup EXIT

# Prints the first line that the last process started writes to file $1,
# waiting up to 10 s; fails, showing log $2, when none comes.
told() {
  for _ in $(seq 200); do
    if [[ -s $1 ]]; then head -n1 "$1"; return 0; fi
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  cat "$2" >&2
  return 1
}

# Xvfb picks a free display itself and tells which (-displayfd), so two runs
# at once can never share one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
display=$(told "$workdir/display" "$workdir/xvfb.log") || { echo "xsession: could not start Xvfb" >&2; exit 1; }
export DISPLAY=:$display

start_trayer() {
  # Centred on its edge, so a menu opened on the icon has room on both sides.
  trayer --edge "$edge" --align center --widthtype request --height 28 --SetDockType true \
    --transparent false >"$workdir/trayer.log" 2>&1 &
  pids+=($!)
  if ! "$selectionowner" _NET_SYSTEM_TRAY_S0 10000; then
    echo "xsession: trayer did not take the tray selection" >&2
    cat "$workdir/trayer.log" >&2
    exit 1
  fi
  # No session bus address: the program finds no StatusNotifier host,
  # embeds its icon and draws its balloons itself.
  unset DBUS_SESSION_BUS_ADDRESS
}

# One panel along the bottom edge holding only the systray plugin. The
# settings are complete (configver, panels, plugins), so the panel asks no
# first-run question.
write_panel_settings() {
  local channel=$1/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$channel"
  cat >"$channel/xfce4-panel.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="length" type="uint" value="100"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
XML
}

# Succeeds once a StatusNotifier host has registered with the watcher.
host_registered() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q "boolean true"
}

start_xfce4_panel() {
  # The bus activates xfconfd (the panel's settings) and xfce4-notifyd from
  # the standard session configuration, and they inherit its environment:
  # this display and the private settings. Nothing outside this run is
  # read or written.
  local -a private=(XDG_CONFIG_HOME="$workdir/config" XDG_CACHE_HOME="$workdir/cache"
                    XDG_DATA_HOME="$workdir/data")
  write_panel_settings "$workdir/config"
  env "${private[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$workdir/bus" >"$workdir/bus.log" 2>&1 &
  pids+=($!)
  local address
  address=$(told "$workdir/bus" "$workdir/bus.log") || { echo "xsession: could not start a D-Bus session bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$address

  env "${private[@]}" xfce4-panel --disable-wm-check >"$workdir/panel.log" 2>&1 &
  pids+=($!)
  local deadline=$((SECONDS + 15))
  until host_registered; do
    if ((SECONDS > deadline)) || ! kill -0 "${pids[-1]}" 2>/dev/null; then
      echo "xsession: xfce4-panel did not register as a StatusNotifier host" >&2
      cat "$workdir/panel.log" >&2
      exit 1
    fi
    sleep 0.05
  done
  # Started now rather than by the program's first balloon.
  if ! dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
      org.freedesktop.Notifications.GetServerInformation >/dev/null; then
    echo "xsession: no notification service on the bus (Debian: xfce4-notifyd)" >&2
    exit 1
  fi
}

case $tray in
  trayer) start_trayer ;;
  xfce4-panel) start_xfce4_panel ;;
esac

# The program under test talks to this display only, through X11.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export E2E_WORKDIR=$workdir
bash "$script" "$@"
