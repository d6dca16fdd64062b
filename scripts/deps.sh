# Installs the Debian packages a command needs, only those missing.
# Sourced by scripts/run and scripts/test; takes the package names.

ombrix_install() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building needs: the compiler, CMake, Qt 6 and the fonts the windows name
# by their metric-compatible stand-ins.
OMBRIX_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev
  libbenchmark-dev
  fonts-liberation fonts-dejavu-core
)

# What the end-to-end tests need besides: an X server with a tray host and
# tools to drive, inspect and photograph it.
OMBRIX_TEST_PACKAGES=(xvfb xauth trayer xdotool x11-utils imagemagick)
# Keyboard layouts for the Cyrillic-layout checks, and the X selection to
# read what a field holds.
OMBRIX_TEST_PACKAGES+=(x11-xkb-utils xclip)
# A StatusNotifier tray (Xfce's panel) and a notification service, on a
# private D-Bus session bus.
OMBRIX_TEST_PACKAGES+=(xfce4-panel xfce4-notifyd dbus-daemon dbus-bin)

# rsvg-convert renders the icon's sizes at build time; the install checks
# need the Debian package tools and the desktop entry and AppStream
# validators.
OMBRIX_BUILD_PACKAGES+=(librsvg2-bin)
OMBRIX_TEST_PACKAGES+=(dpkg-dev lintian desktop-file-utils appstream)

ombrix_build() {
  local root=$1
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$root/build" -j "$(nproc)"
}
