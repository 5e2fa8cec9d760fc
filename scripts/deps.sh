#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# (scripts/apt-ensure.sh: apt-get as root, otherwise the exact command to run),
# and fetches the Recast/Detour sources that every build compiles with the
# game's own maths (scripts/sources.sh, once, into the build cache).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  libbullet-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri xvfb xauth
  clang
)

"$(dirname "$0")/apt-ensure.sh" "${PACKAGES[@]}"
"$(dirname "$0")/sources.sh" recastnavigation/sid
