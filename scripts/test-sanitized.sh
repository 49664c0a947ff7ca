#!/usr/bin/env bash
# Builds the program and its tests with the address and undefined-behaviour
# sanitizers into build-sanitize/ and runs every test there. Run by
# scripts/test.sh after the ordinary suite, with its server and settings;
# any finding ends the test that met it, which then fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREGISTER_SANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" --parallel "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# use_tls=0: the leak checker crashes reading the thread-local storage of
# the database engine, which the client library loads and unloads.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:use_tls=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
rm -rf "$root/build-sanitize/tests/libreoffice-profile"  # set up afresh, as in the ordinary run
cd "$root/build-sanitize"
ctest --output-on-failure --parallel "$(nproc)" --timeout 1200
