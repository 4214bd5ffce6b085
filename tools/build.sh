#!/usr/bin/env bash
# tools/build.sh DIR [cmake options...]: configures and builds into DIR, warnings as errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
