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
#       "systray" plugin, a StatusNotifier host, xfconfd (the settings
#       service) and xfce4-notifyd, on a private D-Bus session bus that
#       activates nothing and that the script finds in
#       DBUS_SESSION_BUS_ADDRESS; ready once the panel has registered as the
#       host. All read their settings from a private XDG_CONFIG_HOME.
#       xfce4-notifyd logs every notification it shows (its log lives in
#       the private XDG_CACHE_HOME), so a script can read what it kept.
#   E2E_TRAY=lxqt-panel  LXQt's panel along the bottom edge with only its
#       "statusnotifier" plugin (its own watcher and host; the legacy XEmbed
#       "tray" plugin is left out) and lxqt-notificationd, on a private D-Bus
#       session bus that activates nothing; ready once the panel has
#       registered as the host and the notification service answers. Both
#       read complete settings from private XDG_CONFIG_HOME, XDG_CACHE_HOME
#       and XDG_DATA_HOME.
#
# With E2E_TRAY_LATE=1 (trayer or xfce4-panel) the tray does not come up
# before the script, as at a login where autostart runs before the panel:
# the script starts it with `$E2E_TRAY_CONTROL start` (which returns once
# the tray can take the icon) and may stop it with `$E2E_TRAY_CONTROL stop`
# and start it anew, as a panel that restarts. Xfce's bus and notification
# service are there from the start.
#
# With E2E_WM=i3 a window manager runs too, up before the tray: i3 with its
# defaults for floating windows (a border and a title, as Debian's config
# keeps them), ready once it owns the WM_S0 selection.
#
# With E2E_MONITORS=two the X server is Xorg with its dummy driver and two
# monitors side by side, of different sizes: a 1280 x 1024 one at the origin
# and, right of it at (1280, 0), the primary one, 1024 x 768. The server
# runs as whoever runs the test: started as /usr/lib/xorg/Xorg itself, not
# through the Xorg wrapper, which lets only root or the console's user in.
#
# SELECTIONOWNER is the helper program built from ../helpers. The script
# may source ../lib/lib.sh. Exit code: the script's, or 77 (ctest's
# skip) when a tool the tray needs is missing.
set -u
source "$(dirname "$0")/../lib/wait.sh"

tray=${E2E_TRAY:-trayer}
edge=${E2E_TRAY_EDGE:-top}
# `xsession.sh --tray start|stop`: the late tray's control, run by the
# script in the session's environment.
if [[ ${1:-} == --tray ]]; then
  control=$2
  selectionowner=$E2E_SELECTIONOWNER
  workdir=$E2E_WORKDIR
else
  selectionowner=$1
  script=$2
  shift 2
fi

# The services that Xfce's panel and notification service need, started by
# this script as the bus would start them: the programs that the machine's
# own session bus starts for these names, as their packages install them.
service_program() { sed -n 's/^Exec=//p' "/usr/share/dbus-1/services/$1" 2>/dev/null | head -n1; }
xfconfd=$(service_program org.xfce.Xfconf.service)
xfce4_notifyd=$(service_program org.xfce.xfce4-notifyd.Notifications.service)

# X, its queries and its pictures (the scripts' libraries take them).
tools=(Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils xprop:x11-utils import:imagemagick convert:imagemagick)
bus_tools=(dbus-daemon:dbus-daemon dbus-send:dbus-bin dbus-monitor:dbus-bin)
case $tray in
  trayer) tools+=(trayer:trayer) ;;
  xfce4-panel) tools+=(xfce4-panel:xfce4-panel "${xfconfd:-xfconfd}:xfconf"
                       "${xfce4_notifyd:-xfce4-notifyd}:xfce4-notifyd" "${bus_tools[@]}") ;;
  lxqt-panel) tools+=(lxqt-panel:lxqt-panel lxqt-notificationd:lxqt-notificationd "${bus_tools[@]}") ;;
  *) echo "xsession: unknown tray $tray" >&2; exit 1 ;;
esac
[[ ${E2E_WM-} == i3 ]] && tools+=(i3:i3-wm)
if [[ ${E2E_MONITORS-} == two ]]; then
  tools+=(/usr/lib/xorg/Xorg:xserver-xorg-core xrandr:x11-xserver-utils)
  [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]] ||
    { echo "xsession: two monitors need Xorg's dummy driver (Debian: xserver-xorg-video-dummy); skipping" >&2; exit 77; }
fi
needs "${tools[@]}"

# The desktop's own programs (LXQt's panel and service are Qt programs)
# choose their platform as at a login: the headless default that the test
# runner sets for the unit tests would keep their windows off the screen.
unset QT_QPA_PLATFORM
# A UTF-8 locale, as every desktop login has, whatever the test runner
# got (a bare chroot or a CI job has none, and Qt warns).
export LC_ALL=C.UTF-8

pids=()
# Stops the processes started, the last first.
stop_all() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
}

# Prints the first line that the last process started writes to file $1,
# waiting up to 10 s; fails, showing log $2, when none comes.
told() {
  within_alive 10 "${pids[-1]}" test -s "$1" && head -n1 "$1" && return 0
  cat "$2" >&2
  return 1
}

start_x() {
  # Xvfb picks a free display itself and tells which (-displayfd), so two
  # runs at once can never share one. It never resets: by default it does
  # whenever its last client leaves, and a session without a tray yet has
  # none between the script's xdotool calls, so the program starting then
  # could find the display refusing it for a moment ("does not answer"). A
  # desktop's server runs on unchanged through its session.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
  pids+=($!)
  display=$(told "$workdir/display" "$workdir/xvfb.log") || { echo "xsession: could not start Xvfb" >&2; exit 1; }
  export DISPLAY=:$display
}

start_x_two_monitors() {
  mkdir -p "$workdir/xorg.conf.d"
  # No input devices of the machine's own: the tests type through XTest.
  cat >"$workdir/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 64000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2304 1024
  EndSubSection
EndSection
CONF
  /usr/lib/xorg/Xorg -displayfd 3 -config "$workdir/xorg.conf" -configdir "$workdir/xorg.conf.d" -noreset -nolisten tcp \
    -novtswitch -sharevts -logfile "$workdir/xorg.log" 3>"$workdir/display" >"$workdir/xorg.out" 2>&1 &
  pids+=($!)
  display=$(told "$workdir/display" "$workdir/xorg.out") || { echo "xsession: could not start Xorg" >&2; exit 1; }
  export DISPLAY=:$display
  if ! xrandr --addmode DUMMY1 1024x768 || ! xrandr --fb 2304x1024 --output DUMMY0 --mode 1280x1024 --pos 0x0 \
      --output DUMMY1 --mode 1024x768 --pos 1280x0 --primary; then
    echo "xsession: could not set up the two monitors" >&2
    exit 1
  fi
}

start_i3() {
  printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$workdir/i3.config"
  i3 -c "$workdir/i3.config" >"$workdir/i3.log" 2>&1 &
  pids+=($!)
  if ! "$selectionowner" WM_S0 10000; then
    echo "xsession: i3 did not take the WM_S0 selection" >&2
    cat "$workdir/i3.log" >&2
    exit 1
  fi
}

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
# first-run question. xfce4-notifyd logs every notification it shows, as a
# user who turned the log on would have it ("always", every application),
# so a script can read what the service kept.
write_xfce_settings() {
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
  cat >"$channel/xfce4-notifyd.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-notifyd" version="1.0">
  <property name="notification-log" type="bool" value="true"/>
  <property name="log-level" type="uint" value="1"/>
  <property name="log-level-apps" type="uint" value="0"/>
  <property name="log-max-size" type="uint" value="100"/>
  <property name="do-not-disturb" type="bool" value="false"/>
</channel>
XML
}

# One panel along the bottom edge holding only the statusnotifier plugin,
# the look (theme, icons) that LXQt installs, and the notification service's
# settings written out rather than left to defaults: it keeps up to 10
# notifications that expired unread, and shows its balloons at the top
# right, away from the panel and from the corner where the calculator
# opens, so a balloon never takes a click meant for either.
write_lxqt_settings() {
  mkdir -p "$1/lxqt"
  cat >"$1/lxqt/lxqt.conf" <<'INI'
[General]
__userfile__=true
theme=Clearlooks
icon_theme=Adwaita
single_click_activate=false

[Qt]
style=Fusion
doubleClickInterval=400
INI
  cat >"$1/lxqt/panel.conf" <<'INI'
[General]
__userfile__=true
panels=panel1

[panel1]
position=Bottom
desktop=0
alignment=0
width=100
width-percent=true
panelSize=28
iconSize=22
lineCount=1
hidable=false
lockPanel=true
reserve-space=true
plugins=statusnotifier

[statusnotifier]
type=statusnotifier
alignment=Left
attentionPeriod=5
autoHideList=@Invalid()
hideList=@Invalid()
INI
  cat >"$1/lxqt/notifications.conf" <<'INI'
[General]
__userfile__=true
placement=top-right
server_decides=10
unattendedMaxNum=10
doNotDisturb=false
screenWithMouse=false
width=300
spacing=6
INI
}

# Starts the desktop's program $1... with this run's private settings,
# cache and data folders in place of a user's, for the teardown to stop;
# its output goes to $workdir/NAME.log, NAME being the program's own.
start_private() {
  env XDG_CONFIG_HOME="$workdir/config" XDG_CACHE_HOME="$workdir/cache" XDG_DATA_HOME="$workdir/data" \
    "$@" >>"$workdir/$(basename "$1").log" 2>&1 &
  pids+=($!)
}

# Starts a D-Bus session bus that activates nothing: every service on it is
# one that this script started, whatever else the machine has installed
# (another desktop's notification service, say, which the bus might pick
# and which might never answer here). Exports its address.
start_session_bus() {
  dbus-daemon --config-file="$(dirname "$0")/../../support/privatebus.conf" --address="unix:dir=$workdir" \
    --nofork --nopidfile --print-address=3 3>"$workdir/bus" >"$workdir/bus.log" 2>&1 &
  pids+=($!)
  local address
  address=$(told "$workdir/bus" "$workdir/bus.log") || { echo "xsession: could not start a D-Bus session bus" >&2; exit 1; }
  export DBUS_SESSION_BUS_ADDRESS=$address
}

# Starts the service $2... (start_private) that takes the name $1 on the
# bus, and waits up to 15 s until it owns the name: asked before, the bus
# would answer that nobody does.
start_service() {
  local name=$1
  shift
  start_private "$@"
  within_alive 15 "${pids[-1]}" bus_named "$name" && return 0
  echo "xsession: $1 did not take the name $name on the bus" >&2
  cat "$workdir/$(basename "$1").log" >&2
  exit 1
}

# Succeeds once a StatusNotifier host has registered with the watcher.
host_registered() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q "boolean true"
}

# Waits up to 15 s for the panel, the last process started, to register as
# the StatusNotifier host; $1 names it and $2 is its log.
await_host() {
  within_alive 15 "${pids[-1]}" host_registered && return 0
  echo "xsession: $1 did not register as a StatusNotifier host" >&2
  cat "$2" >&2
  exit 1
}

# Succeeds once the name $1 has an owner on the bus.
bus_named() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q "boolean true"
}

# Fails unless the notification service answers GetServerInformation
# (Debian package $1).
await_notifications() {
  if ! dbus-send --session --print-reply --dest=org.freedesktop.Notifications /org/freedesktop/Notifications \
      org.freedesktop.Notifications.GetServerInformation >/dev/null; then
    echo "xsession: no notification service on the bus (Debian: $1)" >&2
    exit 1
  fi
}

# The bus with Xfce's settings service (xfconfd, which the panel and the
# notification service read their settings from) and xfce4-notifyd.
start_xfce4_bus() {
  write_xfce_settings "$workdir/config"
  start_session_bus
  start_service org.xfce.Xfconf "$xfconfd"
  start_service org.freedesktop.Notifications "$xfce4_notifyd"
  await_notifications xfce4-notifyd
}

start_xfce4_panel_alone() {
  start_private xfce4-panel --disable-wm-check
  await_host xfce4-panel "$workdir/xfce4-panel.log"
}

start_xfce4_panel() {
  start_xfce4_bus
  start_xfce4_panel_alone
}

start_lxqt_panel() {
  write_lxqt_settings "$workdir/config"
  start_session_bus
  start_private lxqt-panel
  await_host lxqt-panel "$workdir/lxqt-panel.log"
  # The service puts its own icon in the tray once it keeps a notification,
  # and looks for the tray only at its start (and then every 5 s): started
  # after the host, it finds it at once.
  start_service org.freedesktop.Notifications lxqt-notificationd
  await_notifications lxqt-notificationd
}

# The late tray's control: starts the tray, recording what it started for
# the session's teardown, or stops it.
if [[ -n ${control:-} ]]; then
  case $control in
    start)
      case $tray in
        trayer) start_trayer ;;
        xfce4-panel) start_xfce4_panel_alone ;;
      esac
      printf '%s\n' "${pids[@]}" >"$workdir/tray.pids"
      ;;
    stop)
      mapfile -t pids <"$workdir/tray.pids"
      stop_all
      : >"$workdir/tray.pids"
      ;;
  esac
  exit 0
fi

workdir=$(mktemp -d)
# The session's own runtime folder, as a login gives one: what the program
# keeps there (the lock of its one copy per session, without a session bus)
# is this run's alone.
export XDG_RUNTIME_DIR=$workdir/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
cleanup() {
  [[ -s $workdir/tray.pids ]] && mapfile -t -O ${#pids[@]} pids <"$workdir/tray.pids"
  stop_all
  rm -rf "$workdir"
}
trap cleanup EXIT
started=$(date +%s%3N)
if [[ ${E2E_MONITORS-} == two ]]; then start_x_two_monitors; else start_x; fi
[[ ${E2E_WM-} == i3 ]] && start_i3

if [[ -n ${E2E_TRAY_LATE:-} ]]; then
  case $tray in
    trayer) unset DBUS_SESSION_BUS_ADDRESS ;;
    xfce4-panel) start_xfce4_bus ;;
    *) echo "xsession: $tray cannot come late" >&2; exit 1 ;;
  esac
  : >"$workdir/tray.pids"
  export E2E_TRAY_CONTROL="$workdir/tray-control"
  printf '#!/bin/sh\nexec bash %q --tray "$1"\n' "$(realpath "$0")" >"$E2E_TRAY_CONTROL"
  chmod +x "$E2E_TRAY_CONTROL"
  export E2E_SELECTIONOWNER=$selectionowner E2E_TRAY=$tray E2E_TRAY_EDGE=$edge
else
  case $tray in
    trayer) start_trayer ;;
    xfce4-panel) start_xfce4_panel ;;
    lxqt-panel) start_lxqt_panel ;;
  esac
fi
# How long the desktop took to come up, for whoever times the tests.
echo "xsession: X and $tray ready in $(($(date +%s%3N) - started)) ms" >&2

# The program under test talks to this display only, through X11.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
export E2E_WORKDIR=$workdir E2E_TRAY=$tray
bash "$script" "$@"
