#!/usr/bin/env bash
# Builds, starts a private MariaDB server of its own and runs the configuration download
# benchmark against it; the arguments are the size factors of the generated configuration, by
# default 1 and 2 (the second shows how the copy time grows with the size).
#   BUILD_DIR=... BENCH_DB_PORT=33099 bench/run-download-bench.sh [scale...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
BUILD_DIR=$build "$top/tools/build.sh" >/dev/null
server_dir=$build/benchdb
trap '"$top/tools/test-server.sh" stop "$server_dir"' EXIT
TEST_DB_PORT=${BENCH_DB_PORT:-33099} "$top/tools/test-server.sh" start "$server_dir" >/dev/null
scales=("$@")
[ ${#scales[@]} -gt 0 ] || scales=(1 2)
TALVOMERA_LAPTOP_CONFIG=$server_dir/talvomera-laptop.conf QT_QPA_PLATFORM=offscreen USER=tester \
  "$build/bench/download_bench" "${scales[@]}"
