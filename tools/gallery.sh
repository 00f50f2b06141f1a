#!/usr/bin/env bash
# The dialog gallery: the program on a fresh copy of the bundled sample once
# per script of samples/gallery/ (one script per family of dialogs), each a
# scripted user that opens its dialogs from the menus, context menus and
# buttons and takes `screen NAME` of each in its first state. A script whose
# first line is "#! online" runs logged on to the host stand-ins on loopback
# (tools/roadhost.sh, the road's UPKO and performance server), its lines
# "#! host KEY=VALUE" added to the HOM server stand-in's settings and its
# lines "#! help ID=LINE|..." to the help texts the host keeps; the others
# run standalone. The scripts run side by side on the cores there are. The
# pictures and the page that shows them (index.html: the pictures by script
# with their template, caption and the way they were opened, the "#:"
# comment before each `screen`; every registered dialog template, pictured
# or not; every command of the menu bar and the context menus with whether
# the dispatcher handles it) go into the output folder.
#   --out DIR  the output folder (default build/gallery of this clone);
#              every picture (*.png) in it is removed first
#   --update   samples/gallery/EXPECTED becomes the templates pictured now
#   --no-build the program is built already (CTest)
#   --runs DIR the scripts' run folders (transcript, standard error, the
#              pictures as taken) go into DIR and stay there
#   SCRIPT...  these scripts alone (default every script of samples/gallery
#              and its TESTS, the program tests that picture what the
#              scripts cannot reach), without the check against EXPECTED
# Fails, naming the script and its line, when a script step fails, when a
# template that EXPECTED names is not pictured any more, and when a pictured
# dialog does not fit the screen or cuts a control's text (the platform's
# check at each `screen` step) where samples/gallery/CUT does not name it as
# its dialog's own fault; a cut that CUT names and the gallery no longer
# finds fails too.
# KWB_PROGRAM names the program (default build/bin/qavkwb of this clone),
# KWB_PROGRAM_TESTS the program tests (default marlock_tests beside it;
# "none": the scripts alone, without the check against EXPECTED);
# KWB_HOST_TOOLS as for tools/roadhost.sh.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=$here/build/gallery
update=0
build=1
chosen=()
runs=
usage="usage: tools/gallery.sh [--out DIR] [--update] [--no-build] [--runs DIR] [SCRIPT...]"
while [ $# -gt 0 ]; do
  case $1 in
  --update) update=1 ;;
  --no-build) build=0 ;;
  --out | --runs)
    if [ $# -lt 2 ] || [ -z "$2" ]; then
      echo "$usage" >&2
      exit 2
    fi
    if [ "$1" = --out ]; then out=$2; else runs=$2; fi
    shift
    ;;
  -*)
    echo "$usage" >&2
    exit 2
    ;;
  *) chosen+=("$(cd "$(dirname "$1")" && pwd)/$(basename "$1")") ;;
  esac
  shift
done
if [ $build = 1 ] && [ -z "${KWB_PROGRAM:-}" ]; then
  # shellcheck source=tools/buildenv.sh
  source "$here/tools/buildenv.sh"
  cmake -S "$here" -B "$here/build" "${kwb_plain[@]}" "${kwb_launcher[@]}" >/dev/null || exit 2
  # objs_tests writes the reader's seeds that a program test opens.
  cmake --build "$here/build" -j"$(nproc)" --target qavkwb kwbhostd kwbagent kwbhom kwbupko kwbperfd marlock_tests objs_tests >/dev/null ||
    exit 2
fi
program=${KWB_PROGRAM:-$here/build/bin/qavkwb}
if [ ! -x "$program" ]; then
  echo "gallery: no program at $program (build first)" >&2
  exit 2
fi
programTests=${KWB_PROGRAM_TESTS:-$(dirname "$program")/marlock_tests}
flags=()
if [ ${#chosen[@]} -gt 0 ]; then
  scripts=("${chosen[@]}")
  if [ $update = 1 ]; then
    echo "gallery: --update takes every script" >&2
    exit 2
  fi
  flags+=(--some)
else
  scripts=("$here"/samples/gallery/*.kwbui "$here/samples/gallery/TESTS")
  # A build without the program tests (the sanitizer pass) runs the
  # scripts alone; the plain build checks EXPECTED.
  if [ "$programTests" = none ]; then
    scripts=("$here"/samples/gallery/*.kwbui)
    flags+=(--some)
  fi
fi
for s in "${scripts[@]}"; do
  if [ ! -f "$s" ]; then
    echo "gallery: no script $s" >&2
    exit 2
  fi
done
mkdir -p "$out" || exit 2
out=$(cd "$out" && pwd)
rm -f "$out"/*.png "$out/index.html"

# shellcheck source=tools/roadhost.sh
source "$here/tools/roadhost.sh"
if [ -n "$runs" ]; then
  mkdir -p "$runs" || exit 2
  tmp=$(cd "$runs" && pwd)
else
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
fi
trap 'exit 130' INT TERM

# One script in its own folder: a fresh copy of the sample (standalone) or
# of the road's production file (online, logged on to the host stand-ins,
# stopped by their pids when the run ends), the platform root with the
# sample in its Documents for the open dialog to list, the sample's changed
# copy beside it for the compare, and the settings that name the folder's
# "exports" for Export Data, enable the compare's command (with the
# mismatch resolution's test mode in its run) and switch the SCSI test
# bench's menu item and the autoconfiguration wizard (standalone too) on.
galleryRun() {
  local script=$1 dir=$2 file=sample.kwb
  rm -rf "$dir"
  mkdir -p "$dir/root/Documents" "$dir/shots" "$dir/exports" "$dir/reports" || return 2
  cp "$here/samples/sample.kwb" "$dir/root/Documents/" || return 2
  local settings=$dir/root/AppData/Roaming/Corvell/Lattimer
  mkdir -p "$settings" &&
    printf '[KWB]\nEXPORTDIR=%s/exports\n[qavtrace]\nEnableKwbCmpMenuItem=yes\nEnableNubo=1\nEnableSCSIHomTestMenuItem=1\nPhysMisResOnCompare=yes\n' "$dir" \
      >"$settings/QAVKWB.INI"
  road_hostPort=
  if head -n 1 "$script" | grep -qx '#! online'; then
    file=road.kwr
    # The settings tools/kwbhom/kwbhom.cpp lists, for this script alone.
    local extra
    extra=$(sed -n 's/^#! host \(.*\)$/\1/p' "$script")
    [ -n "$extra" ] && extra+=$'\n'
    road_hostSettings "$dir/host" "$extra" || return 2
    # "#! help ID=LINE|LINE..." lines: the help text the host keeps for the
    # message or help panel ID.
    local help
    help=$(sed -n 's/^#! help \(.*\)$/\1/p' "$script")
    if [ -n "$help" ]; then
      printf '[hom.help]\n%s\n' "$help" >>"$dir/host/hom.ini" || return 2
    fi
    road_startHost "$dir/host" || return 2
  fi
  cp "$here/samples/$file" "$here/samples/sample-changed.kwb" "$dir/" || return 2
  sed "s|@RUN@|$dir|g; s/@PORT@/${road_hostPort:-0}/g" "$script" >"$dir/script.kwbui"
  (
    cd "$dir" || exit 2
    KWB_PLATFORM_ROOT=$dir/root KWB_UI_SCRIPT=$dir/script.kwbui KWB_UI_TRANSCRIPT=$dir/transcript \
      KWB_SCREEN_PNG_DIR=$dir/shots KWB_INVENTORY=$dir/inventory \
      "$program" "$file" >"$dir/stdout" 2>"$dir/stderr"
  )
  echo $? >"$dir/rc"
  road_stopHost
}

# The program tests that samples/gallery/TESTS names, one process, their
# pictures (ProgramTest::picture) in the folder "TESTS": what the sample
# lacks and the host stand-ins cannot make, such as a coupling pair, added
# by the test as a refresh would bring it.
testsRun() {
  local list=$1 dir=$2 filter
  rm -rf "$dir"
  mkdir -p "$dir/shots" || return 2
  filter=$(grep -v '^#' "$list" | grep -v '^[[:space:]]*$' | paste -sd: -)
  KWB_SCREEN_PNG_DIR=$dir/shots "$programTests" --gtest_filter="$filter" >"$dir/stdout" 2>"$dir/stderr"
  echo $? >"$dir/rc"
}

# The online scripts' stand-in store, made once: each run gets its copy.
if grep -qx '#! online' "${scripts[@]}"; then
  road_makeUpko "$tmp/upko" || exit 2
fi

jobs=$(nproc)
running=0
for s in "${scripts[@]}"; do
  if [ "$(basename "$s")" = TESTS ]; then
    testsRun "$s" "$tmp/TESTS" &
  else
    galleryRun "$s" "$tmp/$(basename "$s" .kwbui)" &
  fi
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

[ $update = 1 ] && flags+=(--update)
python3 "$here/tools/gallery.py" "${flags[@]}" --runs "$tmp" --out "$out" --expected "$here/samples/gallery/EXPECTED" \
  --cut "$here/samples/gallery/CUT" \
  "${scripts[@]}"
