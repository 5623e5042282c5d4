#!/usr/bin/env bash
# Installs the Debian packages that are needed. Idempotent.
#   tools/install-deps.sh          what building the program and its package needs
#   tools/install-deps.sh test     that, and what the test suite needs to run the program, its
#                                  interpolation script, a private MariaDB server and the checks
#                                  of the package (the package's own dependencies, listed in
#                                  packaging/package.cmake, cover running it when installed)
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtconnectivity5-dev libqt5opengl5-dev
  libqcustomplot-dev libxlsxwriter-dev libsqlite3-dev libmariadb-dev qttools5-dev qttools5-dev-tools qtdeclarative5-dev-tools
  fonts-font-awesome python3-fonttools
)
if [ "${1:-}" = test ]; then
  packages+=(
    libqt5sql5-mysql libqt5sql5-sqlite qtdeclarative5-dev-tools
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls
    qml-module-qtquick-controls2 qml-module-qtquick-dialogs qml-module-qtquick-layouts
    qml-module-qtgraphicaleffects qml-module-qt-labs-settings qml-module-qt-labs-folderlistmodel
    qml-module-qtqml-models2 qml-module-qttest qtvirtualkeyboard-plugin
    qml-module-qtquick-virtualkeyboard qt5-image-formats-plugins
    mariadb-server mariadb-client sqlite3 openssl unzip
    python3-numpy python3-scipy python3-pandas python3-pymysql
    xvfb xauth lintian
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
