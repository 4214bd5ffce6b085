#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux build's, then the Windows build's
# under Wine (tools/windows.sh). --linux-only leaves the Windows build out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build"
(cd "$root/build" && bash "$root/tools/with-display.sh" ctest --output-on-failure -j "$(nproc)" --timeout 300)
if [ "${1:-}" != "--linux-only" ]; then
  echo "== Windows build under Wine"
  bash "$root/tools/windows.sh" "$root/build-windows"
fi
