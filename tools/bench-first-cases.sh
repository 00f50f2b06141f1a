#!/usr/bin/env bash
# Runs one benchmark program with the first case of each of its benchmarks
# only (the first size, the first combination of arguments): enough to show
# in the smoke run that every benchmark still runs to its end.
# Usage: tools/bench-first-cases.sh PROGRAM [ARGS...]
set -euo pipefail
program=$1
shift
names=$("$program" --benchmark_list_tests=true)
filter=$(awk -F/ '!seen[$1]++ { gsub(/[][.*+?(){}|^$\\]/, "\\\\&"); printf "%s%s", (n++ ? "|" : ""), $0 }' <<<"$names")
exec "$program" --benchmark_filter="^($filter)\$" "$@"
