#!/usr/bin/env bash
# tools/wine-run.sh PROGRAM.exe [ARGS...]: runs a program of the Windows build under Wine, with the
# DLLs of the mingw-w64 runtime and of the cross-built dependencies on Wine's search path.
# BRINDLE_WINDOWS_DEPS names the dependencies' prefix (tools/windows.sh sets it and WINEPREFIX).
set -euo pipefail
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
# Wine sees the Linux file system as drive Z:.
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
dlls="$(windows_path "$runtime");$(windows_path /usr/x86_64-w64-mingw32/lib)"
if [ -n "${BRINDLE_WINDOWS_DEPS:-}" ]; then
  dlls="$dlls;$(windows_path "$BRINDLE_WINDOWS_DEPS/bin")"
fi
export WINEPATH="$dlls${WINEPATH:+;$WINEPATH}"
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes its ANSI code page from the locale: C.UTF-8 gives code page 1252, which holds the "é" of
# the tests' non-ASCII paths, whatever locale the caller has.
export LC_ALL=C.UTF-8
exec wine "$@"
