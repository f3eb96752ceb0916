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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
