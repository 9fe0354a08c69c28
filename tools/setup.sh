#!/usr/bin/env bash
# Installs every Debian package Fizzworks needs to build, play and test.
# Safe to run again: packages already present are skipped.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libpng-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  librsvg2-bin librsvg2-dev libstb-dev
  fonts-comfortaa fonts-quicksand fonts-dejavu-core
  libbox2d-dev libopenal-dev libopenal1
  libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  sox clang-14 libclang-rt-14-dev hyperfine valgrind
  python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
