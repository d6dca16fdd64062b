#!/usr/bin/env bash
# Wake-ups of the program in the tray state: from SETTLE seconds after
# start (default 5), over SECONDS seconds (default 60), the context switches
# of each of its threads (voluntary ones: a thread that slept and woke; the
# kernel's count in /proc/PID/task/TID/status), in the settings of
# bench/session.sh (BENCH_SETTINGS, default "nobus bus"). The bare window
# with text is measured alike, for reference.
#
#   bench/wakeups.sh BUILD_DIR [SECONDS] [SETTLE] [PROGRAM...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
seconds=${2:-60}
settle=${3:-5}
shift $(($# > 3 ? 3 : $#))
programs=("$@")
((${#programs[@]})) || programs=("$build/bin/ombrix")

watch=$(mktemp)
trap 'rm -f "$watch"' EXIT
cat >"$watch" <<'INNER'
# watch SECONDS SETTLE PROGRAM...: prints "name thread wake-ups" lines and
# "name total N".
set -eu
seconds=$1 settle=$2
shift 2
names=(bare+text) commands=("$BENCH_BARE --text")
for p in "$@"; do names+=("$p"); commands+=("$p"); done
# "tid name switches" for every thread of process $1.
switches() {
  local task
  for task in /proc/$1/task/*; do
    echo "${task##*/} $(tr ' ' '_' <"$task/comm") $(awk '/^(non)?voluntary_ctxt_switches/ {n += $2} END {print n}' "$task/status")"
  done
}
for ((c = 0; c < ${#names[@]}; c++)); do
  # shellcheck disable=SC2086 # the command's words
  ${commands[c]} >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  before=$(switches $pid)
  sleep "$seconds"
  after=$(switches $pid)
  kill $pid
  wait $pid 2>/dev/null || true
  # A thread that came in between counts whole; one that ended woke at
  # least to end, and counts once.
  awk -v name="${names[c]}" '
    FNR == NR {before[$1] = $3; thread[$1] = $2; next}
    {n = $3 - before[$1]; total += n; print name, $2 "(" $1 ")", n; delete thread[$1]}
    END {
      for (tid in thread) {total += 1; print name, thread[tid] "(" tid ",ended)", 1}
      print name, "total", total + 0
    }' <(echo "$before") <(echo "$after")
done
INNER

for setting in ${BENCH_SETTINGS:-nobus bus}; do
  echo "$setting: wake-ups from $settle s after start, over $seconds s"
  "$here/session.sh" "$setting" "$build" "$watch" "$seconds" "$settle" "${programs[@]}" |
    awk '{printf "  %-34s %-24s %6s\n", $1, $2, $3}'
done
