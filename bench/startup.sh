#!/usr/bin/env bash
# Start-up cost of the program next to a bare Qt 6 window, on a private Xvfb
# with a system tray (tests/e2e/sessions/xsession.sh):
#  - time from exec to the splash (493 x 360) being mapped, against the bare
#    window of the same size started the same way; the median of RUNS runs;
#  - resident memory (VmRSS) in the tray state, 2.5 s after start, against
#    the bare window's at the same moment.
#
#   bench/startup.sh BUILD_DIR [RUNS]
#
# BUILD_DIR holds the built `ombrix`, `startup_barewindow`,
# `startup_mapwatch` and tests/e2e/helpers/selectionowner.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
runs=${2:-15}

find_built() { find "$build" -type f -perm -u+x -name "$1" | head -1; }
ombrix=$build/bin/ombrix
bare=$(find_built startup_barewindow)
mapwatch=$(find_built startup_mapwatch)
selectionowner=$(find_built selectionowner)
for f in "$ombrix" "$bare" "$mapwatch" "$selectionowner"; do
  [[ -x $f ]] || { echo "startup.sh: build ombrix, startup_barewindow, startup_mapwatch, selectionowner first" >&2; exit 2; }
done

measure=$(mktemp)
trap 'rm -f "$measure"' EXIT
cat >"$measure" <<'INNER'
# measure RUNS MAPWATCH BARE OMBRIX: prints "name median_ms rss_kB" for each.
set -eu
runs=$1 mapwatch=$2
names=(bare ombrix)
declare -A program=([bare]=$3 [ombrix]=$4) times=() rss=()
cd "$E2E_WORKDIR"
# The two take turns run by run, so that a busy moment of a shared machine
# falls on both alike.
for ((i = 1; i <= runs; i++)); do
  for name in "${names[@]}"; do
    read -r pid ms < <("$mapwatch" 493x360 "${program[$name]}")
    if ((i == 1)); then sleep 2.5; rss[$name]=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status"); fi
    kill "$pid"
    if [[ $ms == timeout ]]; then echo "startup.sh: $name did not map within 10 s" >&2; else times[$name]+="$ms "; fi
    sleep 0.2
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
for name in "${names[@]}"; do echo "$name $(median <<<"${times[$name]}") ${rss[$name]}"; done
INNER
result=$("$here/../tests/e2e/sessions/xsession.sh" "$selectionowner" "$measure" "$runs" "$mapwatch" "$bare" "$ombrix")
echo "$result" | awk '
  {name[NR] = $1; ms[NR] = $2; rss[NR] = $3}
  END {
    printf "%-8s %14s %12s\n", "", "exec->map ms", "VmRSS MB"
    for (i = 1; i <= NR; i++) printf "%-8s %14.1f %12.1f\n", name[i], ms[i], rss[i] / 1024
    printf "ratio    %14.2f\n", ms[2] / ms[1]
  }'
