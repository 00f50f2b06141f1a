#!/usr/bin/env bash
# Builds the system and runs every test. With --sanitize: under the address
# and undefined-behaviour sanitizers, in a build folder of its own.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKWB_SANITIZE=ON)
fi
cmake -S . -B "$dir" "${flags[@]}" >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" --timeout 300
