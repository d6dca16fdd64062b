#!/usr/bin/env bash
# Runs one end-to-end script against a real X server with a real system tray:
# starts Xvfb on a free display, then trayer, waits until the tray owns the
# _NET_SYSTEM_TRAY_S0 selection (icons can embed from then on), runs the
# script with DISPLAY set, and tears everything down, whatever happens.
#
#   xsession.sh SELECTIONOWNER SCRIPT [ARGS...]
#
# SELECTIONOWNER is the helper program built next to this file. The script
# may source lib.sh from this folder. Exit code: the script's, or 77 (ctest's
# skip) when Xvfb, trayer or xdotool are missing.
set -u

selectionowner=$1
script=$2
shift 2

for tool in Xvfb trayer xdotool xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "xsession: $tool is not installed (Debian: xvfb trayer xdotool x11-utils); skipping" >&2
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

# Xvfb picks a free display itself and tells which (-displayfd), so two runs
# at once can never share one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$workdir/display" >"$workdir/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
  if [[ -s $workdir/display ]]; then display=":$(head -n1 "$workdir/display")"; break; fi
  kill -0 "${pids[-1]}" 2>/dev/null || break
  sleep 0.05
done
if [[ -z $display ]]; then
  echo "xsession: could not start Xvfb" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=$display

# The tray sits at the top, centred, so a menu opened on its icon has room
# to open centred on the pointer.
trayer --edge top --align center --widthtype request --height 28 --SetDockType true \
  --transparent false >"$workdir/trayer.log" 2>&1 &
pids+=($!)
if ! "$selectionowner" _NET_SYSTEM_TRAY_S0 10000; then
  echo "xsession: trayer did not take the tray selection" >&2
  cat "$workdir/trayer.log" >&2
  exit 1
fi

# The program under test talks to this display only: X11, the XEmbed tray
# (no desktop notification service over D-Bus).
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export E2E_WORKDIR=$workdir
bash "$script" "$@"
