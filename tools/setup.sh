#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. With --windows also the
# Windows cross build's: mingw-w64, Wine, and the source entries from which tools/windows-deps.sh
# fetches GLFW, GLEW and SOIL.
set -euo pipefail
packages=(build-essential cmake g++ clang clang-format libclang-rt-14-dev binutils
  googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libglfw3-dev libglew-dev libsoil-dev libstb-dev libglm-dev libgl1-mesa-dri
  libx11-dev xvfb xauth)
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
update_needed=false
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix wine wine64 dpkg-dev)
  # The sources of the same release, from the mirror the machine already uses.
  sources=/etc/apt/sources.list.d/brindle-deb-src.sources
  if [ ! -f "$sources" ]; then
    mirror=$(grep -rhoE '^URIs: *http[^ ]*/debian/?$' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1 |
      sed 's/^URIs: *//')
    mirror=${mirror:-$(grep -hoE '^deb +http[^ ]*/debian/? ' /etc/apt/sources.list 2>/dev/null | head -n1 | awk '{print $2}')}
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "${mirror:-http://deb.debian.org/debian}" "$release" "$release" | "${sudo_cmd[@]}" tee "$sources" >/dev/null
    update_needed=true
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})) || $update_needed; then
  "${sudo_cmd[@]}" apt-get update -q
fi
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
