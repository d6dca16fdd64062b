# Failing or skipping, and waiting for a state: every wait with a time
# limit polls through `within`. The session runners (xsession.sh,
# swaysession.sh) source this file too.

fail() {
  echo "FAIL: $*" >&2
  if [[ -s ${E2E_WORKDIR:-}/ombrix.log ]]; then
    echo "the program's output:" >&2
    cat "$E2E_WORKDIR/ombrix.log" >&2
  fi
  exit 1
}

# Skips the script (exit 77, ctest's skip) with the reason unless every
# program named is installed. Each is named PROGRAM:PACKAGE, PACKAGE being
# the Debian package that brings it, so the reason says what to install.
needs() {
  local tool
  local -a missing=() packages=()
  for tool; do
    command -v "${tool%%:*}" >/dev/null && continue
    missing+=("${tool%%:*}")
    [[ " ${packages[*]} " == *" ${tool#*:} "* ]] || packages+=("${tool#*:}")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "$(basename "$0"): ${missing[*]} not installed (Debian: ${packages[*]}); skipping" >&2
  exit 77
}

# Runs the command $2... every 20 ms until it succeeds, for up to $1
# seconds; prints what the run that succeeded printed. Each run is a
# subshell of its own: a command that has to compare one look with the
# next takes its looks within one run.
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

# Runs the command $2... every 20 ms for $1 seconds; fails as soon as a run
# fails: a state that must last, not one that must come.
throughout() {
  local deadline=$((SECONDS + $1))
  shift
  while ((SECONDS <= deadline)); do
    "$@" >/dev/null || return 1
    sleep 0.02
  done
}

# Runs the command $3... as `within` does for up to $1 seconds, but gives
# up as soon as process $2 has ended: a server that died comes up no more.
# Prints what the command prints once it has succeeded.
within_alive() {
  local limit=$1 watched=$2
  shift 2
  within "$limit" done_or_ended "$watched" "$@" >/dev/null && "$@"
}

# Succeeds when the command $2... does, or once process $1 has ended.
done_or_ended() {
  local watched=$1
  shift
  "$@" >/dev/null || ! kill -0 "$watched" 2>/dev/null
}

# Succeeds when the command $1... fails.
not() { ! "$@"; }

# Millisecond clock.
now_ms() { date +%s%3N; }
