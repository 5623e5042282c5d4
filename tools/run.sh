#!/usr/bin/env bash
# Installs what is needed, builds, makes sure a local MariaDB server runs, prepares the local
# database and starts the application as a non-root user (under Xvfb when there is no display).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
app_user=${TALVOMERA_USER:-talvomera}
config=/etc/talvomera-laptop/talvomera-laptop.conf

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

"$top/tools/install-deps.sh"
BUILD_DIR=$build "$top/tools/build.sh"

# The local server.
if ! "${as_root[@]}" mariadb-admin ping >/dev/null 2>&1; then
  "${as_root[@]}" service mariadb start >/dev/null 2>&1 || "${as_root[@]}" service mysql start >/dev/null 2>&1 || true
  for _ in $(seq 1 100); do "${as_root[@]}" mariadb-admin ping >/dev/null 2>&1 && break; sleep 0.2; done
fi

# The user that runs the application, and the installation's configuration file (0640).
if [ "$(id -u)" -eq 0 ]; then
  id -u "$app_user" >/dev/null 2>&1 || useradd --system --create-home --shell /usr/sbin/nologin "$app_user"
else
  app_user=$(id -un)
fi
if ! "${as_root[@]}" test -f "$config"; then
  password=$(set +o pipefail; LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8)
  tmp=$(mktemp)
  sed "s/^password=CHANGEME$/password=$password/" "$top/packaging/talvomera-laptop.conf.example" >"$tmp"
  "${as_root[@]}" install -D -m 0640 -o root -g "$(id -gn "$app_user")" "$tmp" "$config"
  rm -f "$tmp"
fi

# Prepare the local database: run as root, the program installs or upgrades it and its account.
if ! "${as_root[@]}" env USER=root QT_QPA_PLATFORM=offscreen TALVOMERA_LAPTOP_CONFIG="$config" \
  "$build/talvomera-laptop" -prepare-db; then
  echo "The local database could not be prepared; see the messages above." >&2
  exit 1
fi

# Start the application.
launch=("$build/talvomera-laptop" "$@")
[ -n "${DISPLAY:-}" ] || launch=(xvfb-run -a -s "-screen 0 1366x768x24" "${launch[@]}")
if [ "$(id -u)" -eq 0 ]; then
  exec runuser -u "$app_user" -- env USER="$app_user" HOME="$(getent passwd "$app_user" | cut -d: -f6)" \
    TALVOMERA_LAPTOP_CONFIG="$config" "${launch[@]}"
fi
exec env TALVOMERA_LAPTOP_CONFIG="$config" "${launch[@]}"
