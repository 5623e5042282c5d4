#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks it without installing it: its control
# data and lintian, its files with their modes and owners, and its maintainer scripts run against
# a scratch root ($DPKG_ROOT) and the private test server: first install, upgrade, remove, purge.
#   check-package.sh <build dir> <test server dir>
set -uo pipefail
build=${1:?build dir}
server=${2:?test server dir}
root_password=${TEST_DB_ROOT_PASSWORD:-test-root-pw}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect_equal() { # what, expected, actual
  [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}
server_sql() {
  mariadb --no-defaults --socket="$server/mysqld.sock" -uroot -p"$root_password" -N -B "$@"
}

# The package, built by CPack from the build tree.
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack"; exit 1; }
deb=$(ls "$work"/out/talvomera-laptop_*_amd64.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { fail "no package file"; exit 1; }
version=$(sed -n 's/^project(talvomera-laptop VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
expect_equal "file name" "talvomera-laptop_${version}_amd64.deb" "$(basename "$deb")"
expect_equal "package" talvomera-laptop "$(dpkg-deb -f "$deb" Package)"
expect_equal "version" "$version" "$(dpkg-deb -f "$deb" Version)"
for dependency in mariadb-server python3-pymysql python3-numpy libqt5sql5-mysql qml-module-qtquick-virtualkeyboard libqt5core5a; do
  dpkg-deb -f "$deb" Depends | grep -q "$dependency" || fail "Depends lacks $dependency"
done
if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian errors"; }
else
  fail "lintian is not installed (tools/install-deps.sh test)"
fi

# The icon font built into the program is derived from an OFL font: the copyright file gives it
# that licence, with the licence's text, beside the package's own.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/talvomera-laptop/copyright >"$work/copyright"
awk '/^Files: fonts\/icons.ttf$/ {files=1} files && /^License: OFL-1.1$/ {print "stanza"; files=0}
     /^License: OFL-1.1$/ {text=1; next} text && /PERMISSION & CONDITIONS/ {print "text"; text=0}' \
  "$work/copyright" | sort -u | tr '\n' ' ' | grep -q '^stanza text $' ||
  fail "copyright: the icon font's OFL-1.1 stanza or licence text is missing"

# The sample configuration's equipment models are invented, not real products' designations.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/talvomera-laptop/talvomera-sample.tvc >"$work/sample.tvc"
real_models=$(/usr/bin/python3 - "$work/sample.tvc" <<'PY'
import re, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
pattern = re.compile(r"(^|\s)(РДНК|РДБК|РДГ|РДУ|РДП|ПКН|ПКВ|ПСК|КПЗ)-?\d")
for table in ("regulators", "lockers", "dumpers"):
    for (name,) in db.execute("SELECT name FROM %s" % table):
        if pattern.search(name):
            print(name)
PY
)
[ -z "$real_models" ] || fail "the sample configuration names real models: $real_models"

# Its files: exactly these, owned by root, with these modes.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | sort >"$work/files"
cat >"$work/expected" <<LIST
-rw-r--r-- root/root ./usr/share/applications/talvomera-laptop.desktop
-rw-r--r-- root/root ./usr/share/doc/talvomera-laptop/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/talvomera-laptop/copyright
-rw-r--r-- root/root ./usr/share/lintian/overrides/talvomera-laptop
-rw-r--r-- root/root ./usr/share/man/man1/talvomera-laptop.1.gz
-rw-r--r-- root/root ./usr/share/talvomera-laptop/administrator.conf.example
-rw-r--r-- root/root ./usr/share/talvomera-laptop/talvomera-laptop.conf.example
-rw-r--r-- root/root ./usr/share/talvomera-laptop/talvomera-sample.tvc
-rwxr-xr-x root/root ./usr/bin/script.py
-rwxr-xr-x root/root ./usr/bin/talvomera-laptop
LIST
sort -o "$work/expected" "$work/expected"
diff -u "$work/expected" "$work/files" || fail "file list, modes or owners"
dpkg-deb -c "$deb" | grep -q '\./etc/' && fail "the package ships a file under /etc (the configuration is written on install)"

# The maintainer scripts against a scratch root that holds the package's files. The scratch
# template names the test server's socket and administrator password.
scratch=$work/root
dpkg-deb -x "$deb" "$scratch"
dpkg-deb -e "$deb" "$scratch/DEBIAN"
for script in postinst postrm; do
  [ -x "$scratch/DEBIAN/$script" ] || fail "$script is not executable"
done
sed -i -e "s|^;socket=.*|socket=$server/mysqld.sock|" "$scratch/usr/share/talvomera-laptop/talvomera-laptop.conf.example"
sed -i -e "s|^password1=\$|password1=$root_password|" "$scratch/usr/share/talvomera-laptop/administrator.conf.example"
export DPKG_ROOT=$scratch TALVOMERA_LAPTOP_BINARY=$scratch/usr/bin/talvomera-laptop
config=$scratch/etc/talvomera-laptop/talvomera-laptop.conf
administrator_config=$scratch/etc/talvomera-laptop/administrator.conf
demo_file=$scratch/var/lib/talvomera-laptop/demo-password
recorder=$work/addgroup
printf '#!/bin/sh\necho "$@" >>"%s"\nexit 1\n' "$work/addgroup.calls" >"$recorder"
chmod +x "$recorder"

# A missing group is created with the group tool; its failure stops the installation.
TALVOMERA_GROUP=talvomera-missing-$$ TALVOMERA_ADDGROUP=$recorder "$scratch/DEBIAN/postinst" configure \
  >"$work/postinst0.log" 2>&1 && fail "postinst went on after the group tool failed"
expect_equal "group tool call" "--system talvomera-missing-$$" "$(cat "$work/addgroup.calls" 2>/dev/null)"
[ -e "$config" ] && fail "a configuration was written without the group"

# First install on a server without the database and the account (a fresh machine), with a
# group that exists: the group tool is not called again.
server_sql -e "DROP DATABASE IF EXISTS talvomera_laptop; DROP USER IF EXISTS 'strelvanix'@'localhost'"
group=$(id -gn)
export TALVOMERA_GROUP=$group TALVOMERA_ADDGROUP=$recorder
"$scratch/DEBIAN/postinst" configure >"$work/postinst1.log" 2>&1 || { cat "$work/postinst1.log"; fail "postinst configure (install)"; }
grep -q "the local database is ready" "$work/postinst1.log" || { cat "$work/postinst1.log"; fail "database not prepared"; }
expect_equal "group tool calls" 1 "$(wc -l <"$work/addgroup.calls")"
expect_equal "configuration mode and owner" "640 root $group" "$(stat -c '%a %U %G' "$config")"
expect_equal "demo password file mode and owner" "600 root" "$(stat -c '%a %U' "$demo_file")"
# The administrator passwords are root's alone; the group reads no password of root's.
expect_equal "administrator file mode and owner" "600 root" "$(stat -c '%a %U' "$administrator_config")"
grep -q "^password1=$root_password\$" "$administrator_config" || fail "the administrator file lacks the password"
grep -q '^password[0-9]' "$config" && fail "the configuration holds administrator passwords"
expect_equal "state directory mode" "700" "$(stat -c '%a' "$(dirname "$demo_file")")"
world_readable=$(find "$scratch/etc" "$scratch/var" -type f -perm -o+r)
expect_equal "world-readable secrets" "" "$world_readable"
password=$(sed -n 's/^password=//p' "$config" | head -n 1)
[[ "$password" =~ ^[A-Za-z0-9]{8}$ ]] || fail "database password '$password' is not 8 letters and digits"
read -r demo_login demo_password <"$demo_file"
expect_equal "demo login" "demo_login=$demo_login" "$(grep '^demo_login=' "$config")"
expect_equal "demo digest" "demo_digest=$(printf '%s' "$demo_password" | md5sum | cut -d' ' -f1)" \
  "$(grep '^demo_digest=' "$config")"
grep -q "$demo_password" "$config" && fail "the demo password itself is in the configuration"
grep -q '^script=/usr/bin/script.py$' "$config" || fail "the configuration names another interpolation script"
# The base station's password is not the local account's: the installer sets it.
expect_equal "base station password" "password=" "$(sed -n '/^\[basestation\]/,/^\[/p' "$config" | grep '^password=')"
# The account works with the generated password, and the schema is there.
expect_equal "account login" 1 "$(mariadb --no-defaults --socket="$server/mysqld.sock" -ustrelvanix -p"$password" \
  -N -B talvomera_laptop -e 'SELECT 1' 2>&1)"
expect_equal "schema version" 1.6 "$(server_sql talvomera_laptop -e "SELECT value FROM settings WHERE name='DATABASE_VERSION'")"

# Upgrade: the configuration and the database stay; the demo password shown once is not renewed.
checksum=$(md5sum <"$config")
rm -f "$demo_file"
server_sql talvomera_laptop -e "UPDATE settings SET value='kept by upgrade' WHERE name='ORGANIZATION_NAME'"
"$scratch/DEBIAN/postinst" configure >"$work/postinst2.log" 2>&1 || { cat "$work/postinst2.log"; fail "postinst configure (upgrade)"; }
expect_equal "configuration after upgrade" "$checksum" "$(md5sum <"$config")"
[ -e "$demo_file" ] && fail "the upgrade wrote a new demo password"
expect_equal "data after upgrade" "kept by upgrade" \
  "$(server_sql talvomera_laptop -e "SELECT value FROM settings WHERE name='ORGANIZATION_NAME'")"

# Upgrade of an older installation whose main file holds the administrator passwords: they move
# to the administrator file, the rest of the main file stays, and the database is still prepared.
rm -f "$administrator_config"
printf '[administrator]\npassword1=wrong-first\npassword2=%s\n' "$root_password" >>"$config"
"$scratch/DEBIAN/postinst" configure >"$work/postinst3.log" 2>&1 || { cat "$work/postinst3.log"; fail "postinst configure (older layout)"; }
grep -q "the local database is ready" "$work/postinst3.log" || { cat "$work/postinst3.log"; fail "database not prepared after the move"; }
expect_equal "moved administrator file" "600 root|[administrator]|password1=wrong-first|password2=$root_password" \
  "$(stat -c '%a %U' "$administrator_config")|$(paste -sd'|' "$administrator_config")"
expect_equal "configuration after the move" "$checksum" "$(md5sum <"$config")"
expect_equal "configuration mode after the move" "640 root $group" "$(stat -c '%a %U %G' "$config")"

# Removal keeps the configuration and the data; purging deletes them.
export TALVOMERA_MARIADB="mariadb --no-defaults --socket=$server/mysqld.sock -uroot -p$root_password"
"$scratch/DEBIAN/postrm" remove || fail "postrm remove"
[ -f "$config" ] || fail "removal deleted the configuration"
expect_equal "database after removal" talvomera_laptop "$(server_sql -e "SHOW DATABASES LIKE 'talvomera_laptop'")"
"$scratch/DEBIAN/postrm" purge || fail "postrm purge"
[ -e "$scratch/etc/talvomera-laptop" ] && fail "purge kept /etc/talvomera-laptop"
[ -e "$scratch/var/lib/talvomera-laptop" ] && fail "purge kept /var/lib/talvomera-laptop"
expect_equal "database after purge" "" "$(server_sql -e "SHOW DATABASES LIKE 'talvomera_laptop'")"
expect_equal "account after purge" 0 "$(server_sql -e "SELECT COUNT(*) FROM mysql.user WHERE user='strelvanix' AND host='localhost'")"

# Leave the test server as the other tests expect it: the database and the account of its own
# configuration, prepared by the program as root.
env -u DPKG_ROOT USER=root QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software \
  TALVOMERA_LAPTOP_CONFIG="$server/talvomera-laptop.conf" "$build/talvomera-laptop" -prepare-db >/dev/null 2>&1 ||
  fail "the test server's database could not be prepared again"

[ "$failures" -eq 0 ] && echo "package checks passed"
exit "$failures"
