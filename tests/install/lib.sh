# Helpers for the install checks. The caller sets build, source, version,
# app_id and plugin_dir from its arguments.

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Skips the whole check (ctest's code 77) when a tool is missing.
skip_without() {
  local tool
  for tool; do
    command -v "$tool" >/dev/null || { echo "skipping: $tool is not installed" >&2; exit 77; }
  done
}

# The files an install puts under its prefix, relative to it, sorted.
installed_files() {
  local size
  {
    echo bin/ombrix
    echo "$plugin_dir/libombrix_sound.so"
    echo "share/applications/$app_id.desktop"
    echo "share/metainfo/$app_id.metainfo.xml"
    echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    for size in 16 22 32 48 64 128; do echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"; done
    echo share/man/man1/ombrix.1.gz
    echo share/doc/ombrix/copyright
    echo share/doc/ombrix/changelog.gz
  } | sort
}

# Compares two sorted lists of files, $1 expected and $2 found, by name.
same_files() {
  local missing extra
  missing=$(comm -23 <(echo "$1") <(echo "$2"))
  extra=$(comm -13 <(echo "$1") <(echo "$2"))
  [[ -z $missing ]] || fail "missing: $missing"
  [[ -z $extra ]] || fail "not expected: $extra"
}

# Fails when file $1 holds the path of the source or the build tree, as
# 8-bit text or as Qt's 16-bit string literals.
no_build_paths() {
  local found
  found=$({ strings -a "$1"; strings -a -e l "$1"; } | grep -F -e "$source" -e "$build" | head -1)
  [[ -z $found ]] || fail "$1 holds a path of the build: $found"
}

# Fails when the library search path (RUNPATH or RPATH) of file $1 holds an
# entry that names no fixed folder: an empty or a relative entry is read from
# the folder the program is started in, so a library put there would be
# loaded.
sound_search_path() {
  local path entry entries
  path=$(readelf -d "$1" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  [[ -z $path ]] && return 0
  # The ':' added keeps a trailing empty entry, which read would drop.
  IFS=: read -r -a entries <<<"$path:"
  for entry in "${entries[@]}"; do
    [[ $entry == /* || $entry == '$ORIGIN' || $entry == '$ORIGIN/'* ]] && continue
    fail "$1 looks for libraries in the current folder: its search path is '$path'"
    return
  done
}

# Ends the check with its verdict.
verdict() {
  ((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
  echo "PASS: $1"
}
