#!/usr/bin/env bash
# Tests of make-register: a new register as a file and on a server, an
# older register completed, a second run that changes nothing, and the
# paths it refuses.
#
# usage: make_register_test.sh CASE SCHEMA_DIR MAKE_REGISTER
# CASE is one of the functions named case_* below, without the prefix.
# The server case needs FB_TEST_HOST and FB_TEST_SYSDBA_PASSWORD; without
# them it is skipped (exit 77), or fails under FB_TEST_REQUIRE_SERVER=1.
set -euo pipefail

case_name=$1
schema=$2
make_register=$3

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
export ISC_USER=SYSDBA

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
}

# build DB SCRIPT...: a database made straight from the scripts by isql.
build() {
  local db=$1; shift
  {
    echo "SET NAMES UTF8;"
    echo "CREATE DATABASE '$db' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;"
    local script
    for script in "$@"; do echo "INPUT '$script';"; done
  } > "$work/build.sql"
  isql-fb -q -bail -i "$work/build.sql" > "$work/build.log" 2>&1 || fail "build of $db: $(cat "$work/build.log")"
}

# value DB STATEMENT: the single value a query returns.
value() {
  printf "SET NAMES UTF8;\nCONNECT '%s';\nSET HEADING OFF;\n%s\n" "$1" "$2" > "$work/q.sql"
  isql-fb -q -i "$work/q.sql" 2>&1 | sed 's/^ *//; s/ *$//' | awk 'NF' | head -n 1
}

# metadata DB: the database's metadata as isql extracts it, without the
# line that names its path.
metadata() {
  isql-fb -x "$1" 2>&1 | grep -v '^/\* CREATE DATABASE '
}

# run_make_register OUT DB: make-register's output; it must succeed.
run_make_register() {
  "$make_register" "$2" > "$1" 2>&1 || fail "make-register $2: $(cat "$1")"
}

# The register as the schema scripts make it, to compare with.
reference() {
  build "$work/reference.fdb" "$schema"/[0-9]*.sql
  metadata "$work/reference.fdb" > "$work/reference.meta"
}

# expect_second_run_changes_nothing DB: run again, the metadata stay.
expect_second_run_changes_nothing() {
  metadata "$1" > "$work/before.meta"
  run_make_register "$work/second.log" "$1"
  grep -q 'has every rule already; nothing was changed' "$work/second.log" \
    || fail "second run said: $(cat "$work/second.log")"
  metadata "$1" > "$work/after.meta"
  diff "$work/before.meta" "$work/after.meta" > "$work/diff" || fail "second run changed: $(cat "$work/diff")"
}

# expect_new_register DB: make-register creates DB as the schema scripts
# make a register, without patients.
expect_new_register() {
  reference
  run_make_register "$work/first.log" "$1"
  expect_equal "output" "$(cat "$work/first.log")" "created the register $1"
  metadata "$1" > "$work/new.meta"
  diff "$work/reference.meta" "$work/new.meta" > "$work/diff" || fail "not the scripts' register: $(cat "$work/diff")"
  expect_equal "patients" "$(value "$1" "SELECT COUNT(*) FROM KARTA;")" 0
}

case_new_file() {
  local db="$work/clinic/register.fdb"
  mkdir -p "$work/clinic"
  expect_new_register "$db"
  expect_equal "requisites rows" "$(value "$db" "SELECT COUNT(*) FROM RECV_ST;")" 1
  expect_equal "roles" "$(value "$db" "SELECT COUNT(*) FROM RDB\$ROLES WHERE RDB\$ROLE_NAME IN ('DOK', 'EPIDEM', 'REG');")" 3
  expect_second_run_changes_nothing "$db"
}

# A register made by the scripts without the rules of 80_integrity.sql, as
# older versions made it, with a patient and a laboratory result.
older_register() {
  build "$1" $(ls "$schema"/[0-9]*.sql | grep -v '/80_integrity.sql$')
  printf "CONNECT '%s';\n%s\nCOMMIT;\n" "$1" "
    INSERT INTO KARTA (NOM, FAM) VALUES (1, 'Ivanov');
    INSERT INTO KAT_LGOT (NOM, N_KATLGOT) VALUES (1, 1);
    INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT) VALUES (1, 1, 1, '2024-01-10', '141');
    $2" > "$work/rows.sql"
  isql-fb -q -bail -i "$work/rows.sql" > "$work/rows.log" 2>&1 || fail "rows: $(cat "$work/rows.log")"
}

case_completes_an_older_register() {
  local db="$work/older.fdb"
  reference
  older_register "$db" ""
  run_make_register "$work/first.log" "$db"
  head -n 1 "$work/first.log" | grep -qx "completed the register $db:" || fail "output: $(cat "$work/first.log")"
  local rule
  for rule in "added trigger KARTA_AD on KARTA" "added trigger KARTA_BU_KEY on KARTA" \
              "added trigger KARTA_BD_REG on KARTA" "added table KARTA_ADDED" \
              "added unique key UNQ_PRIEM_SLOT on PRIEM" "added unique key UNQ_LAB_ISSL_BOL_RESULT on LAB_ISSL_BOL" \
              "added right delete on KAT_LGOT to KARTA_AD"; do
    grep -qx "  $rule" "$work/first.log" || fail "[$rule] not said: $(cat "$work/first.log")"
  done
  metadata "$db" > "$work/completed.meta"
  diff "$work/reference.meta" "$work/completed.meta" > "$work/diff" \
    || fail "completed register differs from a new one: $(cat "$work/diff")"
  expect_equal "rows kept" "$(value "$db" "SELECT COUNT(*) FROM KARTA k JOIN KAT_LGOT l ON l.NOM = k.NOM
    JOIN LAB_ISSL_BOL b ON b.NOM = k.NOM;")" 1
  expect_second_run_changes_nothing "$db"
}

# A rule whose text the register has in an older form is brought up to date.
case_updates_an_older_rule() {
  local db="$work/older.fdb"
  build "$db" "$schema"/[0-9]*.sql
  printf "CONNECT '%s';\nSET TERM ^ ;\n%s^\nSET TERM ; ^\nCOMMIT;\n" "$db" "
    CREATE OR ALTER TRIGGER HIST_BOL_AD FOR HIST_BOL ACTIVE AFTER DELETE POSITION 0 AS BEGIN END" > "$work/old.sql"
  isql-fb -q -bail -i "$work/old.sql" > "$work/old.log" 2>&1 || fail "older rule: $(cat "$work/old.log")"
  run_make_register "$work/first.log" "$db"
  expect_equal "output" "$(cat "$work/first.log")" "completed the register $db:
  updated trigger HIST_BOL_AD on HIST_BOL"
  expect_equal "visit signs go with the visit" "$(value "$db" "
    INSERT INTO HIST_BOL (NOM_H, NOM) VALUES (5, 1);
    INSERT INTO PRIZ_BOL (NOM_H, NOM) VALUES (5, 1);
    DELETE FROM HIST_BOL WHERE NOM_H = 5;
    SELECT COUNT(*) FROM PRIZ_BOL;")" 0
}

# A register holding one laboratory result twice cannot take the key: the
# command stops with the engine's message naming it, and keeps every row.
case_stops_at_rows_a_key_forbids() {
  local db="$work/older.fdb"
  older_register "$db" "INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED, RESULT)
    VALUES (1, 1, 1, '2024-01-10', '140');"
  if "$make_register" "$db" > "$work/out.log" 2>&1; then
    fail "make-register took a register with a result twice: $(cat "$work/out.log")"
  fi
  grep -q 'UNQ_LAB_ISSL_BOL_RESULT' "$work/out.log" || fail "the key is not named: $(cat "$work/out.log")"
  expect_equal "rows kept" "$(value "$db" "SELECT COUNT(*) FROM LAB_ISSL_BOL;")" 2
}

case_refuses_what_is_not_a_register() {
  echo "notes of the clinic" > "$work/notes.fdb"
  local before
  before=$(md5sum < "$work/notes.fdb")
  if "$make_register" "$work/notes.fdb" > "$work/out.log" 2>&1; then fail "took a text file"; fi
  grep -q 'cannot be opened as a database; nothing was changed' "$work/out.log" || fail "said: $(cat "$work/out.log")"
  expect_equal "text file" "$(md5sum < "$work/notes.fdb")" "$before"

  build "$work/other.fdb"
  metadata "$work/other.fdb" > "$work/before.meta"
  if "$make_register" "$work/other.fdb" > "$work/out.log" 2>&1; then fail "took another database"; fi
  grep -q 'is not a register .*nothing was changed' "$work/out.log" || fail "said: $(cat "$work/out.log")"
  metadata "$work/other.fdb" > "$work/after.meta"
  diff "$work/before.meta" "$work/after.meta" > /dev/null || fail "another database was changed"
}

case_on_a_server() {
  if [ -z "${FB_TEST_HOST:-}" ] || [ -z "${FB_TEST_SYSDBA_PASSWORD:-}" ]; then
    [ "${FB_TEST_REQUIRE_SERVER:-}" = 1 ] && fail "FB_TEST_HOST is not set"
    echo "skipped: no Firebird server (FB_TEST_HOST is not set)"
    exit 77
  fi
  export ISC_PASSWORD=$FB_TEST_SYSDBA_PASSWORD
  # A folder the server's own user may write.
  chmod 0777 "$work"
  local db="$FB_TEST_HOST:$work/register.fdb"
  drop_server_register() {
    printf "CONNECT '%s';\nDROP DATABASE;\n" "$db" | isql-fb -q > /dev/null 2>&1 || true
    cleanup
  }
  trap drop_server_register EXIT
  expect_new_register "$db"
  expect_second_run_changes_nothing "$db"
}

declare -F "case_$case_name" > /dev/null || fail "no such case: $case_name"
"case_$case_name"
echo "ok: $case_name"
