#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its own figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/privileged.sh"
# The reference programs the benchmarks compare with; the build needs neither.
install_packages libxlsxwriter-dev python3-docx
"$root/scripts/build.sh" -DREGISTER_BENCH=ON
# The store is measured on the test server too (see test-server.sh).
install_packages firebird3.0-server iproute2 procps
envfile="$root/build/bench-server.env"
trap '"$root/scripts/test-server.sh" stop "$envfile"' EXIT
"$root/scripts/test-server.sh" start "$envfile"
. "$envfile"
export TMPDIR=${TMPDIR:-/tmp} QT_QPA_PLATFORM=offscreen
cd "$root/build/bench"
for bench in bench_db bench_office_xlsx bench_office_docx bench_register bench_appointment_book bench_query bench_reports bench_statforms; do
  if [ -x "$bench" ]; then
    echo "== $bench"
    "./$bench"
  fi
done
# The patient list and the query builder again over a million cards.
for bench in bench_register bench_query; do
  echo "== $bench 1000000"
  "./$bench" 1000000
done
