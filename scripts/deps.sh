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
  qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev qt6-multimedia-dev libgl-dev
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
# LXQt's panel, a second StatusNotifier host, with LXQt's notification
# service; the icon theme its settings name.
OMBRIX_TEST_PACKAGES+=(lxqt-panel lxqt-notificationd adwaita-icon-theme)
# A Wayland session: headless sway with swaybar's tray and XWayland, the
# pictures of its screen, its answers read as JSON, and the Wayland client
# library for the virtual pointer that drives it. Qt's Wayland plugin is
# there as on a user's machine, so that the program must choose XWayland.
OMBRIX_TEST_PACKAGES+=(sway xwayland grim jq libwayland-dev qt6-wayland)

# rsvg-convert renders the icon's sizes at build time; the install checks
# need the Debian package tools and the desktop entry and AppStream
# validators.
OMBRIX_BUILD_PACKAGES+=(librsvg2-bin)
OMBRIX_TEST_PACKAGES+=(dpkg-dev lintian desktop-file-utils appstream)
# The keypad's raw key codes (XTest) and the keyboard LEDs (xset).
OMBRIX_TEST_PACKAGES+=(libxtst-dev x11-xserver-utils)
# The fuzz targets: clang with libFuzzer.
OMBRIX_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
OMBRIX_TEST_PACKAGES+=("${OMBRIX_FUZZ_PACKAGES[@]}")

ombrix_build() {
  local root=$1
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build "$root/build" -j "$(nproc)"
}

# The unit and window tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and run with leak detection
# (the end-to-end tests run in build/ only). This tree is built with CMake's
# default generator (Make), as packagers' tools build, so that every run
# builds with both.
ombrix_sanitized_tests() {
  local root=$1
  cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOMBRIX_SANITIZE=ON
  cmake --build "$root/build-asan" -j "$(nproc)"
  ctest --test-dir "$root/build-asan" --output-on-failure
}

# The fuzz targets alone (no Qt), built with clang into build-fuzz/.
ombrix_build_fuzz() {
  local root=$1
  CXX=clang++-14 cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOMBRIX_WITH_QT=OFF -DOMBRIX_FUZZ=ON
  cmake --build "$root/build-fuzz" -j "$(nproc)"
}

# Whether clang and its libFuzzer are there to build the fuzz targets with.
ombrix_can_fuzz() {
  command -v clang++-14 >/dev/null &&
    compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null
}

# Each fuzz target for its fixed number of inputs: a regression test.
ombrix_fuzz_regressions() {
  local root=$1
  ombrix_build_fuzz "$root"
  ctest --test-dir "$root/build-fuzz" --output-on-failure
}
