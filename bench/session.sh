#!/usr/bin/env bash
# Runs a bench script in a private desktop session of one of the three
# settings the start-up figures are taken in (tests/e2e/sessions/xsession.sh makes
# the session):
#   nobus  Xvfb and trayer, a classic XEmbed tray; no session bus
#   bus    the same with a session bus of its own on which nothing runs
#          (no StatusNotifier watcher, no notification service)
#   xfce   Xvfb and Xfce's panel, a StatusNotifier host, with xfce4-notifyd
#          on the session bus
#
#   bench/session.sh SETTING BUILD_DIR SCRIPT [ARGS...]
#
# The script runs in the session's working folder with BENCH_MAPWATCH,
# BENCH_BARE and BENCH_SETTING set; BUILD_DIR holds the built
# startup_mapwatch, startup_barewindow and tests/e2e/helpers/selectionowner.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
setting=$1
build=$(cd "$2" && pwd)
script=$3
shift 3

find_built() { find "$build" -type f -perm -u+x -name "$1" | head -1; }
mapwatch=$(find_built startup_mapwatch)
bare=$(find_built startup_barewindow)
selectionowner=$(find_built selectionowner)
for f in "$mapwatch" "$bare" "$selectionowner"; do
  [[ -x $f ]] || { echo "session.sh: build startup_mapwatch, startup_barewindow and selectionowner first" >&2; exit 2; }
done

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -eu
cd "$E2E_WORKDIR"
if [[ $BENCH_SETTING == bus ]]; then
  dbus-daemon --config-file="$BENCH_BUSCONFIG" --address="unix:dir=$E2E_WORKDIR" --nofork --nopidfile \
    --print-address=3 3>"$E2E_WORKDIR/bus" 2>/dev/null &
  bus=$!
  trap 'kill $bus' EXIT
  for ((i = 0; i < 500; i++)); do [[ -s $E2E_WORKDIR/bus ]] && break; sleep 0.01; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_WORKDIR/bus")
  export DBUS_SESSION_BUS_ADDRESS
fi
script=$1
shift
bash "$script" "$@"
INNER

case $setting in
  nobus | bus) tray=trayer ;;
  xfce) tray=xfce4-panel ;;
  *) echo "session.sh: setting nobus, bus or xfce, not $setting" >&2; exit 2 ;;
esac
E2E_TRAY=$tray BENCH_SETTING=$setting BENCH_MAPWATCH=$mapwatch BENCH_BARE=$bare \
  BENCH_BUSCONFIG=$here/../tests/support/privatebus.conf \
  "$here/../tests/e2e/sessions/xsession.sh" "$selectionowner" "$inner" "$script" "$@"
