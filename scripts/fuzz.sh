#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in build-fuzz) and runs each for a
# bounded number of executions from its seed corpus. The seeds stay read-only:
# what the fuzzer adds goes to a scratch directory that is removed afterwards.
# A crash leaves its input in build-fuzz/findings/ and fails the script.
#
#   scripts/fuzz.sh [RUNS]     RUNS per target, default 20000 (FUZZ_RUNS overrides)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-${FUZZ_RUNS:-20000}}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}
build=${FUZZ_BUILD_DIR:-build-fuzz}

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DROTORTREAD_TESTS=OFF -DROTORTREAD_BENCH=OFF >/dev/null
fi
targets=()
for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

declare -A max_len=([fuzz_save_reader]=4096 [fuzz_content]=65536)
mkdir -p "$build/findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$scratch/$t"
  echo "fuzz: $t, $runs runs"
  if ! "$build/fuzz/$t" -runs="$runs" -max_len="${max_len[$t]:-8192}" -artifact_prefix="$build/findings/$t-" \
      -print_final_stats=1 "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1; then
    tail -n 40 "$scratch/$t.log" >&2
    echo "fuzz: $t failed; its input is in $build/findings/" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$scratch/$t.log" || true
done
