#!/usr/bin/env bash
# Instructions from exec to the first window being mapped, under callgrind,
# for the program and the bare windows of bench/startup.sh, in the settings
# of bench/session.sh (BENCH_SETTINGS, default nobus). Callgrind counts the
# instructions of every thread up to the program's first xcb_map_window
# call (--dump-before), whatever the machine's load; the program is then
# stopped.
#
#   bench/startup_callgrind.sh BUILD_DIR [PROGRAM...]
#
# BENCH_KEEP=FOLDER keeps the profiles there, for callgrind_annotate.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
shift
programs=("$@")
((${#programs[@]})) || programs=("$build/bin/ombrix")
command -v valgrind >/dev/null || { echo "startup_callgrind.sh: valgrind not installed (Debian: valgrind)" >&2; exit 2; }

count=$(mktemp)
trap 'rm -f "$count"' EXIT
cat >"$count" <<'INNER'
# count PROGRAM...: prints "name instructions" for each candidate.
set -eu
names=(bare bare+text) commands=("$BENCH_BARE" "$BENCH_BARE --text")
for p in "$@"; do names+=("$p"); commands+=("$p"); done
for ((c = 0; c < ${#names[@]}; c++)); do
  out=$E2E_WORKDIR/callgrind.$c
  # shellcheck disable=SC2086 # the command's words
  valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out.%p" \
    ${commands[c]} 2>"$out.log" &
  pid=$!
  # The first dump is the one before the first map.
  for ((t = 0; t < 6000; t++)); do [[ -s $out.$pid.1 ]] && break; sleep 0.01; done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [[ -s $out.$pid.1 ]] || { echo "startup_callgrind.sh: ${names[c]} mapped no window" >&2; cat "$out.log" >&2; exit 1; }
  echo "${names[c]} $(awk '/^summary:/ {print $2}' "$out.$pid.1")"
  [[ -z ${BENCH_KEEP:-} ]] || cp "$out.$pid.1" "$BENCH_KEEP/callgrind.$BENCH_SETTING.$(basename "${names[c]}").$c"
done
INNER

[[ -z ${BENCH_KEEP:-} ]] || BENCH_KEEP=$(cd "$BENCH_KEEP" && pwd)
export BENCH_KEEP
for setting in ${BENCH_SETTINGS:-nobus}; do
  "$here/session.sh" "$setting" "$build" "$count" "${programs[@]}" | awk -v setting="$setting" '
    {name[NR] = $1; n[NR] = $2}
    END {
      printf "%s: instructions to the first map (callgrind); ratios to bare+text\n", setting
      for (i = 1; i <= NR; i++) printf "%-32s %14.1f M %6.2f\n", name[i], n[i] / 1e6, n[i] / n[2]
    }'
done
