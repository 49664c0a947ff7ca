#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds into build/.
# The configure output is kept in build/configure.log and shown when
# configuring fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/privileged.sh"

install_packages build-essential cmake ninja-build pkg-config \
  qt6-base-dev libgl-dev libgtest-dev \
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils \
  libzip-dev libpugixml-dev fonts-liberation2 zip

mkdir -p "$root/build"
log="$root/build/configure.log"
if ! cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "configuring failed; the output above is kept in $log" >&2
  exit 1
fi
cmake --build "$root/build" --parallel "$(nproc)"
