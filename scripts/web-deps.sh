#!/usr/bin/env bash
# Installs what the web build needs and builds its third-party libraries
# (SDL2, SDL2_mixer, Bullet, Recast/Detour) from Debian's source packages with
# emscripten, once, into a cache outside the repository. Later runs reuse it.
# Prints the cache's prefix on its last line.
set -euo pipefail
cd "$(dirname "$0")/.."

CACHE="${ROTORTREAD_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rotortread-web}"
PREFIX="$CACHE/prefix"
# Bump when the way the libraries are built changes, so old caches rebuild.
STAMP="$PREFIX/.built-v1"

PACKAGES=(
  emscripten node-acorn dpkg-dev cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev libstb-dev fonts-dejavu-core
  chromium python3 python3-fonttools gzip googletest
)
command -v node >/dev/null || PACKAGES+=(nodejs)
command -v npm >/dev/null || PACKAGES+=(npm)

scripts/apt-ensure.sh "${PACKAGES[@]}"

# The browser tests drive Debian's chromium; puppeteer-core brings no browser of its own.
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm install --no-audit --no-fund --loglevel=error)
fi

export NODE_PATH=/usr/share/nodejs
mkdir -p "$CACHE/src" "$PREFIX"
jobs="${ROTORTREAD_JOBS:-$(nproc)}"

# GoogleTest from the sources Debian ships, for the logic tests under node.
# Its own stamp: a cache made before it only adds this.
GTEST_STAMP="$PREFIX/gtest/.built-v1"
if [ ! -f "$GTEST_STAMP" ]; then
  echo "web-deps: building googletest" >&2
  rm -rf "$CACHE/build/googletest" "$PREFIX/gtest"
  { emcmake cmake -G Ninja -S /usr/src/googletest -B "$CACHE/build/googletest" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX/gtest" -Dgtest_disable_pthreads=ON \
      -DCMAKE_CXX_FLAGS="-fwasm-exceptions -ffp-contract=off" &&
    cmake --build "$CACHE/build/googletest" -j "$jobs" &&
    cmake --install "$CACHE/build/googletest"; } >"$CACHE/build-googletest.log" 2>&1 ||
    { tail -30 "$CACHE/build-googletest.log" >&2; exit 1; }
  touch "$GTEST_STAMP"
fi

if [ -f "$STAMP" ]; then
  echo "$PREFIX"
  exit 0
fi

scripts/sources.sh libsdl2/bookworm libsdl2-mixer/bookworm bullet/bookworm recastnavigation/sid
unpack() { echo "$CACHE/src/$1"; }

EMCMAKE=(emcmake cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="-ffp-contract=off" -DCMAKE_CXX_FLAGS="-ffp-contract=off")

build() {  # build NAME SRC [cmake args...]
  local name="$1" src="$2"
  shift 2
  echo "web-deps: building $name" >&2
  rm -rf "$CACHE/build/$name"
  "${EMCMAKE[@]}" -S "$src" -B "$CACHE/build/$name" "$@" >"$CACHE/build-$name.log" 2>&1 ||
    { tail -30 "$CACHE/build-$name.log" >&2; return 1; }
  cmake --build "$CACHE/build/$name" -j "$jobs" >>"$CACHE/build-$name.log" 2>&1 ||
    { tail -30 "$CACHE/build-$name.log" >&2; return 1; }
  cmake --install "$CACHE/build/$name" >>"$CACHE/build-$name.log" 2>&1 ||
    { tail -30 "$CACHE/build-$name.log" >&2; return 1; }
}

build sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build sdl2-mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF
# Only the collision world is used: LinearMath and BulletCollision, as they are.
bullet_src="$(unpack bullet)"
"${EMCMAKE[@]}" -S "$bullet_src" -B "$CACHE/build/bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >"$CACHE/build-bullet.log" 2>&1 ||
  { tail -30 "$CACHE/build-bullet.log" >&2; exit 1; }
echo "web-deps: building bullet" >&2
cmake --build "$CACHE/build/bullet" -j "$jobs" --target LinearMath BulletCollision >>"$CACHE/build-bullet.log" 2>&1 ||
  { tail -30 "$CACHE/build-bullet.log" >&2; exit 1; }
mkdir -p "$PREFIX/lib" "$PREFIX/include/bullet"
cp "$CACHE/build/bullet/src/LinearMath/libLinearMath.a" "$CACHE/build/bullet/src/BulletCollision/libBulletCollision.a" \
  "$PREFIX/lib/"
(cd "$bullet_src/src" && find . -name "*.h" -exec cp --parents {} "$PREFIX/include/bullet/" \;)
# Recast/Detour's sources stay in the cache: both builds compile them with the
# game's own maths header (cmake/Recast.cmake).

touch "$STAMP"
echo "$PREFIX"
