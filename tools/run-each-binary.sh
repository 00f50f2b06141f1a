#!/usr/bin/env bash
# Runs every test binary of a build once as one process, as CTest does not:
# a test that leaves state behind for the next one fails here.
# Usage: tools/run-each-binary.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shopt -s nullglob
binaries=("$dir"/bin/*_tests)
if [ ${#binaries[@]} -eq 0 ]; then
  echo "no test binaries in $dir/bin" >&2
  exit 1
fi
failed=0
for binary in "${binaries[@]}"; do
  echo "== $binary"
  if ! "$binary" --gtest_brief=1; then
    echo "FAILED as one process: $binary" >&2
    failed=1
  fi
done
exit $failed
