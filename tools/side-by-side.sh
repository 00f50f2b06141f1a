# Sourced by tools/run-each-binary.sh and tools/bench-smoke.sh: runs
# "PROGRAM ARGS..." for every program given, side by side, one per core;
# a failing one's output is shown with "FAILED<what>: PROGRAM", and the
# call fails when any did. With RUNNER set, each runs as "RUNNER PROGRAM
# ARGS...".
#   [RUNNER=COMMAND] side_by_side WHAT "ARGS" PROGRAM...
side_by_side() {
  local what=$1 args=$2
  shift 2
  local logs program
  logs=$(mktemp -d)
  run_one() {
    local program=$1 log
    log="$logs/$(basename "$program")"
    # shellcheck disable=SC2086 # the arguments and the runner are words
    if ${RUNNER:-} "$program" $args >"$log.out" 2>&1; then
      echo "== $program passed"
    else
      echo "== $program"
      cat "$log.out"
      echo "FAILED$what: $program" >&2
      touch "$log.failed"
    fi
  }
  for program in "$@"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
      wait -n || true
    done
    run_one "$program" &
  done
  wait
  local failed=("$logs"/*.failed)
  rm -rf "$logs"
  [ ${#failed[@]} -eq 0 ]
}
