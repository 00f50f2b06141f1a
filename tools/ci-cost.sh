#!/usr/bin/env bash
# What CI costs: runs the stages of .ci/run one by one on a clean clone of a
# commit and prints each stage's wall time and CPU time (user + system of all
# its processes), the steps the build scripts time inside it, and the source
# lines built.
#   tools/ci-cost.sh [--cores LIST] [--cache warm|cold|off] [--keep] [REV|--tree]
# --cores LIST  pins every process to those cores (taskset -c; nproc, and so
#               the scripts' parallelism, follows), e.g. --cores 0,1
# --cache       warm: the machine's compile cache, as on a machine that built
#               before (default); cold: an empty one, as on a new machine;
#               off: no compile cache
# --keep        keeps the clone and its build folders
# REV           the commit to measure (default HEAD)
# --tree        the work tree as it is, uncommitted changes and new files too
# A stage is each line of .ci/run that is a command (not set, cd or a comment).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cores=""
cache=warm
keep=""
rev=HEAD
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --tree) rev=""; shift ;;
    -h | --help) sed -n '2,17p' "$0" | cut -c3-; exit 0 ;;
    -*) echo "ci-cost: unknown option $1" >&2; exit 2 ;;
    *) rev=$1; shift ;;
  esac
done
case $cache in
  warm) ;;
  cold) ;;
  off) export KWB_CCACHE=off ;;
  *) echo "ci-cost: --cache is warm, cold or off" >&2; exit 2 ;;
esac
[ -z "$rev" ] || sha=$(git -C "$repo" rev-parse --verify "$rev^{commit}")

work=$(mktemp -d "${TMPDIR:-/tmp}/kwb-ci-cost.XXXXXX")
if [ -n "$keep" ]; then
  echo "ci-cost: clone kept in $work/kwb"
else
  trap 'rm -rf "$work"' EXIT
fi
if [ -n "$rev" ]; then
  git clone -q --no-hardlinks "$repo" "$work/kwb"
  git -C "$work/kwb" checkout -q --detach "$sha"
else
  mkdir "$work/kwb"
  git -C "$repo" ls-files -z --cached --others --exclude-standard | tar -C "$repo" -cf - --null -T - | tar -C "$work/kwb" -xf -
fi
[ "$cache" = cold ] && export KWB_CCACHE_DIR="$work/ccache"
export CI=true KWB_PHASE_LOG="$work/phases"
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")

cd "$work/kwb"
lines=$(find src tests tools fuzz bench java -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.java' | xargs cat | wc -l)
mapfile -t stages < <(sed -e 's/^[[:space:]]*//' .ci/run | grep -vE '^(#|$|set |cd )')
log="$work/ci.log"
echo "ci-cost: ${rev:+$(git log -1 --format='%h %s' | cut -c1-70)}${rev:-the work tree of $repo}"
echo "ci-cost: $("${pin[@]}" nproc) cores${cores:+ ($cores)}, compile cache $cache, output in $log"

cpu_of() { awk '{ printf "%.1f", $3 + $4 }' <<<"$1"; }
report() { printf '%-32s %8.1f %8s\n' "$1" "$2" "$3"; }
printf '%-32s %8s %8s\n' stage wall-s cpu-s
total_wall=0
total_cpu=0
status=0
for s in "${stages[@]}"; do
  : >"$KWB_PHASE_LOG"
  rc=0
  times=$( { TIMEFORMAT="x %R %U %S"; time "${pin[@]}" bash -c "set -euo pipefail; $s" >>"$log" 2>&1; } 2>&1 ) || rc=$?
  [ $rc -eq 0 ] || status=$rc
  cpu=$(cpu_of "$times")
  wall=$(awk '{ print $2 }' <<<"$times")
  report "$s" "$wall" "$cpu$([ $rc -eq 0 ] || echo " FAILED($rc)")"
  while read -r name pw pu ps; do
    report "  $name" "$pw" "$(awk -v u="$pu" -v s="$ps" 'BEGIN { printf "%.1f", u + s }')"
  done <"$KWB_PHASE_LOG"
  total_wall=$(awk -v a="$total_wall" -v b="$wall" 'BEGIN { print a + b }')
  total_cpu=$(awk -v a="$total_cpu" -v b="$cpu" 'BEGIN { print a + b }')
done
report "all" "$total_wall" "$(printf '%.1f' "$total_cpu")"
echo "source lines built: $lines (C++ and Java); CPU per 1,000 lines: $(awk -v c="$total_cpu" -v l="$lines" 'BEGIN { printf "%.1f s", c * 1000 / l }')"
exit $status
