#!/usr/bin/env bash
# Builds the Debian package from the build tree (cpack -G DEB, as the README
# says) and checks it: its name, its fields and dependencies (from
# dpkg-shlibdeps), exactly the expected files under /usr owned by root, a
# stripped program with no path of the build in it, and neither an error nor
# a warning from lintian; and that it installs on this release and its
# program starts.
#
#   deb_package.sh BUILD_DIR SOURCE_DIR VERSION APP_ID PLUGIN_DIR
set -u
build=$(realpath "$1") source=$(realpath "$2") version=$3 app_id=$4 plugin_dir=$5
source "$(dirname "$0")/lib.sh"
skip_without cpack dpkg-deb dpkg-shlibdeps lintian readelf strings apt-get

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
deb=$out/ombrix_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { fail "no $(basename "$deb") in: $(ls "$out")"; verdict; }

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == ombrix ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == math ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
[[ $(field Description | sed -n 2p) == " "* ]] || fail "no long description"
depends=$(field Depends)
depends_on() { [[ $depends =~ (^|, )$1([\ ,]|$) ]]; }
# Debian 13 renamed the Qt libraries for 64-bit time (libqt6core6t64).
for library in libc6 libqt6core6 libqt6widgets6 libqt6svg6 libqt6multimedia6; do
  depends_on "$library" || depends_on "${library}t64" || fail "Depends lacks $library: $depends"
done
# The icons need Qt's SVG icon engine, which no library links.
svg_plugin_package=$(dpkg-query --search '*/qt6/plugins/iconengines/libqsvgicon.so' | sed 's/:.*//')
depends_on "$svg_plugin_package" || fail "Depends lacks $svg_plugin_package, which holds the SVG icon engine: $depends"
# Private Qt API would tie the package to one Qt point release.
[[ $depends == *-private-abi* ]] && fail "Depends names a private ABI: $depends"

contents=$(dpkg-deb --contents "$deb")
files=$(awk '$1 ~ /^-/ {sub("^\\./usr/", "", $6); print $6}' <<<"$contents" | sort)
same_files "$(installed_files)" "$files"
awk '$2 != "root/root" {print}' <<<"$contents" | grep . && fail "files not owned by root"

dpkg-deb -x "$deb" "$out/root"
for file in "$out/root/usr/bin/ombrix" "$out/root/usr/$plugin_dir/libombrix_sound.so"; do
  readelf -S "$file" | grep -q '\.debug_info' && fail "$file is not stripped"
  no_build_paths "$file"
done

# It installs here, its dependencies met by this release's packages, and
# its program starts.
apt-get --simulate install "$deb" >"$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; fail "the package does not install"; }
"$out/root/usr/bin/ombrix" --version >"$out/version.log" 2>&1 ||
  { cat "$out/version.log" >&2; fail "the packaged program does not start"; }

lintian_report=$(lintian --tag-display-limit 0 "$deb" 2>&1)
echo "$lintian_report"
grep -E '^[EW]: ' <<<"$lintian_report" && fail "lintian reports errors or warnings"

ls -l "$deb"
verdict "$(basename "$deb")"
