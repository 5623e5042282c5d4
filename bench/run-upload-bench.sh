#!/usr/bin/env bash
# Builds, starts a private MariaDB server of its own and runs the result upload benchmark
# against it; the argument is the size factor of the generated tests (1: 100 tests).
#   BUILD_DIR=... BENCH_DB_PORT=33098 bench/run-upload-bench.sh [scale]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
BUILD_DIR=$build "$top/tools/build.sh" >/dev/null
server_dir=$build/benchdb-upload
trap '"$top/tools/test-server.sh" stop "$server_dir"' EXIT
# The pool holds the laptop's tables beside the base station's, so that one phase does not push
# out what the next one reads.
TEST_DB_BUFFER_POOL=1G TEST_DB_PORT=${BENCH_DB_PORT:-33098} "$top/tools/test-server.sh" start "$server_dir" >/dev/null
TALVOMERA_LAPTOP_CONFIG=$server_dir/talvomera-laptop.conf QT_QPA_PLATFORM=offscreen USER=tester \
  "$build/bench/upload_bench" "$@"
