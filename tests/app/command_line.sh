#!/usr/bin/env bash
# The program's command line as a shell meets it: what goes to standard
# output and standard error, and the exit code. --help and --version work
# without any display; Qt's own options still reach Qt; without a display
# the program says which is missing.
#
#   command_line.sh OMBRIX VERSION
set -u
ombrix=$1
version=$2
failures=0

# expect NAME CODE STDOUT STDERR ENV... -- ARGS...: runs the program with the
# environment settings and arguments (at most 20 s: a program that starts
# instead of answering is killed) and compares the exit code and both
# streams with the patterns (bash extended globs; '' is empty).
expect() {
  local name=$1 code=$2 out=$3 err=$4 settings=()
  shift 4
  while [[ $1 != -- ]]; do settings+=("$1"); shift; done
  shift
  local tmp actual
  tmp=$(mktemp -d)
  env -u DISPLAY -u WAYLAND_DISPLAY "${settings[@]}" timeout 20 "$ombrix" "$@" >"$tmp/out" 2>"$tmp/err"
  actual=$?
  local stdout stderr
  stdout=$(<"$tmp/out") stderr=$(<"$tmp/err")
  rm -rf "$tmp"
  shopt -s extglob
  if [[ $actual != "$code" ]] || [[ $stdout != $out ]] || [[ $stderr != $err ]]; then
    echo "FAIL: $name: exit $actual (want $code)" >&2
    echo "  stdout: $stdout" >&2
    echo "  stderr: $stderr" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

# No display at all: the X11 platform could not start, so these must be
# answered before Qt starts.
expect "--version without a display" 0 "Ombrix $version" '' QT_QPA_PLATFORM=xcb -- --version
expect "-v without a display" 0 "Ombrix $version" '' QT_QPA_PLATFORM=xcb -- -v
expect "--help without a display" 0 'Usage: ombrix \[options\]*--version*' '' QT_QPA_PLATFORM=xcb -- --help
# Errors: the usage on standard error, nothing on standard output, code 2.
# (Qt may warn on standard error before them, e.g. of a missing
# XDG_RUNTIME_DIR.)
expect "unknown option" 2 '' "*ombrix: Unknown option 'frobnicate'.*Usage: ombrix*" QT_QPA_PLATFORM=offscreen -- --frobnicate
expect "--help-all, Qt's help" 2 '' "*ombrix: Unknown option 'help-all'.*Usage: ombrix*" QT_QPA_PLATFORM=offscreen -- --help-all
expect "an argument" 2 '' "*ombrix: Unexpected argument 'huhu.wav'.*Usage: ombrix*" QT_QPA_PLATFORM=offscreen -- huhu.wav
expect "unknown option beside --version" 2 '' "*ombrix: Unknown option 'frobnicate'.*" QT_QPA_PLATFORM=offscreen -- --version --frobnicate
# Qt's own options are Qt's: taken before ours are read.
expect "-platform with --version" 0 "Ombrix $version" '*' -- -platform offscreen --version

# No display to start on: one line that names what is missing, and code 1;
# an error in the line is still that error, with its code. (An empty
# QT_QPA_PLATFORM leaves the choice to Qt.)
nodisplay='ombrix: cannot connect to a display: '
expect "no display" 1 '' "${nodisplay}DISPLAY is not set" QT_QPA_PLATFORM= --
expect "no display, X11 chosen" 1 '' "${nodisplay}DISPLAY is not set" QT_QPA_PLATFORM=xcb --
expect "no display, unknown option" 2 '' "ombrix: Unknown option 'frobnicate'.*Usage: ombrix*" QT_QPA_PLATFORM= -- --frobnicate
expect "no display, --version after Qt's option" 0 "Ombrix $version" '' QT_QPA_PLATFORM= -- -style fusion --version
# A display number no server has taken (each X server keeps a lock file).
free=4242
while [[ -e /tmp/.X$free-lock || -e /tmp/.X11-unix/X$free ]]; do free=$((free + 1)); done
expect "a display that does not answer" 1 '' "${nodisplay}the X display :$free does not answer" QT_QPA_PLATFORM= DISPLAY=:$free --
expect "no Wayland display either" 1 '' "${nodisplay}the Wayland display wayland-0 does not answer; DISPLAY is not set" \
  QT_QPA_PLATFORM= XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=/nonexistent --

((failures == 0)) || exit 1
