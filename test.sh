#!/usr/bin/env bash
# Builds the system and runs every test. With --sanitize: the tests of the
# libraries that read outside input, and the programs, under the address and
# undefined-behaviour sanitizers, in a build folder of its own
# (-DKWB_SANITIZE_ALL=ON in that folder adds the rest).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
# One house format: a file that differs from it fails the run.
bash tools/format.sh --check
source tools/buildenv.sh
dir=build
flags=("${kwb_plain[@]}")
name=plain
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  flags=("${kwb_sanitize[@]}")
  name=sanitize
fi
phase "$name-configure" cmake -S . -B "$dir" "${flags[@]}" "${kwb_launcher[@]}" >/dev/null
phase "$name-build" cmake --build "$dir" -j"$(nproc)"
# Two tests more than there are cores: a third of the tests' time is spent
# waiting (on the screen, on sockets' deadlines, on child programs), and the
# cores work meanwhile.
phase "$name-test" ctest --test-dir "$dir" --output-on-failure -j"$(($(nproc) + 2))" --timeout 300
