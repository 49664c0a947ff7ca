#!/usr/bin/env bash
# make-register DATABASE
#
# Makes the empty register of a clinic, or completes a register made by
# older scripts. DATABASE is a file path (embedded engine) or host:path on
# a Firebird server. The command logs in as ISC_USER (SYSDBA when unset)
# with the password in ISC_PASSWORD, which a server needs; the password is
# never given on a command line.
#
# - DATABASE does not exist: it is created from the schema scripts (tables,
#   generators, triggers, roles and their rights, the one requisites row),
#   without patients. A failed build drops what it made.
# - DATABASE is a register: the rules of 80_integrity.sql that it lacks are
#   added (rows that go with a deleted row, keys that never change, the
#   registrar's delete rule, the unique keys); what it has is left as it is,
#   so a second run changes nothing.
# - Anything else (no Firebird database, or one without the register's
#   tables) is refused and left untouched.
# It says what it did. Any SQL error stops it with the engine's message.
#
# The scripts are read from schema/ beside this script (the build copies
# them into the program folder with this script as make-register), or from
# the source tree when this script is run from scripts/.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $(basename "$0") DATABASE   (a file path or host:path)" >&2
  exit 2
fi
command -v isql-fb >/dev/null || { echo "isql-fb not found (Debian package firebird3.0-utils)" >&2; exit 1; }

here=$(cd "$(dirname "$0")" && pwd)
if [ -d "$here/schema" ]; then
  schema="$here/schema"
else
  schema="$here/../src/data/schema"
fi
target=$1
export ISC_USER=${ISC_USER:-SYSDBA}
me=$(basename "$0")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# SQL text literal: apostrophes doubled, enclosed in apostrophes.
sql_literal() {
  printf "'%s'" "${1//\'/\'\'}"
}

# isql_run LOG: runs the script on standard input (UTF-8 text); false when
# a statement failed, with isql's output in LOG.
isql_run() {
  { echo "SET NAMES UTF8;"; cat; } > "$work/input.sql"
  isql-fb -q -bail -i "$work/input.sql" > "$1" 2>&1 && ! grep -q 'SQLSTATE\|Statement failed' "$1"
}

connect="CONNECT $(sql_literal "$target");"

# on_server: DATABASE names a host before its path ("host:path").
on_server() {
  [[ $target =~ ^[^/]+: ]]
}

# exists: the database is there to connect to; a file that is there but
# cannot be opened as a database counts as there.
exists() {
  if ! on_server; then
    [ -e "$target" ]
    return
  fi
  echo "$connect" | isql_run "$work/exists.log" && return 0
  ! grep -q 'No such file or directory' "$work/exists.log"
}

# values STATEMENT: what a query prints, one row a line, blanks trimmed.
values() {
  printf "%s\nSET HEADING OFF;\n%s\n" "$connect" "$1" | isql_run "$work/values.log" \
    || return 1
  sed 's/^ *//; s/ *$//' "$work/values.log" | awk 'NF'
}

fail() {
  echo "$me: $*" >&2
  exit 1
}

create_register() {
  echo "SET SQL DIALECT 3; CREATE DATABASE $(sql_literal "$target") PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;" \
    | isql_run "$work/create.log" || fail "could not create $target:
$(cat "$work/create.log")"
  local script
  if ! { echo "$connect"; for script in "$schema"/[0-9]*.sql; do echo "INPUT $(sql_literal "$script");"; done; } \
         | isql_run "$work/build.log"; then
    echo "$connect DROP DATABASE;" | isql_run "$work/drop.log" || cat "$work/drop.log" >&2
    fail "could not build $target, nothing is left of it:
$(cat "$work/build.log")"
  fi
  echo "created the register $target"
}

# The rules of the register as the catalogue holds them, one "name|version"
# a line: tables, unique keys, triggers (their source), exceptions (their
# text) and the rights of roles and triggers.
rules() {
  values "
SELECT 'table ' || TRIM(RDB\$RELATION_NAME) || '|' FROM RDB\$RELATIONS WHERE COALESCE(RDB\$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'unique key ' || TRIM(RDB\$CONSTRAINT_NAME) || ' on ' || TRIM(RDB\$RELATION_NAME) || '|'
FROM RDB\$RELATION_CONSTRAINTS WHERE RDB\$CONSTRAINT_TYPE = 'UNIQUE'
UNION ALL
SELECT 'trigger ' || TRIM(RDB\$TRIGGER_NAME) || ' on ' || TRIM(RDB\$RELATION_NAME) || '|' || HASH(RDB\$TRIGGER_SOURCE)
FROM RDB\$TRIGGERS WHERE COALESCE(RDB\$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'exception ' || TRIM(RDB\$EXCEPTION_NAME) || '|' || HASH(RDB\$MESSAGE) FROM RDB\$EXCEPTIONS
UNION ALL
SELECT 'right ' || DECODE(RDB\$PRIVILEGE, 'S', 'select', 'I', 'insert', 'U', 'update', 'D', 'delete',
                          'G', 'usage', 'X', 'execute', 'R', 'references', 'M', 'membership', RDB\$PRIVILEGE)
       || ' on ' || TRIM(RDB\$RELATION_NAME) || ' to ' || TRIM(RDB\$USER) || '|'
FROM RDB\$USER_PRIVILEGES WHERE RDB\$USER_TYPE IN (2, 13);" | sort
}

# report BEFORE AFTER: the rules added or changed between the two lists.
report() {
  awk -F'|' 'NR == FNR { had[$1] = $2; next }
             !($1 in had) { print "added " $1; next }
             had[$1] != $2 { print "updated " $1 }' "$1" "$2"
}

complete_register() {
  [ "$(values "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$RELATION_NAME IN ('KARTA', 'RECV_ST');")" = 2 ] \
    || fail "$target is not a register (it has no tables KARTA and RECV_ST); nothing was changed"
  rules > "$work/before" || fail "could not read the catalogue of $target: $(cat "$work/values.log")"
  { echo "$connect"; echo "INPUT $(sql_literal "$schema/80_integrity.sql");"; } | isql_run "$work/complete.log" \
    || fail "could not complete $target; the rules added before the error stay:
$(cat "$work/complete.log")"
  rules > "$work/after" || fail "could not read the catalogue of $target: $(cat "$work/values.log")"
  report "$work/before" "$work/after" > "$work/changes"
  if [ -s "$work/changes" ]; then
    echo "completed the register $target:"
    sed 's/^/  /' "$work/changes"
  else
    echo "the register $target has every rule already; nothing was changed"
  fi
}

if ! exists; then
  create_register
elif ! values "SELECT 1 FROM RDB\$DATABASE;" > /dev/null; then
  fail "$target cannot be opened as a database; nothing was changed:
$(cat "$work/values.log")"
else
  complete_register
fi
