#!/usr/bin/env bash
# The start-up sound's plugin is found relative to the program: the build
# tree's program loads the build tree's plugin; a copy installed into a
# prefix the build never knew loads the plugin from that prefix, and so does
# the same copy moved elsewhere. Without the plugin the program still starts
# and beeps instead. Every run has a huhu.wav in its working directory and
# ends through the tray menu with code 0. A huhu.wav of 4 bytes, shorter
# than any header, gives the beep without loading the plugin, and holds
# neither Вихід nor the error report's Cancel: each ends the program at once
# with 0.
#
#   start_sound_plugin.sh OMBRIX BUILD_DIR BELLWATCH
set -u
source "$(dirname "$0")/lib/lib.sh"
built=$1
build=$(realpath "$2")
bellwatch=$3
work=$(realpath "$E2E_WORKDIR")
plugin=libombrix_sound.so

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
write_silent_wav "$work/huhu.wav"

watch_bells "$bellwatch"
plugin_mapped() { mapped_files "$pid" | grep "/$plugin\$"; }

# run NAME PROGRAM PLUGIN_FOLDER: starts PROGRAM, and once the splash has
# given way to the tray icon (the sound was asked for at that tick) checks
# that its sound plugin is mapped from PLUGIN_FOLDER, or, with "" there,
# that none is mapped and the program beeped; then ends it.
run() {
  local name=$1 program=$2 folder=$3 before loaded
  before=$(bells)
  start_program "$program"
  if [[ -n $folder ]]; then
    # Loaded at the tick that shows the icon, as the sound starts.
    loaded=$(within 10 plugin_mapped) || fail "$name: no sound plugin is mapped"
    [[ $loaded == "$folder"/* ]] || fail "$name: sound plugin mapped from '${loaded:-nowhere}', not from $folder"
    [[ $program == "$build"/* ]] || ! mapped_files "$pid" | grep -q "^$build/" ||
      fail "$name: maps files of the build tree: $(mapped_files "$pid" | grep "^$build/")"
  else
    settle
    loaded=$(plugin_mapped)
    [[ -z $loaded ]] || fail "$name: a sound plugin is mapped: $loaded"
    beeped() { (($(bells) > before)); }
    within 10 beeped || fail "$name: no beep"
  fi
  quit_program
  ((code == 0)) || fail "$name: exit code $code after Вихід"
  echo "ok: $name${loaded:+ (plugin $loaded)}"
}

# cancel NAME PROGRAM: starts PROGRAM, brings the error report up (no number
# in the triangle window's side a) and answers it with Esc, which is Cancel.
cancel() {
  local name=$1 program=$2
  start_program "$program"
  open_tool Bexolan
  retype "$win" ${TRIANGLE[a]} abc
  xdotool key Return
  within 10 report_shown || fail "$name: no error report"
  xdotool key Escape
  wait_exit
  ((code == 0)) || fail "$name: exit code $code after Cancel"
  echo "ok: $name"
}

run "build tree" "$built" "$build"
run "installed" "$work/prefix/bin/ombrix" "$work/prefix"
mv "$work/prefix" "$work/moved"
run "install moved" "$work/moved/bin/ombrix" "$work/moved"
find "$work/moved" -name "$plugin" -delete
run "plugin removed" "$work/moved/bin/ombrix" ""
printf RIFF >"$work/huhu.wav"
run "4-byte huhu.wav" "$built" ""
cancel "4-byte huhu.wav, Cancel" "$built"
echo "PASS: the sound plugin is found beside the program wherever it lies; without it, or with a broken sound, the program beeps and ends at once"
