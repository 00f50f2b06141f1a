#!/usr/bin/env bash
# Runs every benchmark of a build to its end for the shortest time it
# allows, so that a benchmark that no longer runs is found; benchmarks of
# several sizes run at their first (KWB_BENCH_SMOKE), and of each benchmark
# only its first case (tools/bench-first-cases.sh). The figures of such a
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
ordered=()
for name in select_bench report_bench paint_bench layout_bench; do
  [ -x "$dir/bin/bench_$name" ] && ordered+=("$dir/bin/bench_$name")
done
for bench in "${benches[@]}"; do
  case " ${ordered[*]} " in *" $bench "*) continue ;; esac
  ordered+=("$bench")
done
RUNNER="$PWD/tools/bench-first-cases.sh" side_by_side "" --benchmark_min_time=0.001 "${ordered[@]}"
