# Failing, and waiting for a state: the polling that waits go through.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the command $2... every 20 ms until it succeeds, for up to $1
# seconds; prints what the run that succeeded printed.
within() {
  local deadline=$((SECONDS + $1)) out
  shift
  while ((SECONDS <= deadline)); do
    if out=$("$@"); then
      [[ -z $out ]] || echo "$out"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# Succeeds when the command $1... fails.
not() { ! "$@"; }

# Millisecond clock.
now_ms() { date +%s%3N; }
