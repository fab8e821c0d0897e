#!/usr/bin/env bash
# Saves the first screens (splash, opening, sign-in, code, sign-up, home) at 420x800, 1280x800
# and 1600x1000 into a folder. The pictures are the ones the window-size tests take in the real,
# offscreen window. Usage: tools/save_screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build folder} out=${2:?output folder}
mkdir -p "$out"
out=$(cd "$out" && pwd)
runtime=${XDG_RUNTIME_DIR:-$(mktemp -d)}
mkdir -p "$runtime" && chmod 700 "$runtime"
log=$(mktemp)
if ! QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 XDG_RUNTIME_DIR=$runtime BF_SCREENSHOT_DIR=$out \
  "$build/tests/app/screens/screenshots/app_window_sizes_tests" --gtest_brief=1 >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  exit 1
fi
rm -f "$log"
echo "Screens at three window sizes: $out"
