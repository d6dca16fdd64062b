# The program's process: starting it, waiting until it has handled the
# input sent, and its end.

# Succeeds when the program (pid) waits for events with nothing left to do:
# its main thread sleeps in three looks 20 ms apart. Input that xdotool or
# xtestkeys has sent is in the program's connection by the time they exit,
# so once the program is idle it has handled that input, and whatever it
# was to change has changed (or never will).
program_idle() {
  local stat
  for _ in 1 2 3; do
    stat=$(<"/proc/$pid/task/$pid/stat") || return 1
    stat=${stat##*) }
    [[ ${stat%% *} == S ]] || return 1
    sleep 0.02
  done
}

# Waits until the program has handled all input sent so far (program_idle);
# a check that something did not happen comes after this.
settle() { within 10 program_idle || fail "the program is still busy after 10 s"; }

# Starts the program ($1) and waits until the splash is gone and the icon is
# in the tray; sets pid and splash. The program is killed when the script
# ends.
start_program() {
  start_past_splash "$1"
  wait_tray_icon >/dev/null || fail "no tray icon"
}

# Starts the program ($1) and waits until the splash is gone, whatever the
# tray; sets pid and splash (the hidden splash window, which keeps its
# properties). The program is killed when the script ends.
start_past_splash() {
  cd "$E2E_WORKDIR" || fail "no work directory"
  "$1" >"$E2E_WORKDIR/ombrix.log" 2>&1 &
  pid=$!
  trap 'kill $pid 2>/dev/null' EXIT
  splash=$(wait_window splash 20) || fail "the splash did not map"
  within 10 not is_viewable "$splash" || fail "the splash did not hide"
}

# Fails unless the program still runs; $1 says after what.
expect_running() { kill -0 "$pid" 2>/dev/null || fail "the program ended${1:+ $1}"; }

# Waits up to 10 s for the program to end after its exit entry; sets code to
# its exit code (143 when it was still running and had to be killed).
wait_exit() {
  # The watchdog is forked with its output already gone: when the program
  # ended first it is killed at once, and a subshell killed before it set
  # up its own redirections would complain on the test's standard error.
  { (sleep 10 && kill $pid) & } >/dev/null 2>&1
  local watchdog=$!
  wait $pid
  code=$?
  kill $watchdog 2>/dev/null
  trap - EXIT
}

# Ends the program through the launcher's exit entry, chosen as the tray
# at hand lets a user choose it (choose_tray_entry); sets code as wait_exit
# does.
quit_program() {
  choose_tray_entry Вихід
  wait_exit
}
