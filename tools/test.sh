#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build"
cd "$root/build"
bash "$root/tools/with-display.sh" ctest --output-on-failure -j "$(nproc)" --timeout 300
