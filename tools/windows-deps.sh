#!/usr/bin/env bash
# tools/windows-deps.sh DIR: cross-builds the Windows dependencies into DIR/prefix, from the Debian
# source packages of the versions installed for Linux (GLFW, GLEW, SOIL), Debian's GoogleTest
# sources and Debian's header-only libraries. Kept in DIR; rebuilt only when a version changes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
dir=$(cd "$1" && pwd)
prefix=$dir/prefix
toolchain=$root/cmake/mingw-w64.cmake

source_version() { dpkg-query -W -f='${source:Version}' "$1"; }
glfw_version=$(source_version libglfw3-dev)
glew_version=$(source_version libglew-dev)
soil_version=$(source_version libsoil-dev)
gtest_version=$(source_version googletest)
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
stamp="glfw3 $glfw_version, glew $glew_version, libsoil $soil_version, googletest $gtest_version, nlohmann-json $json_version, $(cat "$toolchain" "$root"/cmake/windows-deps/* | sha1sum | cut -c1-12)"
if [ -f "$prefix/.versions" ] && [ "$(cat "$prefix/.versions")" = "$stamp" ]; then
  echo "Windows dependencies up to date ($stamp)"
  exit 0
fi
rm -rf "$prefix" "$dir/build" "$dir/src"
mkdir -p "$dir/src" "$dir/build" "$prefix/include"

# Debian's source packages, pinned to the versions of the Linux packages (deb-src: tools/setup.sh).
cd "$dir/src"
apt-get source -q "glfw3=$glfw_version" "glew=$glew_version" >"$dir/src/apt.log" 2>&1 || { cat "$dir/src/apt.log"; exit 1; }
soil_source=""
if apt-get source -q "libsoil=$soil_version" >/dev/null 2>"$dir/src/libsoil.log"; then
  soil_source=$(ls -d "$dir"/src/libsoil-*/)
else
  echo "note: Debian's archive did not give libsoil's source ($(grep -m1 -o '404.*Found' "$dir/src/libsoil.log" || echo failed));" \
    "SOIL's texture loader is built from stb_image under Debian's SOIL.h instead"
fi

jobs=$(nproc)
build() { # build NAME SOURCE [cmake options]
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$dir/build/$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBRINDLE_WINDOWS_DEPS="$prefix" "$@" >"$dir/build/$name.log"
  cmake --build "$dir/build/$name" -j "$jobs" >>"$dir/build/$name.log"
  cmake --install "$dir/build/$name" >>"$dir/build/$name.log"
}
# GLFW and GLEW as DLLs: the game and Brindle share one copy, as they share the system's on Linux.
build glfw "$(ls -d "$dir"/src/glfw3-*/)" -DBUILD_SHARED_LIBS=ON -DGLFW_BUILD_EXAMPLES=OFF \
  -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
build glew "$(ls -d "$dir"/src/glew-*/)build/cmake" -DBUILD_UTILS=OFF
build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

# Header-only libraries: Debian's headers, seen from the prefix.
for h in nlohmann glm stb SOIL; do ln -s "/usr/include/$h" "$prefix/include/$h"; done
build glue "$root/cmake/windows-deps" -DSOIL_SOURCE="$soil_source" -DNLOHMANN_JSON_VERSION="${json_version%%-*}"

echo "$stamp" >"$prefix/.versions"
echo "Windows dependencies built in $prefix"
