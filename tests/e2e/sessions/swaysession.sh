#!/usr/bin/env bash
# Runs one end-to-end script in a headless sway session, the Wayland desktop
# most unlike the X trays: sway (1.7 to 1.10) on one 1024 x 768 output with
# XWayland running from the start, swaybar along the top edge with its tray
# (a StatusNotifier host and watcher), on a private D-Bus session bus.
# Everything of the session is torn down whatever happens.
#
#   swaysession.sh BUILD PROGRAM SCRIPT [ARGS...]
#
# The session's user runs the program as installed from the build tree
# BUILD into the session's own folder, which that user may read wherever
# the checkout lies (a clone under /root, say, is closed to it); PROGRAM is the
# program's path within an install prefix (bin/ombrix). SCRIPT gets the
# installed program's path and then ARGS.
#
# E2E_VIRTUALPOINTER names the helper built from ../helpers (the ctest
# registration sets it). A headless sway has no input device, so its seat
# offers no pointer; the helper adds one, after which sway's own
#   swaymsg seat seat0 cursor set X Y
#   swaymsg seat seat0 cursor press|release button1|button2|button3
# move and click it, for swaybar and XWayland windows alike.
#
# sway refuses to run as root. Run as root (as ctest is), the session runs as
# E2E_SWAY_USER (default nobody) in a private PID namespace, so that nothing
# it started outlives it; the script itself runs as root and gets the means
# to act as that user. Run as anyone else, the session is that user's.
#
# The script runs once sway answers on its IPC socket, XWayland takes
# clients and has its window manager, and swaybar has registered as the
# StatusNotifier host. It gets:
#   WAYLAND_DISPLAY, XDG_RUNTIME_DIR, SWAYSOCK  the compositor (swaymsg, grim)
#   DISPLAY            XWayland; root may connect too (xdotool, xwininfo)
#   DBUS_SESSION_BUS_ADDRESS  the private bus; root may connect and monitor
#   E2E_AS_USER        a command that runs its arguments as the session user,
#                      with a private HOME, XDG_* folders and TMPDIR
#   E2E_WORKDIR        a folder for the run, writable by the session user
#   QT_QPA_PLATFORM=xcb  the program under test goes through XWayland (it
#                      must be started without WAYLAND_DISPLAY)
# The script may source ../lib/lib.sh, whose lib/sway.sh holds what only
# this session offers. Exit code: the script's, or 77 (ctest's skip) when a
# tool is missing.
set -u
source "$(dirname "$0")/../lib/wait.sh"

if (($# < 3)); then
  echo "usage: swaysession.sh BUILD PROGRAM SCRIPT [ARGS...]" >&2
  exit 1
fi

needs sway:sway swaybar:sway swaymsg:sway Xwayland:xwayland grim:grim dbus-daemon:dbus-daemon dbus-send:dbus-bin \
  dbus-monitor:dbus-bin xprop:x11-utils xwininfo:x11-utils xdotool:xdotool xhost:x11-xserver-utils jq:jq \
  import:imagemagick convert:imagemagick setpriv:util-linux unshare:util-linux cmake:cmake
# A UTF-8 locale, as every desktop login has, whatever the test runner
# got (a bare chroot or a CI job has none, and Qt warns).
export LC_ALL=C.UTF-8
pointer=${E2E_VIRTUALPOINTER:-}
if [[ ! -x $pointer ]]; then
  echo "swaysession: E2E_VIRTUALPOINTER must name the built virtualpointer helper" >&2
  exit 1
fi

# Root: start again as the first process of a PID namespace of its own. When
# it ends, however it ends (a ctest time-out kills unshare, which kills it),
# the kernel ends every process of the session: sway starts swaybar,
# XWayland and its exec'd commands detached from itself, out of reach of a
# kill by process id. The namespace's own /proc is mounted private; the
# root's propagation stays as it is, since in a chroot the root is no mount
# point whose propagation could be changed.
if ((EUID == 0)) && [[ -z ${E2E_SWAY_NAMESPACE:-} ]]; then
  exec unshare --pid --fork --kill-child --mount-proc --propagation unchanged \
    env E2E_SWAY_NAMESPACE=1 bash "$0" "$@"
fi

build=$1
program=$2
script=$3
shift 3

# Whatever this script writes for the session's user (its configuration,
# the installed program) that user may read, whatever umask the test got.
umask 022
workdir=$(mktemp -d)
# Nothing of the session depends on the folder the test runs in, which its
# user may not enter.
cd "$workdir" || exit 1
pids=()
cleanup() {
  local pid i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || continue
    # sway takes swaybar and XWayland down with it; give it time to.
    within 5 not kill -0 "$pid" 2>/dev/null
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap cleanup EXIT

if ((EUID == 0)); then
  user=${E2E_SWAY_USER:-nobody}
  group=$(id -gn "$user") || exit 1
  as_user=(setpriv --reuid="$user" --regid="$group" --clear-groups)
  chown "$user:$group" "$workdir"
else
  user=$(id -un)
  as_user=()
fi
run=$workdir/run
mkdir -p "$workdir"/{run,home,config,cache,data,tmp}
chmod 700 "$run"

# What the session's user runs or reads, copied into its folder: the
# program as installed, the pointer helper and the bus's configuration.
cmake --install "$build" --prefix "$workdir/prefix" >"$workdir/install.log" 2>&1 ||
  { cat "$workdir/install.log" >&2; echo "swaysession: could not install the program from $build" >&2; exit 1; }
install -m 755 -D -t "$workdir/helpers" "$pointer"
pointer=$workdir/helpers/$(basename "$pointer")
install -m 644 -t "$workdir/helpers" "$(dirname "$0")/../../support/privatebus.conf"
[[ -z ${as_user[*]} ]] || chown "$user:$group" "$workdir"/{run,home,config,cache,data,tmp}

# The wrapper the script gets: the user, and the private folders that keep
# the run from reading or writing anything of the machine's users.
cat >"$workdir/as-user" <<EOF
#!/bin/sh
exec ${as_user[*]} env HOME='$workdir/home' USER='$user' LOGNAME='$user' \\
  XDG_CONFIG_HOME='$workdir/config' XDG_CACHE_HOME='$workdir/cache' \\
  XDG_DATA_HOME='$workdir/data' XDG_RUNTIME_DIR='$run' TMPDIR='$workdir/tmp' "\$@"
EOF
chmod 755 "$workdir/as-user"
as="$workdir/as-user"
"$as" test -x "$pointer" || { echo "swaysession: $user may not run $pointer" >&2; exit 1; }

fail_with_log() {
  echo "swaysession: $1" >&2
  [[ -z ${2:-} ]] || cat "$2" >&2
  exit 1
}

started=$(date +%s%3N)

# The bus: nothing is started behind the test's back (the machine's
# notification daemon, portals), and root may connect, to drive and watch
# the program as the X scripts do.
"$as" dbus-daemon --config-file="$workdir/helpers/privatebus.conf" --address="unix:path=$run/bus" \
  --nofork --nopidfile --print-address=3 \
  3>"$workdir/bus.address" >"$workdir/bus.log" 2>&1 &
pids+=($!)
within_alive 20 "${pids[-1]}" test -s "$workdir/bus.address" || fail_with_log "could not start a D-Bus session bus" "$workdir/bus.log"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$workdir/bus.address")

# One output of the X tests' size; the bar holds the tray only. The exec'd
# command tells what sway gives its clients: the names of its Wayland
# socket and of XWayland's display (whole, or not at all).
cat >"$workdir/sway.config" <<EOF
output * resolution 1024x768 position 0 0
xwayland force
font pango:DejaVu Sans 10
bar {
  position top
  height 24
  font pango:DejaVu Sans 10
  workspace_buttons no
  tray_output *
}
exec env >'$workdir/sway.env.part' && mv '$workdir/sway.env.part' '$workdir/sway.env'
EOF
export XDG_RUNTIME_DIR=$run
export SWAYSOCK=$run/sway.sock
unset WAYLAND_DISPLAY DISPLAY
# Headless and drawn by the CPU: no GPU, no seat, no input devices to open.
WLR_BACKENDS=headless WLR_RENDERER=pixman "$as" sway --config "$workdir/sway.config" >"$workdir/sway.log" 2>&1 &
sway=$!
pids+=($sway)
sway_answers() { swaymsg -t get_version >/dev/null 2>&1; }
within_alive 20 $sway sway_answers || fail_with_log "sway did not start" "$workdir/sway.log"
within_alive 20 $sway test -s "$workdir/sway.env" || fail_with_log "sway ran no command" "$workdir/sway.log"
WAYLAND_DISPLAY=$(sed -n 's/^WAYLAND_DISPLAY=//p' "$workdir/sway.env")
DISPLAY=$(sed -n 's/^DISPLAY=//p' "$workdir/sway.env")
[[ -n $WAYLAND_DISPLAY && -n $DISPLAY ]] || fail_with_log "sway gave no WAYLAND_DISPLAY or no DISPLAY" "$workdir/sway.env"
export WAYLAND_DISPLAY DISPLAY

# XWayland is usable once its window manager (sway's) has announced itself
# on the root window. Root, the script's user, gets in beside the session's.
x_ready() { "$as" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within_alive 20 $sway x_ready || fail_with_log "XWayland did not come up on $DISPLAY" "$workdir/sway.log"
if ((EUID == 0)); then
  "$as" xhost +si:localuser:root >/dev/null || fail_with_log "could not let root into XWayland"
fi

"$as" "$pointer" >"$workdir/pointer.out" 2>"$workdir/pointer.log" &
pids+=($!)
has_pointer() {
  swaymsg -t get_seats 2>/dev/null | jq -e '.[] | select(.name == "seat0") | .capabilities % 2 == 1' >/dev/null
}
within_alive 20 "${pids[-1]}" has_pointer || fail_with_log "sway's seat got no pointer" "$workdir/pointer.log"

host_registered() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q "boolean true"
}
within_alive 20 $sway host_registered || fail_with_log "swaybar did not register as a StatusNotifier host" "$workdir/sway.log"
echo "swaysession: ready in $(($(date +%s%3N) - started)) ms (user $user, $WAYLAND_DISPLAY, DISPLAY $DISPLAY)"

export XDG_RUNTIME_DIR SWAYSOCK DBUS_SESSION_BUS_ADDRESS
export E2E_AS_USER=$as
export E2E_WORKDIR=$workdir
export QT_QPA_PLATFORM=xcb
bash "$script" "$workdir/prefix/$program" "$@"
