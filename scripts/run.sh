#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in its own folder,
# on the embedded demo database (made on the first run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
bin="$root/build/bin"
"$root/scripts/make-demo.sh" "$bin"
cd "$bin"
exec ./reg
