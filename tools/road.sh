#!/usr/bin/env bash
# The newcomer's road: the program on a copy of the bundled sample under a
# scripted user (samples/road.kwbui). Prints the transcript, any path of the
# temporary folder shown as <tmp>, and exits with the program's exit code.
#   --check  the transcript must equal samples/road.expected
#   --short  the script without its last step: the run must end with exit
#            code 3 and an "unscripted:" last line
# KWB_PROGRAM names the program (default build/bin/qavkwb of this clone),
# KWB_FILE_TOOL the configuration file tool (default kwbfile beside it),
# which shows the saved copy's title after the run.
# The bundled files are never written: the program works on the copy, and
# --check makes sure the bundled sample is unchanged.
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
tool=${KWB_FILE_TOOL:-$(dirname "$program")/kwbfile}
for p in "$program" "$tool"; do
  if [ ! -x "$p" ]; then
    echo "road: no program at $p (build first)" >&2
    exit 2
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -R "$here/samples/." "$tmp/"
cp "$here/samples/sample.kwb" "$tmp/sample.kwb.bundled"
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
if [ $short = 0 ]; then
  # The saved copy as the file tool reads it: valid, with its title.
  if KWB_PLATFORM_ROOT=$tmp/root "$tool" show sample.kwb >"$tmp/kwbfile.out" 2>&1; then
    echo "kwbfile sample.kwb valid" >>"$tmp/road.transcript"
    grep '^title ' "$tmp/kwbfile.out" >>"$tmp/road.transcript"
  else
    echo "kwbfile sample.kwb refused: $(tail -n 1 "$tmp/kwbfile.out")" >>"$tmp/road.transcript"
  fi
fi
sed "s|$tmp|<tmp>|g" "$tmp/road.transcript" >"$tmp/road.shown"
cat "$tmp/road.shown"

if [ $short = 1 ]; then
  if [ $rc != 3 ] || ! tail -n 1 "$tmp/road.shown" | grep -q '^unscripted: '; then
    echo "road: the short road ended with exit code $rc, not 3 and an unscripted wait" >&2
    exit 1
  fi
  exit 0
fi
if [ $check = 1 ] && ! cmp -s "$here/samples/sample.kwb" "$tmp/sample.kwb.bundled"; then
  echo "road: the bundled samples/sample.kwb was changed" >&2
  exit 1
fi
if [ $check = 1 ] && ! diff -u "$here/samples/road.expected" "$tmp/road.shown" >&2; then
  echo "road: the transcript differs from samples/road.expected" >&2
  exit 1
fi
exit $rc
