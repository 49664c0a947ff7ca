#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in its own folder,
# on the embedded demo database (made on the first run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
. "$root/scripts/privileged.sh"
# Documents and workbooks open in LibreOffice's windows.
install_packages libreoffice-calc libreoffice-writer
bin="$root/build/bin"
"$root/scripts/make-demo.sh" "$bin"
cd "$bin"
exec ./reg
