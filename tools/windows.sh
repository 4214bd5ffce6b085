#!/usr/bin/env bash
# tools/windows.sh [BUILD_DIR]: the Windows x64 build and its tests. Installs what is missing
# (mingw-w64, Wine), cross-builds the dependencies from Debian's sources (cached in BUILD_DIR/deps),
# builds Brindle-Core.dll, the stand-in game karstwell.exe, the mods and the tests, and runs the tests
# under Wine in a fresh prefix, the ones with a window on an Xvfb of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-windows}
bash "$root/tools/setup.sh" --windows
mkdir -p "$build"
build=$(cd "$build" && pwd)

bash "$root/tools/windows-deps.sh" "$build/deps"
export BRINDLE_WINDOWS_DEPS=$build/deps/prefix
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
wineboot -i
# Fresh: the dependencies may have been rebuilt since the last configuration.
cmake --fresh -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DBRINDLE_WINDOWS_DEPS="$BRINDLE_WINDOWS_DEPS" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLE_WERROR=ON \
  -DBRINDLE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
# A Wine process now and then fails to start when hundreds start at once: a failed test runs once more.
ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2 -LE gl
# One at a time: Wine keeps one pointer position for all programs of a prefix, whatever their X server,
# so scripted pointer moves of games running at the same time would meet. On an X server of their own,
# which Xvfb picks free itself, so that no other program's display or pointer can reach them.
bash "$root/standin/scripts/private-display.sh" ctest --output-on-failure --timeout 300 --repeat until-pass:2 -L gl
wineserver -k || true
