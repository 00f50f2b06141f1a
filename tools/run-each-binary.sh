#!/usr/bin/env bash
# Runs every test binary of a build once as one process, as CTest does not
# in a build with a CTest entry per test case (KWB_TESTS_PER_CASE=ON): a test
# that leaves state behind for the next one fails here. The binaries
# run side by side, one per core (CTest runs them side by side too); a
# failing one's output is shown. With --except OTHER, the binaries that the
# build folder OTHER also holds are left out (the sanitizer pass runs its
# binaries as one process already).
# Usage: tools/run-each-binary.sh [build folder, default build] [--except OTHER]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/side-by-side.sh
dir=${1:-build}
except=""
if [ "${2:-}" = --except ]; then
  except=${3:?--except needs a build folder}
fi
shopt -s nullglob
binaries=()
for binary in "$dir"/bin/*_tests; do
  [ -n "$except" ] && [ -x "$except/bin/$(basename "$binary")" ] && continue
  binaries+=("$binary")
done
if [ ${#binaries[@]} -eq 0 ]; then
  echo "no test binaries in $dir/bin" >&2
  exit 1
fi
side_by_side " as one process" --gtest_brief=1 "${binaries[@]}"
