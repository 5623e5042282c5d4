#!/usr/bin/env bash
# Starts the real program (offscreen) the way tools/run.sh does on first use, with the sample
# configuration as its ".tvc" argument, against the private test server, and checks its exit code
# and that the whole configuration landed in the local database; then a broken file changes nothing.
#   check-first-start.sh <build dir> <test server dir>
set -uo pipefail
build=${1:?build dir}
server=${2:?test server dir}
root_password=${TEST_DB_ROOT_PASSWORD:-test-root-pw}
sample=$build/sample/talvomera-sample.tvc
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_equal() { [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"; }
server_sql() {
  mariadb --no-defaults --socket="$server/mysqld.sock" -uroot -p"$root_password" -N -B talvomera_laptop -e "$1"
}
program() { # user, arguments...
  local user=$1
  shift
  env USER="$user" QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
    TALVOMERA_LAPTOP_CONFIG="$server/talvomera-laptop.conf" "$build/talvomera-laptop" "$@"
}

# A fresh machine: the program installs its database as root (the package's installation does).
mariadb --no-defaults --socket="$server/mysqld.sock" -uroot -p"$root_password" -e "DROP DATABASE IF EXISTS talvomera_laptop"
program root -prepare-db >/dev/null 2>&1 || fail "preparing the database as root"

# "-prepare-db" after the file lets the program exit once the download thread has finished.
program tester "$sample" -prepare-db >"$build/first-start.log" 2>&1
expect_equal "exit code with the sample configuration" 0 "$?"
grep -q "SQL request error" "$build/first-start.log" && { cat "$build/first-start.log"; fail "errors while downloading the sample"; }

# Every table of the sample file arrived whole.
tables=$(sqlite3 "$sample" "SELECT name FROM sqlite_master WHERE type='table' AND name NOT IN ('settings', 'deleteddata')")
for table in $tables; do
  local_table=$(echo "$table" | tr '[:upper:]' '[:lower:]')
  expect_equal "rows of $local_table" "$(sqlite3 "$sample" "SELECT COUNT(*) FROM $table")" \
    "$(server_sql "SELECT COUNT(*) FROM $local_table")"
done
for setting in CONFIGURATION_VERSION ORGANIZATION_NAME ASSISTANT_NUMBER LANGUAGE; do
  expect_equal "setting $setting" "$(sqlite3 "$sample" "SELECT value FROM settings WHERE name='$setting'")" \
    "$(server_sql "SELECT value FROM settings WHERE name='$setting'")"
done
# The demonstration needs: two top-level categories, assistants, every kind of line equipment on
# every line, and a template with a check of every device type and parameter the evaluation knows.
expect_equal "top-level categories" 2 "$(server_sql "SELECT COUNT(*) FROM categories WHERE owner=0")"
expect_equal "assistants" 3 "$(server_sql "SELECT COUNT(*) FROM users WHERE type=0")"
for equipment in lineregulators linelockers linedumpers linevalves; do
  expect_equal "lines without $equipment" 0 \
    "$(server_sql "SELECT COUNT(*) FROM objectlines WHERE id NOT IN (SELECT line FROM $equipment)")"
done
expect_equal "device type and parameter pairs" \
  "0:0 0:1 1:0 1:1 2:0 2:1 2:2 3:0 3:1 3:2 3:3 4:0 4:1 4:2 5:0 6:0 7:0 7:1" \
  "$(server_sql "SELECT CONCAT(d.type, ':', c.parameter) FROM checks c JOIN devices d ON d.id=c.device
                 ORDER BY d.type, c.parameter" | tr '\n' ' ' | sed 's/ $//')"
expect_equal "steps without a check of the template" 2 "$(server_sql "SELECT COUNT(*) FROM steps WHERE checkup=0")"
expect_equal "instructions with unknown keywords" 0 "$(server_sql "
  SELECT COUNT(*) FROM steps s JOIN objectlines l ON l.template=s.template
  WHERE s.message LIKE '%{%' AND NOT EXISTS (
    SELECT 1 FROM keywords k WHERE k.line=l.id AND s.message LIKE CONCAT('%{', k.keyline, '}%'))")"
expect_equal "longest check step (s)" 3 "$(server_sql "SELECT CAST(MAX(timeout) AS UNSIGNED) FROM steps")"

# A file that is not a configuration is refused, the exit code says so, and the configuration stays.
junk=$(mktemp --suffix=.tvc)
printf 'not a configuration\n%.0s' $(seq 64) >"$junk"
program tester "$junk" -prepare-db >"$build/first-start-junk.log" 2>&1
expect_equal "exit code with a broken file" 1 "$?"
rm -f "$junk"
expect_equal "steps after the broken file" 20 "$(server_sql "SELECT COUNT(*) FROM steps")"
expect_equal "configuration version after the broken file" 1.0 \
  "$(server_sql "SELECT value FROM settings WHERE name='CONFIGURATION_VERSION'")"

[ "$failures" -eq 0 ] && echo "first start checks passed"
exit "$failures"
