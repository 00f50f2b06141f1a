#!/usr/bin/env bash
# Runs every benchmark of a build to its end for the shortest time it
# allows, so that a benchmark that no longer runs is found; benchmarks of
# several sizes run at their first (KWB_BENCH_SMOKE). The figures of such a
# run mean nothing and are not looked at, so the benchmarks run side by
# side, one per core; a failing one's output is shown.
# Usage: tools/bench-smoke.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/side-by-side.sh
dir=${1:-build}
shopt -s nullglob
benches=("$dir"/bin/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "no benchmarks in $dir/bin" >&2
  exit 1
fi
export KWB_BENCH_SMOKE=1
# The longest first, so that none of them starts late and ends the run alone.
long=("$dir"/bin/bench_layout_bench "$dir"/bin/bench_select_bench)
ordered=()
for bench in "${long[@]}"; do
  [ -x "$bench" ] && ordered+=("$bench")
done
for bench in "${benches[@]}"; do
  case $bench in "${long[0]}" | "${long[1]}") continue ;; esac
  ordered+=("$bench")
done
side_by_side "" --benchmark_min_time=0.001 "${ordered[@]}"
