#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its own figures and ratios.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/privileged.sh"
"$root/scripts/build.sh"
install_packages python3-docx
export TMPDIR=${TMPDIR:-/tmp} QT_QPA_PLATFORM=offscreen
cd "$root/build/bench"
for bench in bench_db bench_office_xlsx bench_office_docx bench_register bench_reports; do
  if [ -x "$bench" ]; then
    echo "== $bench"
    "./$bench"
  fi
done
