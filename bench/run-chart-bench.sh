#!/usr/bin/env bash
# Chart benchmark under Xvfb with Qt Quick painting in software: the live chart at 1366 x 768 and
# 1920 x 1080 fed by the simulated kit for 60 s (CPU of the GUI thread, kit pace), then the replay
# of 10,000 points against a bare QCustomPlot in the same run. The last line sums it up.
#   BUILD_DIR=... bench/run-chart-bench.sh [live seconds [replay rounds]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake --build "$build" -j4 --target chart_bench >/dev/null
echo "load: $(uptime)"
USER=${USER:-tester} QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1920x1080x24" \
  "$build/bench/chart_bench" "${1:-60}" "${2:-3}"
echo "load: $(uptime)"
