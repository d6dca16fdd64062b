# The Debian packages each purpose needs, and ombrix_install, which installs
# those of them that are missing. Sourced by the scripts beside it. Debian 12
# (bookworm) and 13 (trixie) are supported; the few names that differ between
# them are chosen here, from the release this machine runs.

ombrix_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")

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

# Building and running the program: the compiler, CMake, Qt 6, Xlib and XCB
# (to ask whether the X display answers before Qt starts, and to speak to an
# XEmbed tray over the X connection Qt holds), the fonts the windows name by
# their metric-compatible stand-ins, rsvg-convert for the icon's sizes, and
# Google Benchmark for bench/.
OMBRIX_BUILD_PACKAGES=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev libx11-dev libxcb1-dev
  libbenchmark-dev librsvg2-bin
  fonts-liberation fonts-dejavu-core
)
# Qt's SVG icon engine and image plugin: part of libqt6svg6 on Debian 12, a
# package of their own (which --no-install-recommends skips) from Debian 13.
[ "$ombrix_release" = bookworm ] || OMBRIX_BUILD_PACKAGES+=(qt6-svg-plugins)

# The end-to-end tests' desktops and the tools that drive and read them:
OMBRIX_DESKTOP_PACKAGES=(
  # an X server with a classic tray; keys, clicks and window queries; the
  # screen's pixels; raw key codes (XTest) and the keyboard LEDs;
  xvfb xauth trayer xdotool x11-utils x11-xserver-utils imagemagick libxtst-dev
  # keyboard layouts, and the X selection to read what a field holds;
  x11-xkb-utils xclip
  # a private D-Bus session bus; Xfce's and LXQt's StatusNotifier panels with
  # their notification services, and the icon theme LXQt's settings name;
  # a notification sent by hand and xfce4-notifyd's log (SQLite from 0.9)
  # read back;
  dbus-daemon dbus-bin xfce4-panel xfce4-notifyd lxqt-panel lxqt-notificationd adwaita-icon-theme
  libglib2.0-bin sqlite3
  # a Wayland session: headless sway with swaybar's tray and XWayland, the
  # pictures of its screen, its answers as JSON, and the Wayland client
  # library for the virtual pointer that drives it; Qt's Wayland plugin is
  # there as on a user's machine, so that the program must choose XWayland.
  sway xwayland grim jq libwayland-dev qt6-wayland
  # a window manager that shifts the windows it maps: i3; an X server with
  # two monitors: Xorg's dummy driver;
  i3-wm xserver-xorg-core xserver-xorg-video-dummy
)

# The checks of the code itself: its layout (.clang-format, scripts/format)
# and the checks of .clang-tidy (scripts/tidy), each the release's own
# version (14 on Debian 12, 19 on Debian 13).
OMBRIX_CHECK_PACKAGES=(clang-format clang-tidy)

# The install checks: the Debian package tools and the desktop entry and
# AppStream validators.
OMBRIX_PACKAGING_PACKAGES=(dpkg-dev lintian desktop-file-utils appstream)

# The fuzz targets: the release's own clang (clang++, as the fuzz preset
# names it) with its libFuzzer.
OMBRIX_FUZZ_PACKAGES=(cmake ninja-build clang libclang-rt-dev)

# Everything scripts/test needs.
OMBRIX_TEST_PACKAGES=("${OMBRIX_BUILD_PACKAGES[@]}" "${OMBRIX_DESKTOP_PACKAGES[@]}" "${OMBRIX_CHECK_PACKAGES[@]}"
  "${OMBRIX_PACKAGING_PACKAGES[@]}" "${OMBRIX_FUZZ_PACKAGES[@]}")
