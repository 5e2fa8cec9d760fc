#!/usr/bin/env bash
# Installs the Debian packages the project needs, when they are missing.
# (scripts/apt-ensure.sh: apt-get as root, otherwise the exact command to run).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  librecast-dev libbullet-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri xvfb xauth
  clang
)

"$(dirname "$0")/apt-ensure.sh" "${PACKAGES[@]}"

