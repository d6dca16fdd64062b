#!/usr/bin/env bash
# Installs the build into a scratch root with DESTDIR and --strip, as a
# packager does, and checks the tree: exactly the expected files, the
# desktop entry and the metainfo valid, each icon at its size, the manual
# page, no path of the build left in the program or its plugin nor a
# library search path there that means the current folder, and the
# installed program answering --version without a display.
#
#   install_tree.sh BUILD_DIR SOURCE_DIR VERSION APP_ID PLUGIN_DIR
set -u
build=$(realpath "$1") source=$(realpath "$2") version=$3 app_id=$4 plugin_dir=$5
source "$(dirname "$0")/lib.sh"
skip_without desktop-file-validate appstreamcli strings readelf

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root cmake --install "$build" --prefix /usr --strip >"$root.log" 2>&1 ||
  { cat "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
usr=$root/usr

same_files "$(installed_files)" "$(cd "$usr" && find . -type f -printf '%P\n' | sort)"
[[ -x $usr/bin/ombrix ]] || fail "bin/ombrix is not executable"
for file in "$usr/bin/ombrix" "$usr/$plugin_dir/libombrix_sound.so"; do
  no_build_paths "$file"
  sound_search_path "$file"
done

desktop=$usr/share/applications/$app_id.desktop
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
grep -E ': (error|warning):' <<<"$report" && fail "desktop-file-validate complains"
grep -qx "Exec=ombrix" "$desktop" || fail "the desktop entry does not start ombrix"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not name the icon $app_id"

metainfo=$usr/share/metainfo/$app_id.metainfo.xml
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
grep -E '^[EW]:' <<<"$report" && fail "appstreamcli complains"
echo "$report"

for size in 16 22 32 48 64 128; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  # The PNG header holds the width and the height as big-endian words.
  read -r -a bytes <<<"$(od -An -tu1 -j16 -N8 "$png")"
  width=$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))
  height=$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))
  [[ "${width}x${height}" == "${size}x${size}" ]] || fail "$png is ${width}x${height}"
done
cmp -s "$source/assets/tray.svg" "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" ||
  fail "the scalable icon is not the tray emblem"

man=$usr/share/man/man1/ombrix.1.gz
gzip -t "$man" || fail "$man is no gzip file"
zcat "$man" | grep -q "^\.TH OMBRIX 1 .*\"Ombrix $version\"" || fail "the manual page is not that of Ombrix $version"
zcat "$usr/share/doc/ombrix/changelog.gz" | head -1 | grep -qF "ombrix ($version)" ||
  fail "the changelog does not start with $version"

answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$usr/bin/ombrix" --version 2>&1)
[[ $answer == "Ombrix $version" ]] || fail "installed ombrix --version says '$answer'"

verdict "installed tree of Ombrix $version"
