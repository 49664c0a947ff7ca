#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds into build/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/privileged.sh"

install_packages build-essential cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev libgtest-dev \
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils \
  libzip-dev libpugixml-dev fonts-liberation2 zip libxlsxwriter-dev

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --parallel "$(nproc)"
