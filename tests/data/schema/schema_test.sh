#!/usr/bin/env bash
# Tests of the schema scripts, the demo scripts and make-demo, run against
# fresh embedded databases with isql-fb.
#
# usage: schema_test.sh CASE SCHEMA_DIR DEMO_DIR MAKE_DEMO
# CASE is one of the functions named case_* below, without the prefix.
set -euo pipefail

case_name=$1
schema=$2
demo=$3
make_demo=$4
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# create_db PATH SCRIPT...: a new database made from the scripts; any SQL
# error fails the test with the engine's message.
create_db() {
  local db=$1; shift
  {
    echo "SET NAMES UTF8;"
    echo "CREATE DATABASE '$db' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;"
    cat "$@"
  } > "$work/create.sql"
  isql-fb -q -bail -i "$work/create.sql" > "$work/create.log" 2>&1 \
    || fail "scripts failed: $(cat "$work/create.log")"
  ! grep -q 'SQLSTATE' "$work/create.log" || fail "scripts reported: $(cat "$work/create.log")"
}

# sql DB USER ROLE STATEMENTS: runs the statements (charset UTF8) and prints
# what isql prints, errors included, values only, one per line.
sql() {
  local db=$1 user=$2 role=$3 statements=$4
  local role_clause=""
  [ -n "$role" ] && role_clause="ROLE '$role'"
  printf "SET NAMES UTF8;\nCONNECT '%s' USER '%s' %s;\nSET HEADING OFF;\n%s\n" \
    "$db" "$user" "$role_clause" "$statements" > "$work/q.sql"
  # isql exits with 1 after a failed statement; callers read its message.
  { isql-fb -q -i "$work/q.sql" 2>&1 || true; } | sed 's/ *$//' | awk 'NF'
}

# value DB STATEMENT: the single value a SYSDBA query returns.
value() {
  sql "$1" SYSDBA "" "$2" | head -n 1 | sed 's/^ *//'
}

expect_equal() {
  [ "$2" = "$3" ] || fail "$1: expected [$3], got [$2]"
}

main_db() {
  create_db "$work/main.fdb" "$schema"/[0-9]*.sql
  echo "$work/main.fdb"
}

# Each table with a generator, its key and the generator the program uses
# for that key: the before-insert trigger must take the same one.
expected_keys() {
  cat <<'EOF'
ADRES_BOL N_ADRBOL GEN_ADRES_BOL_ID
APT_UCH_GR N_APUG GEN_APT_UCH_GR
DIAG7 NOM7 GEN_DIAG7
DIAG7_PRIZ N_DIZGPR GEN_DIAG7_PRIZ_ID
DIAG_PACIEN NOM_DP GEN_DIAG_PACIEN
DIAG_UCH_GR N_DUG GEN_DIAG_UCH_GR_ID
EPID_BEREM N_BEREM GEN_EPID_BEREM_ID
EPID_RAZ_ZAB N_ERZ GEN_EPID_RAZ_ZAB_ID
EPID_UCHET N_EPUCH GEN_EPID_UCHET_ID
EPID_VYV N_VYV GEN_EPID_VYV_ID
HIST_BOL NOM_H GEN_HIST_BOL_ID
KARTA NOM GEN_NOM
KAT_LGOT N_KL GEN_KAT_LGOT_ID
KONSILIUM N_KONS GEN_KONSILIUM_ID
KONTAKT N_KNT GEN_KONTAKT_ID
LAB_ISSL_BOL N_ISBOL GEN_LAB_ISSL_BOL_ID
LAB_ISSL_PRIZ N_LIPR GEN_LAB_ISSL_PRIZ_ID
OBSLED N_OBSLED GEN_OBSLED_ID
OSMOTR N_OSM GEN_OSMOTR_ID
PRIEM N_PR GEN_PRIEM_ID
PRIZ_BOL N_PRIZBOL GEN_PRIZ_BOL_ID
PRIZ_DIAG N_PRD GEN_PRIZ_DIAG_ID
RASHOD N_RAS GEN_RASHOD_ID
RAS_NAKL N_RNAKL GEN_RAS_NAKL_ID
SHABL_KONS N_SK GEN_SHABL_KONS_ID
SHABL_OBSLED N_SO GEN_SHABL_OBSLED_ID
SHABL_OSMOTR N_SH GEN_SHABL_OSMOTR_ID
SP_COD_OBSLED N_CO GEN_SP_COD_OBSLED_ID
SP_DOPOLN_DIAG N_DOP GEN_SP_DOPOLN_DIAG_ID
SP_EPID_ANAM N_EPID GEN_SP_EPID_ANAM_ID
SP_FOMS COD_FOMS GEN_COD_FOMS
SP_FVVOD N_FVV GEN_SP_FVVOD_ID
SP_GOS COD_GOS GEN_SP_GOS_ID
SP_GR_EPID N_GREPID GEN_SP_GR_EPID_ID
SP_ISSLED N_ISSL GEN_SP_ISSLED_ID
SP_ISSLED2 N_ISSL2 GEN_SP_ISSLED2_ID
SP_KAT_LGOT N_KATLGOT GEN_KAT_LGOT_ID
SP_KONTUCH N_KU GEN_SP_KONTUCH_ID
SP_KRIT_PAC N_KRITPAC GEN_SP_KRIT_PAC_ID
SP_LAB_ISSLED N_LISSL GEN_SP_LAB_ISSLED_ID
SP_LEC1 N_LEC1 GEN_SP_LEC1
SP_LEC2 N_LEC2 GEN_SP_LEC2
SP_LEC3 N_LEC3 GEN_SP_LEC3
SP_LPU KOD_LPU GEN_KOD_LPU
SP_MERBEREM N_MERBEREM GEN_SP_MERBEREM_ID
SP_METVYV N_MV GEN_SP_METVYV_ID
SP_OBRAZ N_OBR GEN_SP_OBRAZ_ID
SP_OSLOG N_OSLOG GEN_SP_OSLOG_ID
SP_PRICH_POST_UCH N_PPU GEN_SP_PRICH_POST_UCH_ID
SP_PRICH_SMERTI N_PRSM GEN_SP_PRICH_SMERTI_ID
SP_PRICH_SNYAT_UCH N_PSU GEN_SP_PRICH_SNYAT_UCH_ID
SP_PRIZ_BOL N_PRBOL GEN_SP_PRIZ_BOL_ID
SP_PRIZ_DIAG N_PRDIAG GEN_SP_PRIZ_DIAG_ID
SP_PRIZ_LAB_ISSL N_PRLAB GEN_SP_PRIZ_LAB_ISSL_ID
SP_PRIZ_RESULT N_PRRES GEN_SP_PRIZ_RESULT_ID
SP_PROFILAKTIKA_INF N_PROFIL GEN_SP_PROFILAKTIKA_INF_ID
SP_RAION COD_RAION GEN_COD_RAION
SP_REKOM N_REKOM GEN_SP_REKOM_ID
SP_SEMPOL N_SEM GEN_SP_SEMPOL_ID
SP_SHEMA_LECH N_SLECH GEN_SP_SHEMA_LECH_ID
SP_SLED_YAV N_SY GEN_SP_SLED_YAV_ID
SP_SOC_STATUS N_SS GEN_SP_SOC_STATUS_ID
SP_SOPUT N_SOPUT GEN_SP_SOPUT_ID
SP_SOST N_SOS GEN_SP_SOST_ID
SP_STADIA N_STA GEN_SP_STADIA_ID
SP_TER COD_TER GEN_SP_TER_ID
SP_UCH_GR N_UCHGR GEN_SP_UCH_GR
SP_VR COD_VR GEN_SP_VR_ID
SP_ZABOL N_ZAB GEN_SP_ZABOL_ID
SP_ZARAG N_ZAR GEN_SP_ZARAG_ID
VACCINACIA N_VACCIN GEN_VACCINACIA_ID
EOF
}

# The key triggers as the database holds them: table, key, generator.
trigger_keys() {
  sql "$1" SYSDBA "" "
SELECT TRIM(t.RDB\$RELATION_NAME) || ' ' || TRIM(s.RDB\$FIELD_NAME) || ' ' || TRIM(d.RDB\$DEPENDED_ON_NAME)
FROM RDB\$TRIGGERS t
JOIN RDB\$DEPENDENCIES d ON d.RDB\$DEPENDENT_NAME = t.RDB\$TRIGGER_NAME AND d.RDB\$DEPENDED_ON_TYPE = 14
JOIN RDB\$RELATION_CONSTRAINTS c ON c.RDB\$RELATION_NAME = t.RDB\$RELATION_NAME
  AND c.RDB\$CONSTRAINT_TYPE = 'PRIMARY KEY'
JOIN RDB\$INDEX_SEGMENTS s ON s.RDB\$INDEX_NAME = c.RDB\$INDEX_NAME
WHERE t.RDB\$TRIGGER_TYPE = 1 AND COALESCE(t.RDB\$SYSTEM_FLAG, 0) = 0;" | sort
}

case_scripts_run_clean() {
  local db
  db=$(main_db)
  expect_equal "user tables" "$(value "$db" "SELECT COUNT(*) FROM RDB\$RELATIONS WHERE RDB\$SYSTEM_FLAG = 0;")" 86
  expect_equal "tables without a primary key" "$(value "$db" "
    SELECT COUNT(*) FROM RDB\$RELATIONS r WHERE r.RDB\$SYSTEM_FLAG = 0 AND NOT EXISTS (
      SELECT 1 FROM RDB\$RELATION_CONSTRAINTS c
      WHERE c.RDB\$RELATION_NAME = r.RDB\$RELATION_NAME AND c.RDB\$CONSTRAINT_TYPE = 'PRIMARY KEY');")" 0
  expect_equal "database character set" \
    "$(value "$db" "SELECT TRIM(RDB\$CHARACTER_SET_NAME) FROM RDB\$DATABASE;")" WIN1251
  expect_equal "requisites rows" "$(value "$db" "SELECT COUNT(*) FROM RECV_ST;")" 1
  expect_equal "roles" "$(sql "$db" SYSDBA "" "SELECT TRIM(RDB\$ROLE_NAME) FROM RDB\$ROLES
    WHERE RDB\$ROLE_NAME IN ('DOK', 'EPIDEM', 'REG') ORDER BY 1;" | tr '\n' ' ')" "DOK EPIDEM REG "
  # Every table with a generator has a trigger on that same generator.
  diff <(expected_keys | sort) <(trigger_keys "$db") > "$work/diff" \
    || fail "key triggers differ from the expected generators: $(cat "$work/diff")"

  create_db "$work/lab.fdb" "$schema"/lab_*.sql
  expect_equal "laboratory tables" "$(sql "$work/lab.fdb" SYSDBA "" "SELECT TRIM(RDB\$RELATION_NAME)
    FROM RDB\$RELATIONS WHERE RDB\$SYSTEM_FLAG = 0 ORDER BY 1;" | tr '\n' ' ')" \
    "ISSLED LAB_ISSL_BOL SP_LAB_ISSLED SP_PRIZ_LAB_ISSL "
}

case_key_triggers() {
  local db table key generator statements
  db=$(main_db)
  # For every keyed table: two inserts without the key get the next two
  # values of the generator, an insert with a key keeps it.
  statements=""
  while read -r table key generator; do
    statements+="INSERT INTO $table ($key) VALUES (NULL);
SELECT '$table ' || (SELECT MAX($key) FROM $table) || ' ' || GEN_ID($generator, 0) FROM RDB\$DATABASE;
INSERT INTO $table ($key) VALUES (NULL);
INSERT INTO $table ($key) VALUES (500000);
SELECT '$table ' || COUNT(DISTINCT $key) || ' ' || SUM(CASE WHEN $key = 500000 THEN 1 ELSE 0 END) FROM $table;
"
  done < <(expected_keys)
  sql "$db" SYSDBA "" "$statements" > "$work/keys.out"
  ! grep -q 'SQLSTATE' "$work/keys.out" || fail "inserts failed: $(cat "$work/keys.out")"
  while read -r table key generator; do
    local filled counts
    filled=$(grep "^$table " "$work/keys.out" | sed -n 1p)
    counts=$(grep "^$table " "$work/keys.out" | sed -n 2p)
    # The key of the first row equals the generator's value after it.
    read -r _ first current <<< "$filled"
    [ -n "$first" ] && [ "$first" = "$current" ] || fail "$table: trigger key [$first], $generator at [$current]"
    expect_equal "$table rows" "$counts" "$table 3 1"
  done < <(expected_keys)

  # The two tables that share a generator draw interleaving keys.
  expect_equal "shared generator" "$(value "$db" "
    INSERT INTO KAT_LGOT (NOM) VALUES (1);
    INSERT INTO SP_KAT_LGOT (NAME) VALUES ('x');
    SELECT (SELECT MAX(N_KATLGOT) FROM SP_KAT_LGOT WHERE N_KATLGOT < 500000)
         - (SELECT MAX(N_KL) FROM KAT_LGOT WHERE N_KL < 500000)
    FROM RDB\$DATABASE;")" 1

  # Audit columns are filled by the database, not by the program.
  expect_equal "audit of a new card" "$(value "$db" "
    INSERT INTO KARTA (FAM) VALUES ('Audit');
    SELECT TRIM(USER_K) || ' ' || IIF(DATE_USER IS NULL, 'no time', 'time') FROM KARTA WHERE FAM = 'Audit';")" \
    "SYSDBA time"
}

# Each case: user, role, statement, and whether the role may run it.
grant_cases() {
  cat <<'EOF'
REGUSER|REG|SELECT COUNT(*) FROM DIAG7;|allowed
REGUSER|REG|SELECT GEN_ID(GEN_NOM, 1) FROM RDB$DATABASE;|allowed
REGUSER|REG|INSERT INTO KARTA (FAM) VALUES ('Петров');|allowed
REGUSER|REG|UPDATE KARTA SET IMJA = 'Иван' WHERE NOM = 1;|allowed
REGUSER|REG|INSERT INTO KAT_LGOT (NOM, N_KATLGOT) VALUES (1, 1);|allowed
REGUSER|REG|DELETE FROM KARTA WHERE NOM = 1;|refused
REGUSER|REG|INSERT INTO KARTA (NOM, FAM) VALUES (50, 'Новый'); DELETE FROM KARTA WHERE NOM = 50;|allowed
REGUSER|REG|INSERT INTO PRIEM (N_TP, DAT_PR, COD_VR, NOM) VALUES (1, CURRENT_DATE, 1, 1);|allowed
REGUSER|REG|INSERT INTO DIAG_PACIEN (NOM, NOM7) VALUES (1, 1);|refused
REGUSER|REG|INSERT INTO EPID_UCHET (NOM) VALUES (1);|refused
REGUSER|REG|INSERT INTO RAS_NAKL (NOM) VALUES (1);|refused
REGUSER|REG|UPDATE SP_TER SET NAME = 'x';|refused
REGUSER|REG|UPDATE RECV_ST SET NAME = 'x';|refused
DOKUSER|DOK|INSERT INTO DIAG_PACIEN (NOM, NOM7) VALUES (1, 1);|allowed
DOKUSER|DOK|UPDATE PRIZ_DIAG SET RESULT = 'F2';|allowed
DOKUSER|DOK|INSERT INTO PRIZ_DIAG (NOM_DP, N_PRDIAG) VALUES (1, 1);|refused
DOKUSER|DOK|DELETE FROM PRIZ_DIAG;|refused
DOKUSER|DOK|DELETE FROM DIAG_PACIEN WHERE NOM = 1;|allowed
DOKUSER|DOK|INSERT INTO HIST_BOL (NOM) VALUES (1);|allowed
DOKUSER|DOK|INSERT INTO RASHOD (N_RNAKL, N_FVV, N_LEC2) VALUES (1, 1, 1);|allowed
DOKUSER|DOK|INSERT INTO LAB_ISSL_BOL (NOM, N_LISSL, N_PRLAB, DATE_ISSLED) VALUES (1, 1, 1, CURRENT_DATE);|allowed
DOKUSER|DOK|INSERT INTO SHABL_OSMOTR (NAME) VALUES ('x');|allowed
DOKUSER|DOK|UPDATE SP_DOPOLN_DIAG SET VIB = '1';|allowed
DOKUSER|DOK|DELETE FROM KARTA WHERE NOM = 1;|allowed
DOKUSER|DOK|INSERT INTO EPID_UCHET (NOM) VALUES (1);|refused
DOKUSER|DOK|INSERT INTO KONTAKT (NOM, NOM_KONT) VALUES (1, 2);|refused
DOKUSER|DOK|INSERT INTO DIAG7 (KOD) VALUES ('X00');|refused
DOKUSER|DOK|UPDATE SP_LEC2 SET VIB = '1';|refused
EPIUSER|EPIDEM|INSERT INTO EPID_UCHET (NOM) VALUES (1);|allowed
EPIUSER|EPIDEM|DELETE FROM KARTA WHERE NOM = 1;|allowed
EPIUSER|EPIDEM|INSERT INTO KONTAKT (NOM, NOM_KONT) VALUES (1, 2);|allowed
EPIUSER|EPIDEM|INSERT INTO ADRES_BOL (NOM, PRIZ) VALUES (1, '1');|allowed
EPIUSER|EPIDEM|INSERT INTO SP_ZABOL (NAME) VALUES ('x');|allowed
EPIUSER|EPIDEM|INSERT INTO OBSLED (NOM) VALUES (1);|allowed
EPIUSER|EPIDEM|INSERT INTO DIAG_PACIEN (NOM, NOM7) VALUES (1, 1);|refused
EPIUSER|EPIDEM|INSERT INTO HIST_BOL (NOM) VALUES (1);|refused
EPIUSER|EPIDEM|INSERT INTO SHABL_KONS (NAME) VALUES ('x');|refused
EPIUSER|EPIDEM|UPDATE SP_VR SET VIB = '1';|refused
NOROLEUSER||SELECT COUNT(*) FROM KARTA;|refused
REGUSER|DOK|INSERT INTO DIAG_PACIEN (NOM, NOM7) VALUES (1, 1);|refused
EOF
}

case_grants() {
  local db user role statement expected out
  db=$(main_db)
  sql "$db" SYSDBA "" "
    INSERT INTO KARTA (FAM) VALUES ('Иванов');
    INSERT INTO KARTA (FAM) VALUES ('Сидоров');
    INSERT INTO DIAG_PACIEN (NOM, NOM7) VALUES (1, 1);
    INSERT INTO PRIZ_DIAG (NOM_DP, NOM, N_PRDIAG) VALUES (1, 1, 3);
    GRANT REG TO REGUSER;
    GRANT DOK TO DOKUSER;
    GRANT EPIDEM TO EPIUSER;
    COMMIT;" > "$work/setup.out"
  ! grep -q 'SQLSTATE' "$work/setup.out" || fail "setup: $(cat "$work/setup.out")"
  while IFS='|' read -r user role statement expected; do
    # Each statement is rolled back, so that every case meets the same rows.
    out=$(sql "$db" "$user" "$role" "$statement
ROLLBACK;")
    # A refusal is the engine's missing right or the registrar's delete rule.
    if grep -qE 'no permission|KARTA_DELETE_REFUSED' <<< "$out"; then
      [ "$expected" = refused ] || fail "$role may not: $statement ($out)"
    else
      ! grep -q 'SQLSTATE' <<< "$out" || fail "$role: $statement failed otherwise: $out"
      [ "$expected" = allowed ] || fail "$role is not refused: $statement"
    fi
  done < <(grant_cases)
}

file_state() {
  ls -l --time-style=+%s.%N "$@" | awk '{print $1, $5, $6, $7}'
  md5sum "$@"
}

case_make_demo() {
  local out="$work/program"
  "$make_demo" "$out" > "$work/first.log" 2>&1 || fail "make-demo: $(cat "$work/first.log")"
  local db="$out/demo.fdb" lab="$out/demo-lab.fdb"
  [ -f "$db" ] && [ -f "$lab" ] && [ -f "$out/Reg.INI" ] || fail "make-demo left $(ls "$out")"

  # Russian texts come back as they were written, and are stored as WIN1251.
  expect_equal "patient" "$(value "$db" "SELECT FAM || ' ' || IMJA || ' ' || OTCH FROM KARTA WHERE NOM = 1;")" \
    "Соколов Андрей Викторович"
  expect_equal "stored bytes" "$(value "$db" "SELECT CAST(FAM AS VARCHAR(22) CHARACTER SET OCTETS) FROM KARTA WHERE NOM = 1;")" \
    "D1EEEAEEEBEEE2"
  expect_equal "requisites" "$(value "$db" "SELECT NAME FROM RECV_ST;")" 'ГБУЗ "Областная инфекционная больница"'
  expect_equal "default territory" "$(value "$db" "SELECT FIRST 1 NAME FROM SP_TER ORDER BY NOM DESC, NAME;")" \
    "Самарская область"
  expect_equal "default country" "$(value "$db" "SELECT FIRST 1 NAME FROM SP_GOS ORDER BY NOM DESC, NAME;")" "Россия"
  expect_equal "ICD-10 codes the reports count" "$(value "$db" "SELECT COUNT(*) FROM DIAG7 WHERE KOD IN
    ('B15', 'B16', 'B17', 'B17.1', 'B18', 'B18.0', 'B18.1', 'B18.2', 'B18.8', 'B19', 'B19.9',
     'B20', 'B20.0', 'B20.9', 'B21', 'B22', 'B23', 'B23.2', 'B24', 'Z20.5', 'Z21', 'Z22.5');")" 22
  expect_equal "patients" "$(value "$db" "SELECT COUNT(*) FROM KARTA;")" 42
  expect_equal "prescription lines" "$(value "$db" "SELECT COUNT(*) FROM RASHOD r JOIN RAS_NAKL n
    ON n.N_RNAKL = r.N_RNAKL WHERE n.PRIZ_REK = '0';")" 65
  expect_equal "death from HIV" "$(value "$db" "SELECT COUNT(*) FROM KARTA k JOIN SP_PRICH_SMERTI s
    ON s.N_PRSM = k.PRICH_SMERTI WHERE s.COD = '13';")" 3
  expect_equal "national project recommendation lines" "$(value "$db" "SELECT COUNT(*) FROM RASHOD r JOIN RAS_NAKL n
    ON n.N_RNAKL = r.N_RNAKL WHERE n.PRIZ_REK = '1' AND n.N_KATLGOT = 6;")" 12
  # A new row takes a key above every demo row.
  local table key generator
  while read -r table key generator; do
    expect_equal "$generator past the keys of $table" "$(value "$db" "SELECT IIF(GEN_ID($generator, 0) >=
      COALESCE((SELECT MAX($key) FROM $table), 0), 'ok', 'behind') FROM RDB\$DATABASE;")" ok
  done < <(expected_keys)

  # The laboratory import finds the studies of a patient by method code.
  expect_equal "laboratory studies" "$(value "$lab" "SELECT COUNT(*) FROM ISSLED i JOIN SP_LAB_ISSLED s
    ON s.N_LISSL = i.N_LISSL WHERE i.NOM = 1;")" 3

  iconv -f CP1251 -t UTF-8 "$out/Reg.INI" > "$work/ini"
  grep -qx '\[options\]' "$work/ini" || fail "Reg.INI has no [options]"
  grep -qx "DBPath=$db" "$work/ini" || fail "Reg.INI: $(cat "$work/ini")"
  grep -qx "DBPath_Lab=$lab" "$work/ini" || fail "Reg.INI: $(cat "$work/ini")"
  grep -qx "DBUser=SYSDBA" "$work/ini" || fail "Reg.INI: $(cat "$work/ini")"
  grep -qx "OTD=Инфекционное отделение № 1" "$work/ini" || fail "Reg.INI: $(cat "$work/ini")"

  # A second run changes nothing, and a Reg.INI of the user is kept.
  echo "[options]" > "$out/Reg.INI"
  file_state "$db" "$lab" "$out/Reg.INI" > "$work/before"
  "$make_demo" "$out" > "$work/second.log" 2>&1 || fail "second make-demo: $(cat "$work/second.log")"
  file_state "$db" "$lab" "$out/Reg.INI" > "$work/after"
  diff "$work/before" "$work/after" > /dev/null || fail "second run changed files"
  [ ! -s "$work/second.log" ] || fail "second run said: $(cat "$work/second.log")"
}

case_make_demo_fails_loudly() {
  # make-demo beside a copy of the scripts, one of which is wrong.
  local bin="$work/bin"
  mkdir -p "$bin/schema" "$bin/demo"
  cp "$schema"/*.sql "$bin/schema/"
  cp "$demo"/*.sql "$bin/demo/"
  cp "$make_demo" "$bin/make-demo"
  echo "INSERT INTO SP_TER (COD_TER, NAME) VALUES (1, 'повтор ключа');" > "$bin/demo/15_wrong.sql"
  if "$bin/make-demo" "$work/out" > "$work/log" 2>&1; then
    fail "make-demo succeeded on a failing script"
  fi
  grep -q 'PK_SP_TER' "$work/log" || fail "the engine message is not shown: $(cat "$work/log")"
  [ -z "$(ls -A "$work/out")" ] || fail "a failed run left $(ls "$work/out")"
}

declare -F "case_$case_name" > /dev/null || fail "no such case: $case_name"
"case_$case_name"
echo "ok: $case_name"
