#!/usr/bin/env bash
# Builds the Debian package talvomera-laptop, installs it with apt (its dependencies come from the
# package), makes sure the local MariaDB server runs and the database is prepared, prints the demo
# account's login and password once, and starts the program full screen as a non-root member of
# the group talvomera (under Xvfb when there is no display). On first use the program starts with
# the sample configuration, which it downloads into its database.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
group=talvomera
app_user=${TALVOMERA_USER:-talvomera}
sample=/usr/share/talvomera-laptop/talvomera-sample.tvc
demo_password_file=/var/lib/talvomera-laptop/demo-password

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive

# What the user acts on goes to the terminal once, in plain words; everything the tools and the
# program print goes to the log.
mkdir -p "$build"
log=$build/run.log
: > "$log"
say() { printf '%s\n' "$*" >&2; }
say "TALVO-mera Laptop: the full output of this run is kept in $log"

# The build's own lines go to the log; the terminal shows its percentage on one line.
show_progress() {
  local line shown=""
  while IFS= read -r line; do
    printf '%s\n' "$line" >> "$log"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" != "$shown" ]; then
      shown=${BASH_REMATCH[1]}
      printf '\r  building: %3s %%' "$shown" >&2
    fi
    [[ $line == /* ]] && printf '%s\n' "$line"
  done
  [ -n "$shown" ] && printf '\r  building: done   \n' >&2
  return 0
}

say "Checking the packages the build needs..."
if ! "$top/tools/install-deps.sh" >> "$log" 2>&1; then
  say "Installing the packages failed; see $log"
  exit 1
fi
say "Building the program and its package (about 12 minutes the first time)..."
if ! package=$(BUILD_DIR=$build "$top/tools/package.sh" 2>> "$log" | show_progress | tail -n 1) || [ -z "$package" ]; then
  say "The build failed; see $log"
  exit 1
fi

mariadb_running() { "${as_root[@]}" mariadb-admin ping >/dev/null 2>&1; }
start_mariadb() {
  mariadb_running && return 0
  "${as_root[@]}" service mariadb start >/dev/null 2>&1 || "${as_root[@]}" service mysql start >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do mariadb_running && return 0; sleep 0.2; done
  echo "The local MariaDB server does not start; see its log (journalctl -u mariadb)." >&2
  return 1
}

# A server installed earlier is started first, so that the package's installation prepares the
# database at once; on a fresh machine apt installs and starts it as a dependency.
say "Installing the package..."
if command -v mariadb-admin >/dev/null; then start_mariadb || true; fi
"${as_root[@]}" apt-get update -q >> "$log" 2>&1
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends --reinstall "$package" >> "$log" 2>&1; then
  say "Installing $package failed; see $log"
  exit 1
fi
start_mariadb

# Preparing again is harmless and covers an installation made while the server was down.
if ! "${as_root[@]}" env USER=root QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software talvomera-laptop -prepare-db >> "$log" 2>&1; then
  say "The local database could not be prepared; run: sudo talvomera-laptop -prepare-db (details in $log)"
  exit 1
fi
# Accounts of the sample that the installation gives no password: said once, not per start.
if grep -q "seed_user[0-9]*_digest is not" "$log"; then
  say "Note: the sample's user accounts have no password in /etc/talvomera-laptop/talvomera-laptop.conf"
  say "      ([accounts] seed_userN_digest); until one is set, log in with the demo account below."
fi

# The demo account's password is kept for root until it is shown here, once; the first start
# after it downloads the sample configuration.
arguments=("$@")
if "${as_root[@]}" test -f "$demo_password_file"; then
  read -r login password < <("${as_root[@]}" cat "$demo_password_file")
  echo
  echo "  Demo account:  login $login  password $password"
  echo "  (shown once; write it down)"
  echo
  "${as_root[@]}" rm -f "$demo_password_file"
  arguments=("$sample" "$@")
fi

launch=(talvomera-laptop "${arguments[@]}")
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || "${as_root[@]}" apt-get install -y -q --no-install-recommends xvfb xauth >> "$log" 2>&1
  launch=(xvfb-run -a -s "-screen 0 1366x768x24" "${launch[@]}")
fi
say "Starting the program (its messages go to $log)..."
# The program's diagnostic lines (the graphics driver, the runtime folder, the update server) are
# for a developer: they go to the log.
exec 2>> "$log"

# The program reads its configuration through the group talvomera and runs without root.
if [ "$(id -u)" -eq 0 ]; then
  if ! id -u "$app_user" >/dev/null 2>&1; then
    useradd --system --create-home --gid "$group" --shell /usr/sbin/nologin "$app_user"
  fi
  id -nG "$app_user" | tr ' ' '\n' | grep -qx "$group" || usermod -aG "$group" "$app_user"
  exec runuser -u "$app_user" -g "$group" -- env USER="$app_user" \
    HOME="$(getent passwd "$app_user" | cut -d: -f6)" "${launch[@]}"
fi
user=$(id -un)
getent group "$group" | cut -d: -f4 | tr ',' '\n' | grep -qx "$user" || sudo usermod -aG "$group" "$user"
exec sg "$group" -c "$(printf '%q ' "${launch[@]}")"
