#!/usr/bin/env bash
# Start-up cost of the program next to bare Qt 6 windows, in each of the
# settings of bench/session.sh (nobus, bus, xfce; BENCH_SETTINGS picks):
#  - the time from exec to the splash (493 x 360) being mapped, against
#    bare windows of the same size started the same way: an empty one, and
#    one with a label and a progress bar as the splash has (the reference:
#    any window with text pays for the font database before it maps); the
#    median of RUNS runs, the candidates taking turns run by run, so that a
#    busy moment of a shared machine falls on all alike;
#  - the resident memory (VmRSS, and of it the anonymous part, RssAnon) in
#    the tray state, 2.5 s after start, in the first round.
#
#   bench/startup.sh BUILD_DIR [RUNS] [PROGRAM...]
#
# PROGRAM defaults to BUILD_DIR/bin/ombrix; name several (an older build
# and a newer one) to compare them in one run.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
runs=${2:-15}
shift $(($# > 1 ? 2 : 1))
programs=("$@")
((${#programs[@]})) || programs=("$build/bin/ombrix")
for p in "${programs[@]}"; do [[ -x $p ]] || { echo "startup.sh: $p is no program" >&2; exit 2; }; done

measure=$(mktemp)
trap 'rm -f "$measure"' EXIT
cat >"$measure" <<'INNER'
# measure RUNS PROGRAM...: prints "name median_ms rss_kB anon_kB" for each
# candidate.
set -eu
runs=$1
shift
names=(bare bare+text) commands=("$BENCH_BARE" "$BENCH_BARE --text")
for p in "$@"; do names+=("$p"); commands+=("$p"); done
declare -A times=() rss=() anon=()
# Waits until process $1 has ended (a zombie has): a program that still
# held the session would take the next start for a second one.
gone() { for ((t = 0; t < 500; t++)); do [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) =~ ^(Z|X|)$ ]] && return; sleep 0.01; done; }
for ((i = 1; i <= runs; i++)); do
  for ((c = 0; c < ${#names[@]}; c++)); do
    name=${names[c]}
    # shellcheck disable=SC2086 # the command's words
    read -r pid ms < <("$BENCH_MAPWATCH" 493x360 ${commands[c]})
    if ((i == 1)); then
      sleep 2.5
      rss[$name]=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
      anon[$name]=$(awk '/^RssAnon/ {print $2}' "/proc/$pid/status")
    fi
    kill "$pid"
    gone "$pid"
    if [[ $ms == timeout ]]; then echo "startup.sh: $name did not map within 10 s" >&2; else times[$name]+="$ms "; fi
  done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
for name in "${names[@]}"; do echo "$name $(median <<<"${times[$name]}") ${rss[$name]} ${anon[$name]}"; done
INNER

for setting in ${BENCH_SETTINGS:-nobus bus xfce}; do
  result=$("$here/session.sh" "$setting" "$build" "$measure" "$runs" "${programs[@]}")
  echo "$result" | awk -v setting="$setting" -v runs="$runs" '
    {name[NR] = $1; ms[NR] = $2; rss[NR] = $3; anon[NR] = $4}
    END {
      printf "%s, medians of %d runs; ratios to bare+text\n", setting, runs
      printf "%-32s %9s %6s %9s %6s %9s\n", "", "map ms", "ratio", "VmRSS MB", "ratio", "anon MB"
      for (i = 1; i <= NR; i++)
        printf "%-32s %9.1f %6.2f %9.1f %6.2f %9.1f\n", name[i], ms[i], ms[i] / ms[2], rss[i] / 1024, rss[i] / rss[2], anon[i] / 1024
    }'
done
