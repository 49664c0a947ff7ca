#!/usr/bin/env bash
# Installs what is missing, builds, starts a Firebird server for the server
# tests and runs every test; stops the server again if it started it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/privileged.sh"
"$root/scripts/build.sh"
# poppler-utils: pdftotext reads back the PDF the printable layouts are tested with.
install_packages firebird3.0-server iproute2 procps poppler-utils
# The interop tests run LibreOffice headless: any installed LibreOffice
# does; otherwise the smaller packages without windows are enough.
command -v soffice >/dev/null || install_packages libreoffice-calc-nogui libreoffice-writer-nogui

envfile="$root/build/test-server.env"
runtime=
# Set before anything is started, so whatever ends the run stops it.
cleanup() {
  "$root/scripts/test-server.sh" stop "$envfile"
  [ -z "$runtime" ] || rm -rf "$runtime"
}
trap cleanup EXIT
"$root/scripts/test-server.sh" start "$envfile"
. "$envfile"
export FB_TEST_REQUIRE_SERVER=1 QT_QPA_PLATFORM=offscreen
# Test databases are scratch files: memory-backed storage spares the engine's
# synced writes, which otherwise take most of the suite's time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
# Qt wants a private runtime folder; a CI shell has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
fi
# Each run sets up LibreOffice's profile afresh: the first conversion makes
# the one every test's profile is copied from.
rm -rf "$root/build/tests/libreoffice-profile"
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
"$root/scripts/test-sanitized.sh"
