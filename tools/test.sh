#!/usr/bin/env bash
# Installs what is needed, builds, starts the private MariaDB test server and runs the suite.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/tools/install-deps.sh" test
BUILD_DIR=$build "$top/tools/build.sh"
# Every target once more without optimisation (its tests are not run): a class constant used by
# reference without a definition links only when the optimiser folds it away.
BUILD_DIR=${DEBUG_BUILD_DIR:-$build-debug} BUILD_TYPE=Debug "$top/tools/build.sh"
server_dir=$build/testdb
trap '"$top/tools/test-server.sh" stop "$server_dir"' EXIT
"$top/tools/test-server.sh" start "$server_dir"
cd "$build"
ctest --output-on-failure -j "$(nproc)" "$@"
