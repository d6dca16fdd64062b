#!/usr/bin/env bash
# Start-up cost of the program next to a bare Qt 6 window, on a private Xvfb
# with a system tray (tests/e2e/xsession.sh):
#  - time from exec to the splash (493 x 360) being mapped, against the bare
#    window of the same size started the same way; the median of RUNS runs;
#  - resident memory (VmRSS) in the tray state, 2.5 s after start, against
#    the bare window's at the same moment.
#
#   bench/startup.sh BUILD_DIR [RUNS]
#
# BUILD_DIR holds the built `ombrix`, `startup_barewindow`,
# `startup_mapwatch` and tests/e2e/selectionowner.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
runs=${2:-15}

find_built() { find "$build" -type f -perm -u+x -name "$1" | head -1; }
ombrix=$(find_built ombrix)
bare=$(find_built startup_barewindow)
mapwatch=$(find_built startup_mapwatch)
selectionowner=$(find_built selectionowner)
for f in "$ombrix" "$bare" "$mapwatch" "$selectionowner"; do
  [[ -x $f ]] || { echo "startup.sh: build ombrix, startup_barewindow, startup_mapwatch, selectionowner first" >&2; exit 2; }
done

measure=$(mktemp)
trap 'rm -f "$measure"' EXIT
cat >"$measure" <<INNER
set -eu
median() { sort -n | awk '{a[NR] = \$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
run() {  # name program: prints "name median_ms rss_kB"
  local name=\$1 program=\$2 times=() pid ms rss=0
  cd "\$E2E_WORKDIR"
  for i in \$(seq $runs); do
    read -r pid ms < <("$mapwatch" 493x360 "\$program")
    if ((i == 1)); then sleep 2.5; rss=\$(awk '/VmRSS/ {print \$2}' /proc/\$pid/status); fi
    kill \$pid; wait \$pid 2>/dev/null || true
    times+=("\$ms")
    sleep 0.2
  done
  echo "\$name \$(printf '%s\n' "\${times[@]}" | median) \$rss"
}
run bare "$bare"
run ombrix "$ombrix"
INNER
result=$("$here/../tests/e2e/xsession.sh" "$selectionowner" "$measure")
echo "$result" | awk '
  {name[NR] = $1; ms[NR] = $2; rss[NR] = $3}
  END {
    printf "%-8s %14s %12s\n", "", "exec->map ms", "VmRSS MB"
    for (i = 1; i <= NR; i++) printf "%-8s %14.1f %12.1f\n", name[i], ms[i], rss[i] / 1024
    printf "ratio    %14.2f\n", ms[2] / ms[1]
  }'
