#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Zeziviv need.
# Idempotent and non-interactive: installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev
  time
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libpng-dev
  libbenchmark-dev
  xvfb xauth
  # checking the installed files (tests/install), and making the Debian package
  desktop-file-utils appstream shared-mime-info man-db bsdextrautils dpkg-dev file
)

exec "$(dirname "$0")/install-missing.sh" "${packages[@]}"
