#!/usr/bin/env bash
# Runs every test binary of a build once as one process, as CTest does not:
# a test that leaves state behind for the next one fails here. The binaries
# run side by side, one per core (CTest runs them side by side too); a
# failing one's output is shown.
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
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
run() {
  local binary=$1 log
  log="$logs/$(basename "$binary")"
  if "$binary" --gtest_brief=1 >"$log.out" 2>&1; then
    echo "== $binary passed"
  else
    echo "== $binary"
    cat "$log.out"
    echo "FAILED as one process: $binary" >&2
    touch "$log.failed"
  fi
}
for binary in "${binaries[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  run "$binary" &
done
wait
failed=("$logs"/*.failed)
[ ${#failed[@]} -eq 0 ]
