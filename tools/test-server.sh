#!/usr/bin/env bash
# Starts or stops the private MariaDB server that the test suite uses.
#   tools/test-server.sh start <dir>   data directory, socket and configuration under <dir>
#   tools/test-server.sh stop <dir>
# The server listens on 127.0.0.1:$TEST_DB_PORT (default 33061) and on its own socket;
# root has a known password so that the administrator-candidate logic is really exercised.
# The log is not flushed at each commit unless TEST_DB_FLUSH_AT_COMMIT=1 (the server's default).
set -euo pipefail
action=${1:?start|stop}
dir=$(mkdir -p "${2:?directory}" && cd "$2" && pwd)
port=${TEST_DB_PORT:-33061}
root_password=${TEST_DB_ROOT_PASSWORD:-test-root-pw}
account_password=${TEST_DB_ACCOUNT_PASSWORD:-Tst4acc9}
socket=$dir/mysqld.sock
pidfile=$dir/mysqld.pid
top=$(cd "$(dirname "$0")/.." && pwd)

stop_server() {
  if [ -f "$pidfile" ]; then
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$pidfile"
  fi
}

case "$action" in
stop)
  stop_server
  ;;
start)
  stop_server
  rm -rf "$dir/data"
  mkdir -p "$dir/data"
  user_opt=()
  [ "$(id -u)" -eq 0 ] && user_opt=(--user=root)
  mariadb-install-db --no-defaults "${user_opt[@]}" --datadir="$dir/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1
  mariadbd --no-defaults "${user_opt[@]}" --datadir="$dir/data" --socket="$socket" \
    --port="$port" --bind-address=127.0.0.1 --pid-file="$pidfile" \
    --log-error="$dir/error.log" --log-output=TABLE --general-log=0 \
    --max-connections=500 --innodb-buffer-pool-size=${TEST_DB_BUFFER_POOL:-256M} \
    --innodb-flush-log-at-trx-commit=${TEST_DB_FLUSH_AT_COMMIT:-0} --skip-name-resolve >/dev/null 2>&1 &
  for _ in $(seq 1 300); do
    mariadb-admin --no-defaults --socket="$socket" -uroot ping >/dev/null 2>&1 && break
    sleep 0.1
  done
  mariadb --no-defaults --socket="$socket" -uroot <<SQL
ALTER USER 'root'@'localhost' IDENTIFIED BY '$root_password';
CREATE USER IF NOT EXISTS 'root'@'127.0.0.1' IDENTIFIED BY '$root_password';
ALTER USER 'root'@'127.0.0.1' IDENTIFIED BY '$root_password';
GRANT ALL PRIVILEGES ON *.* TO 'root'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  umask 077
  cat >"$dir/talvomera-laptop.conf" <<CONF
; generated for the test server in $dir
[database]
password=$account_password
socket=$socket
remote_port=$port

[accounts]
seed_user1_digest=$(printf '%s' seed-one | md5sum | cut -d' ' -f1)
seed_user2_digest=$(printf '%s' seed-two | md5sum | cut -d' ' -f1)
seed_user3_digest=$(printf '%s' seed-three | md5sum | cut -d' ' -f1)
seed_user4_digest=$(printf '%s' seed-four | md5sum | cut -d' ' -f1)
developer_login=Dev
developer_digest=$(printf '%s' dev-pass | md5sum | cut -d' ' -f1)
verificator_login=verifier
verificator_digest=$(printf '%s' verify-pass | md5sum | cut -d' ' -f1)
demo_login=demo
demo_digest=$(printf '%s' demo-pass | md5sum | cut -d' ' -f1)

[kit]
access_code=0x5eC0DE17

[update]
; nothing listens there: a test that shows the authorization page finds no update at once
host=127.0.0.1:9

[interpolation]
interpreter=/usr/bin/python3
script=$top/diagnostic/script.py
user=strelvanix

; keep this group last: tests replace it
[administrator]
password1=wrong-candidate
password2=$root_password
CONF
  echo "test server on $socket and 127.0.0.1:$port"
  ;;
*)
  echo "usage: $0 start|stop <dir>" >&2
  exit 2
  ;;
esac
