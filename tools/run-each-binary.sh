#!/usr/bin/env bash
# Runs every test binary of a build once as one process, as CTest does not:
# a test that leaves state behind for the next one fails here. The binaries
# run side by side, one per core (CTest runs them side by side too); a
# failing one's output is shown.
# Usage: tools/run-each-binary.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/side-by-side.sh
dir=${1:-build}
shopt -s nullglob
binaries=("$dir"/bin/*_tests)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "no test binaries in $dir/bin" >&2
  exit 1
fi
side_by_side " as one process" --gtest_brief=1 "${binaries[@]}"
