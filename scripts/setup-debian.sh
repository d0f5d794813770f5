#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Vantor
# need: the one list of them. Does nothing when all are installed already, so
# a second run is quick; otherwise runs apt-get as root, through sudo if needed.
set -euo pipefail

packages=(
  # Build
  cmake ninja-build g++ pkg-config
  # A second compiler: CI builds the tree with clang too
  clang-14
  qt6-base-dev libglib2.0-dev libx11-dev libxcb-xkb-dev
  # The manual page, written from `vantor --help`
  help2man
  # The Debian package (dpkg-shlibdeps, file) and the checks of what installs
  # (readelf of binutils reads the program's hardening)
  dpkg-dev file lintian desktop-file-utils appstream man-db binutils
  # Unit and widget tests; Qt's private headers switch its accessibility on
  # offscreen, as a screen reader would
  libgtest-dev qt6-base-private-dev
  # End-to-end tests: X server, input, screenshots, window queries
  xvfb xdotool imagemagick x11-utils fonts-dejavu-core python3
  # A window manager, for the dialogs' window-manager hints
  openbox
  # Wayland sessions without X: Qt's Wayland plugin, and a headless compositor for its test
  qt6-wayland weston
  # The assistive-technology test: a private session bus, the accessibility
  # bus and its registry, and the Python client a screen reader stands on
  dbus dbus-daemon at-spi2-core python3-pyatspi
  # The desktop privacy key's schema, read at start, and dconf's GSettings
  # backend; glib-compile-schemas and `dconf compile` build its tests' files
  gsettings-desktop-schemas dconf-gsettings-backend libglib2.0-bin dconf-cli
  # Instruction counts in the start-up benchmark
  valgrind
  # The layout check of the C++ sources (scripts/check-format.sh)
  clang-format-14
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$package")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing ${missing[*]}"
as_root=()
if ((EUID != 0)); then
  as_root=(sudo)
fi
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y --no-install-recommends "${missing[@]}"
