#!/usr/bin/env bash
# Runs every benchmark of a build to its end for the shortest time it
# allows, so that a benchmark that no longer runs is found; benchmarks of
# several sizes run at their first (KWB_BENCH_SMOKE). The figures of such a
# run mean nothing and are not looked at.
# Usage: tools/bench-smoke.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shopt -s nullglob
benches=("$dir"/bin/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks in $dir/bin" >&2
  exit 1
fi
export KWB_BENCH_SMOKE=1
failed=0
for bench in "${benches[@]}"; do
  echo "== $bench"
  if ! "$bench" --benchmark_min_time=0.001 >/dev/null; then
    echo "FAILED: $bench" >&2
    failed=1
  fi
done
exit $failed
