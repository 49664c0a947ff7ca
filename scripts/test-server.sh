#!/usr/bin/env bash
# Starts a Firebird server on 127.0.0.1:3050 for the server tests, unless one
# is already listening, and makes sure the test users exist.
#   test-server.sh start ENVFILE   writes the connection settings to ENVFILE
#   test-server.sh stop  ENVFILE   ends this run's use of the server
# Several test runs may use one machine's server at once (two clones, a
# developer's and CI's), so nothing one run relies on changes under another:
# - the test users are created once, with random passwords kept in a file
#   only root may read, and reused by every later run while they still log in;
# - each run is recorded while it uses the server; a server this script
#   started is stopped when the last run recorded ends (a run whose shell is
#   gone no longer counts); a server that was already running is left alone.
set -euo pipefail

action=${1:?start or stop}
envfile=${2:?file for the test settings}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/privileged.sh"

# The users' passwords: readable by root only, kept across runs.
state=/var/lib/register-test-server
users="$state/users.env"
# What lives only while the machine runs: the guardian this script started,
# the runs using the server, and the lock that orders starts and stops.
runtime=/run/register-test-server
guardian_file="$runtime/guardian"
runs="$runtime/runs"
# The guardian writes the server's process id here; its own is the server's parent.
pidfile=/run/firebird3.0/register-test-server.pid
# The run is the shell that called this script (scripts/test.sh): it calls
# both start and stop.
run_id=$PPID

listening() { ss -ltn 2>/dev/null | grep -q '127.0.0.1:3050\|\*:3050\|0.0.0.0:3050'; }

sysdba_password() {
  # Debian's package keeps the generated SYSDBA password here.
  as_root sh -c '. /etc/firebird/3.0/SYSDBA.password && printf %s "$ISC_PASSWORD"'
}

random_password() { head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n' | head -c 16; }

# Whether $1 is the id of a running Firebird guardian (not a process that
# took over the number of one that ended).
is_guardian() { [ -n "$1" ] && [ "$(ps -o comm= -p "$1" 2>/dev/null)" = fbguard ]; }

# Starts the guardian (which starts the server) and prints the guardian's id.
start_guardian() {
  # What is printed here goes to the caller's error stream: the standard
  # output carries the id.
  if [ ! -x /usr/sbin/fbguard ]; then
    install_packages firebird3.0-server >&2
  fi
  as_root mkdir -p /run/firebird3.0
  as_root chown firebird:firebird /run/firebird3.0
  as_root rm -f "$pidfile"
  as_root su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -forever -pidfile $pidfile" >&2
  local server=
  for _ in $(seq 50); do
    server=$(as_root cat "$pidfile" 2>/dev/null || true)
    [ -n "$server" ] && listening && break
    sleep 0.2
  done
  local guardian
  guardian=$(ps -o ppid= -p "${server:-0}" 2>/dev/null | tr -d ' ' || true)
  if ! listening || ! is_guardian "$guardian"; then
    echo "Firebird server did not start" >&2
    exit 1
  fi
  printf %s "$guardian"
}

# The guardian this script started, if it still runs.
own_guardian() {
  local guardian
  guardian=$(as_root cat "$guardian_file" 2>/dev/null || true)
  if is_guardian "$guardian"; then printf %s "$guardian"; fi
}

# Forgets the runs whose shell has ended.
prune_runs() {
  local run
  for run in $(as_root ls "$runs" 2>/dev/null); do
    kill -0 "$run" 2>/dev/null || as_root rm -f "$runs/$run"
  done
}

# Whether USER logs in on the server with PASSWORD: the server checks the
# login before it looks for the database, so a path that holds none tells a
# refused login (SQLSTATE 28000) from an accepted one.
logs_in() {
  ! echo 'quit;' | isql-fb -q -user "$1" -password "$2" "127.0.0.1:/nonexistent-register-probe.fdb" 2>&1 |
    grep -q 'SQLSTATE = 28000'
}

# Creates the test users with new passwords, unless the kept ones still log in.
ensure_users() {
  local admin=$1
  if as_root test -f "$users"; then
    local FB_TEST_USER_PASSWORD= FB_TEST_USER2_PASSWORD=
    eval "$(as_root cat "$users")"
    if logs_in REGTEST "$FB_TEST_USER_PASSWORD" && logs_in REGTEST2 "$FB_TEST_USER2_PASSWORD"; then
      return 0
    fi
  fi
  local user_pw user2_pw
  user_pw=$(random_password)
  user2_pw=$(random_password)
  # The users live in the server's security database; any database of the
  # server can run the statements, so a scratch one is made and dropped.
  local scratch=/tmp/register-users-$$.fdb
  isql-fb -q -user SYSDBA -password "$admin" >/dev/null <<SQL
create database '127.0.0.1:$scratch';
create or alter user REGTEST password '$user_pw';
create or alter user REGTEST2 password '$user2_pw';
commit;
drop database;
SQL
  as_root install -d -m 700 "$state"
  printf 'export FB_TEST_USER_PASSWORD=%s\nexport FB_TEST_USER2_PASSWORD=%s\n' "$user_pw" "$user2_pw" |
    as_root sh -c "umask 077 && cat > '$users'"
}

start() {
  if ! listening; then
    local guardian
    guardian=$(start_guardian)
    printf %s "$guardian" | as_root sh -c "cat > '$guardian_file'"
  fi
  # Recorded before anything below can fail, so the stop after a failure
  # still finds this run.
  as_root touch "$runs/$run_id"
  local admin
  admin=$(sysdba_password)
  ensure_users "$admin"
  (
    umask 077
    {
      echo "export FB_TEST_HOST=127.0.0.1"
      echo "export FB_TEST_SYSDBA_PASSWORD=$admin"
      echo "export FB_TEST_USER=REGTEST"
      echo "export FB_TEST_USER2=REGTEST2"
      as_root cat "$users"
    } > "$envfile"
  )
}

stop() {
  as_root rm -f "$runs/$run_id"
  prune_runs
  local guardian
  guardian=$(own_guardian)
  if [ -n "$guardian" ] && [ -z "$(as_root ls "$runs" 2>/dev/null)" ]; then
    # The guardian stops its server before it ends.
    as_root kill -TERM "$guardian"
    for _ in $(seq 50); do
      is_guardian "$guardian" || break
      sleep 0.2
    done
    if is_guardian "$guardian"; then
      echo "Firebird guardian $guardian did not stop" >&2
      exit 1
    fi
    as_root rm -f "$guardian_file"
  fi
  rm -f "$envfile"
}

as_root mkdir -p "$runs"
as_root touch "$runtime/lock"
# Starts and stops of several runs take turns (a lock taken on a descriptor
# open for reading, which any user may have).
exec 9<"$runtime/lock"
flock 9
case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "unknown action $action" >&2; exit 2 ;;
esac
