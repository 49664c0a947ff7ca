#!/usr/bin/env bash
# make-demo DIR
#
# Prepares DIR for a first run of the program on embedded demo databases:
# - DIR/demo.fdb, the register, from the schema scripts and the demo rows,
# - DIR/demo-lab.fdb, a laboratory database with a few studies to import,
# - DIR/Reg.INI pointing at both.
# Each of the three is made only when it is missing, so running this again
# changes nothing. A database is built under a temporary name and renamed
# only when every script ran without error, so a failed run leaves nothing
# half made behind. Any SQL error stops the script with the engine's message.
#
# The scripts are read from schema/ and demo/ beside this script (the build
# copies them into the program folder with this script as make-demo), or
# from the source tree when this script is run from scripts/.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $(basename "$0") DIR" >&2
  exit 2
fi
command -v isql-fb >/dev/null || { echo "isql-fb not found (Debian package firebird3.0-utils)" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
if [ -d "$here/schema" ]; then
  schema="$here/schema"
  demo="$here/demo"
else
  schema="$here/../src/data/schema"
  demo="$here/../src/data/demo"
fi
mkdir -p "$1"
dir=$(cd "$1" && pwd)

# SQL text literal of a file path: apostrophes doubled, enclosed in apostrophes.
sql_literal() {
  printf "'%s'" "${1//\'/\'\'}"
}

# build_database TARGET SCRIPT...: creates TARGET from the scripts, in order.
build_database() {
  local target=$1; shift
  local partial="$target.partial"
  local input log
  input=$(mktemp)
  log=$(mktemp)
  rm -f "$partial"
  {
    # The scripts are UTF-8; the engine transliterates into the WIN1251 columns.
    echo "SET NAMES UTF8;"
    echo "SET SQL DIALECT 3;"
    echo "CREATE DATABASE $(sql_literal "$partial") USER 'SYSDBA'" \
         "PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;"
    local script
    for script in "$@"; do
      echo "INPUT $(sql_literal "$script");"
    done
  } > "$input"
  if ! isql-fb -q -bail -i "$input" > "$log" 2>&1 || grep -q 'SQLSTATE\|Statement failed' "$log"; then
    cat "$log" >&2
    echo "$(basename "$0"): could not build $target" >&2
    rm -f "$input" "$log" "$partial"
    exit 1
  fi
  rm -f "$input" "$log"
  mv "$partial" "$target"
  echo "created $target"
}

main_db="$dir/demo.fdb"
lab_db="$dir/demo-lab.fdb"

if [ ! -e "$main_db" ]; then
  build_database "$main_db" "$schema"/[0-9]*.sql "$demo"/[0-9]*.sql
fi
if [ ! -e "$lab_db" ]; then
  build_database "$lab_db" "$schema"/lab_*.sql "$demo"/lab_*.sql
fi

ini="$dir/Reg.INI"
if [ ! -e "$ini" ]; then
  # Settings files are Windows-1251 text, as on the desktops of the
  # institution.
  iconv -f UTF-8 -t CP1251 > "$ini" <<EOF
[options]
DBPath=$main_db
DBPath_Lab=$lab_db
DBUser=SYSDBA
DBRole=
OTD=Инфекционное отделение № 1
DBUser_Lab=SYSDBA
InfoURL=http://localhost/
EOF
  echo "created $ini"
fi
