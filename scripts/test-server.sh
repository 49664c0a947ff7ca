#!/usr/bin/env bash
# Starts a Firebird server on 127.0.0.1:3050 for the server tests, unless one
# is already listening, and creates the test users with passwords of its own.
#   test-server.sh start ENVFILE   writes the connection settings to ENVFILE
#   test-server.sh stop  ENVFILE   stops the server if this script started it
set -euo pipefail

action=${1:?start or stop}
envfile=${2:?file for the test settings}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/privileged.sh"

listening() { ss -ltn 2>/dev/null | grep -q '127.0.0.1:3050\|\*:3050\|0.0.0.0:3050'; }

sysdba_password() {
  # Debian's package keeps the generated SYSDBA password here.
  as_root sh -c '. /etc/firebird/3.0/SYSDBA.password && printf %s "$ISC_PASSWORD"'
}

random_password() { head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n' | head -c 16; }

start() {
  local started=0
  if ! listening; then
    if [ ! -x /usr/sbin/fbguard ]; then
      install_packages firebird3.0-server
    fi
    as_root mkdir -p /run/firebird3.0
    as_root chown firebird:firebird /run/firebird3.0
    as_root su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'
    for _ in $(seq 50); do listening && break; sleep 0.2; done
    listening || { echo "Firebird server did not start" >&2; exit 1; }
    started=1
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
  umask 077
  cat > "$envfile" <<ENV
export FB_TEST_HOST=127.0.0.1
export FB_TEST_SYSDBA_PASSWORD=$admin
export FB_TEST_USER=REGTEST
export FB_TEST_USER_PASSWORD=$user_pw
export FB_TEST_USER2=REGTEST2
export FB_TEST_USER2_PASSWORD=$user2_pw
export FB_TEST_SERVER_STARTED=$started
ENV
}

stop() {
  [ -f "$envfile" ] || return 0
  . "$envfile"
  if [ "${FB_TEST_SERVER_STARTED:-0}" = 1 ]; then
    as_root pkill -x fbguard || true
    as_root pkill -x firebird || true
  fi
  rm -f "$envfile"
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "unknown action $action" >&2; exit 2 ;;
esac
