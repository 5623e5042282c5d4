#!/usr/bin/env bash
# Builds the Debian package talvomera-laptop into $BUILD_DIR/package (default ./build/package) and
# prints the path of the .deb file. The version is the CMake project version.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${BUILD_DIR:-$top/build}")
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target talvomera-laptop talvomera_sample talvomera_package_docs
rm -f "$build"/package/talvomera-laptop_*.deb
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$build/package" >/dev/null)
readlink -f "$build"/package/talvomera-laptop_*.deb
