#!/usr/bin/env bash
# The newcomer's road: the program on a copy of the bundled sample under a
# scripted user (samples/road.kwbui). Prints the transcript, any path of the
# temporary folder shown as <tmp>, and exits with the program's exit code.
#   --check  the transcript must equal samples/road.expected
#   --short  the script without its last step: the run must end with exit
#            code 3 and an "unscripted:" last line
# KWB_PROGRAM names the program (default build/bin/qavkwb of this clone).
# The bundled files are never written: the program works on the copy.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
check=0
short=0
for arg in "$@"; do
  case $arg in
  --check) check=1 ;;
  --short) short=1 ;;
  *)
    echo "usage: tools/road.sh [--check] [--short]" >&2
    exit 2
    ;;
  esac
done
program=${KWB_PROGRAM:-$here/build/bin/qavkwb}
case $program in
/*) ;;
*) program=$PWD/$program ;;
esac
if [ ! -x "$program" ]; then
  echo "road: no program at $program (build first)" >&2
  exit 2
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -R "$here/samples/." "$tmp/"
mkdir "$tmp/root"
script=$tmp/road.kwbui
if [ $short = 1 ]; then
  # The last line that is a step (not blank, not a comment) goes.
  last=$(grep -n -v -E '^[[:space:]]*(#|$)' "$script" | tail -n 1 | cut -d: -f1)
  sed "${last}d" "$tmp/road.kwbui" >"$tmp/road-short.kwbui"
  script=$tmp/road-short.kwbui
fi

cd "$tmp" || exit 2
KWB_PLATFORM_ROOT=$tmp/root KWB_UI_SCRIPT=$script KWB_UI_TRANSCRIPT=$tmp/road.transcript "$program" sample.kwb
rc=$?
sed "s|$tmp|<tmp>|g" "$tmp/road.transcript" >"$tmp/road.shown"
cat "$tmp/road.shown"

if [ $short = 1 ]; then
  if [ $rc != 3 ] || ! tail -n 1 "$tmp/road.shown" | grep -q '^unscripted: '; then
    echo "road: the short road ended with exit code $rc, not 3 and an unscripted wait" >&2
    exit 1
  fi
  exit 0
fi
if [ $check = 1 ] && ! diff -u "$here/samples/road.expected" "$tmp/road.shown" >&2; then
  echo "road: the transcript differs from samples/road.expected" >&2
  exit 1
fi
exit $rc
