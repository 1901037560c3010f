#!/usr/bin/env bash
# Runs the start-up bench under a virtual 1366 x 768 screen with a window
# manager, as a user's desktop would show the program:
#   bench/startup.sh [BUILD_DIR]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox >/dev/null 2>&1 &
wm=$!
sleep 1
DISPLAY=$display "$build/bench/gu_bench" --benchmark_filter=Startup
