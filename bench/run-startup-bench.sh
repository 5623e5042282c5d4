#!/usr/bin/env bash
# Start-up benchmark under Xvfb at 1366 x 768: the program's first frame of the authorization page
# against a bare Qt Quick window, interleaved, in one run; prints each run and the ratio of the
# medians. Starts a private MariaDB server of its own and installs the database first.
#   BUILD_DIR=... BENCH_DB_PORT=33098 bench/run-startup-bench.sh [runs [other builds of the program...]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake --build "$build" -j4 --target talvomera-laptop bare_window startup_bench >/dev/null
server_dir=$build/benchdb-startup
trap '"$top/tools/test-server.sh" stop "$server_dir"' EXIT
TEST_DB_PORT=${BENCH_DB_PORT:-33098} "$top/tools/test-server.sh" start "$server_dir" >/dev/null
export TALVOMERA_LAPTOP_CONFIG=$server_dir/talvomera-laptop.conf
# The database is installed by a run as root with -prepare-db; the measured runs are a user's.
USER=root QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$build/talvomera-laptop" -prepare-db >/dev/null 2>&1
USER=tester xvfb-run -a -s "-screen 0 1366x768x24" \
  "$build/bench/startup_bench" -n "${1:-7}" "$build/bench/bare_window" "$build/talvomera-laptop" "${@:2}"
