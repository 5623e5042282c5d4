#!/usr/bin/env bash
# Builds, starts a private MariaDB server of its own with the server's default durability (the
# log flushed at each commit) and runs the recording benchmark against it, stalling that server.
#   BUILD_DIR=... BENCH_DB_PORT=33171 bench/run-recording-bench.sh [check seconds]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
BUILD_DIR=$build "$top/tools/build.sh" >/dev/null
server_dir=$build/benchdb-recording
trap 'kill -CONT "$(cat "$server_dir/mysqld.pid" 2>/dev/null)" 2>/dev/null || true; "$top/tools/test-server.sh" stop "$server_dir"' EXIT
TEST_DB_FLUSH_AT_COMMIT=1 TEST_DB_PORT=${BENCH_DB_PORT:-33171} "$top/tools/test-server.sh" start "$server_dir" >/dev/null
TALVOMERA_LAPTOP_CONFIG=$server_dir/talvomera-laptop.conf QT_QPA_PLATFORM=offscreen USER=tester \
  "$build/bench/recording_bench" "$(cat "$server_dir/mysqld.pid")" "$@"
