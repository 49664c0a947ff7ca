#!/usr/bin/env bash
# Starts a Firebird server on 127.0.0.1:3050 for the server tests, unless one
# is already listening, and creates the test users with passwords of its own.
#   test-server.sh start ENVFILE   writes the connection settings to ENVFILE
#   test-server.sh stop  ENVFILE   stops the server if this script started it
# A server this script started is stopped by the process id of its guardian,
# recorded in ENVFILE; a server that was already running is left alone.
set -euo pipefail

action=${1:?start or stop}
envfile=${2:?file for the test settings}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/privileged.sh"

# The guardian writes the server's process id here; its own is the server's parent.
pidfile=/run/firebird3.0/register-test-server.pid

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

# The guardian an earlier start recorded in ENVFILE, if it still runs.
recorded_guardian() {
  [ -f "$envfile" ] || return 0
  local FB_TEST_SERVER_PID=
  . "$envfile"
  if is_guardian "$FB_TEST_SERVER_PID"; then printf %s "$FB_TEST_SERVER_PID"; fi
}

write_env() {
  umask 077
  printf '%s\n' "$@" > "$envfile"
}

start() {
  local guardian
  if listening; then
    # A server an earlier start began is still this script's to stop.
    guardian=$(recorded_guardian)
  else
    guardian=$(start_guardian)
    # Recorded at once, so a stop after a failure below still finds it.
    write_env "export FB_TEST_SERVER_PID=$guardian"
  fi
  local admin user_pw user2_pw
  admin=$(sysdba_password)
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
  write_env \
    "export FB_TEST_HOST=127.0.0.1" \
    "export FB_TEST_SYSDBA_PASSWORD=$admin" \
    "export FB_TEST_USER=REGTEST" \
    "export FB_TEST_USER_PASSWORD=$user_pw" \
    "export FB_TEST_USER2=REGTEST2" \
    "export FB_TEST_USER2_PASSWORD=$user2_pw" \
    "export FB_TEST_SERVER_PID=$guardian"
}

stop() {
  local guardian
  guardian=$(recorded_guardian)
  if [ -n "$guardian" ]; then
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
  fi
  rm -f "$envfile"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "unknown action $action" >&2; exit 2 ;;
esac
