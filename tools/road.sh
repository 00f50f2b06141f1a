#!/usr/bin/env bash
# The newcomer's road: the program on a copy of the bundled sample under a
# scripted user (samples/road.kwbui). Prints the transcript, any path of the
# temporary folder shown as <tmp>, and exits with the program's exit code.
#   --check  the transcript must equal samples/road.expected
#   --standalone  the road on the bundled sample alone, without the
#            online road that follows it otherwise (tools/roadhost.sh): the
#            host stand-ins on loopback, the program logged on to them
#            resynchronising samples/road.kwr, then standalone on the saved
#            copy with the host stopped
#   --short  the script without its last step: the run must end with exit
#            code 3 and an "unscripted:" last line
#   --out DIR  the folder that receives the copies of the run's diagram
#            picture and of its print job's PDF and manifest (default
#            build/road of this clone)
#   --update-screens  the run's screen pictures become the expected ones
#            (samples/screens/), after a change on purpose to what the
#            screen shows
#   --large [FACTOR]  the road of samples/road-large.kwbui on the large
#            installation of the factor (1 to 4, default 1), which
#            `kwbsample --large FACTOR` writes into the temporary folder as a
#            production configuration with its host-record cache: open
#            standalone, the whole diagram, a processor located and the view
#            scrolled, every controller selected, the device list, a report,
#            a new title saved, exit. The run must end with exit 0 and the
#            saved copy must carry the new title. Prints how long each step
#            took, timed by the transcript's lines as the program writes
#            them.
# KWB_PROGRAM names the program (default build/bin/qavkwb of this clone),
# KWB_FILE_TOOL the configuration file tool (default kwbfile beside it),
# KWB_PNG_TOOL the picture counter (default kwbpngstat beside it),
# which shows the saved copy's title after the run, KWB_SAMPLE_TOOL the
# writer of the large installation (default kwbsample beside it).
# The bundled files are never written: the program works on the copy, and
# --check makes sure the bundled sample is unchanged. Every build of the
# diagram writes its layout dump (KWB_LAYOUT_DUMP) into the temporary folder;
# the road (not --short, not --large) prints the last one after the
# transcript. Every build also writes the diagram as a picture
# (KWB_DIAGRAM_PNG, noted in the transcript), and the script prints the
# diagram on the virtual printer; the road copies the last picture, the
# job's PDF and its manifest into the output folder and names the picture
# and the PDF in its last two lines. --check also checks them: each picture
# note's size follows the size rule of graf/picture.h for the diagram line
# before it, the copied picture, read by libpng, has the last note's size,
# the page's black outline and its shadow, and is mostly white, and
# pdfinfo finds as many pages in the PDF as the manifest says, at least 1;
# and each screen picture, decoded, has the very pixels of its expected
# picture in samples/screens/. The road also prints the object list that
# the script saves and the names of the files that Export Data writes into
# the run folder's "exports", which the settings file the program starts
# with names ("EXPORTDIR"; @RUN@ in the script stands for the run folder).
set -uo pipefail
# The pictures of the screen that the script takes at its named points.
screens=(main.png titles.png print.png)
here=$(cd "$(dirname "$0")/.." && pwd)
check=0
short=0
online=1
large=0
factor=1
update=0
out=$here/build/road
usage="usage: tools/road.sh [--check] [--short] [--standalone] [--update-screens] [--out DIR] | --large [FACTOR]"
while [ $# -gt 0 ]; do
  case $1 in
  --check) check=1 ;;
  --short) short=1 ;;
  --large)
    large=1
    case ${2:-} in
    [1-4])
      factor=$2
      shift
      ;;
    esac
    ;;
  --standalone) online=0 ;;
  --update-screens) update=1 ;;
  --out)
    if [ $# -lt 2 ] || [ -z "$2" ]; then
      echo "$usage" >&2
      exit 2
    fi
    out=$2
    shift
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
  esac
  shift
done
if { [ $large = 1 ] && { [ $check = 1 ] || [ $short = 1 ] || [ $update = 1 ]; }; } ||
  { [ $short = 1 ] && [ $update = 1 ]; }; then
  echo "$usage" >&2
  exit 2
fi
program=${KWB_PROGRAM:-$here/build/bin/qavkwb}
case $program in
/*) ;;
*) program=$PWD/$program ;;
esac
tool=${KWB_FILE_TOOL:-$(dirname "$program")/kwbfile}
pngtool=${KWB_PNG_TOOL:-$(dirname "$program")/kwbpngstat}
needed=("$program" "$tool")
if [ $check = 1 ] || [ $update = 1 ]; then
  needed+=("$pngtool")
fi
if [ $large = 1 ]; then
  sampletool=${KWB_SAMPLE_TOOL:-$(dirname "$program")/kwbsample}
  needed+=("$sampletool")
fi
for p in "${needed[@]}"; do
  if [ ! -x "$p" ]; then
    echo "road: no program at $p (build first)" >&2
    exit 2
  fi
done

if [ $large = 0 ] && [ $short = 0 ]; then
  mkdir -p "$out" || exit 2
  out=$(cd "$out" && pwd)
  rm -f "$out/diagram.png" "$out/diagram.pdf" "$out/diagram.manifest" "$out/reports.pdf" "$out/reports.manifest" \
    "$out/proc-summary-report.xml" "$out/proc-summary-report.csv" "$out/ctc-report.xml" "$out/switch-report.xml" \
    "$out/crossbar-switch-report.xml" "$out/crossbar-switch-report.csv" "$out/cabinet-report.xml" \
    "$out/fiber-link-report.xml" \
    "$out/labels.csv" "$out/labels.pdf" "$out/labels.manifest" "$out/online-run1.png" "$out/online-run2.png" \
    "${screens[@]/#/$out/}"
fi
# shellcheck source=tools/roadhost.sh
source "$here/tools/roadhost.sh"
tmp=$(mktemp -d)
# The host stand-ins of the online road end with the road, however it ends.
trap 'road_stopHost; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM
cp -R "$here/samples/." "$tmp/"
cp "$here/samples/sample.kwb" "$tmp/sample.kwb.bundled"
mkdir "$tmp/root"
# The folder the road's structured reports are written into.
mkdir "$tmp/reports"
# The folder Export Data offers, new and empty for each run (so no file is
# replaced), named in the settings file the program starts with; the
# script's @RUN@ stands for the run folder.
settings=$tmp/root/AppData/Roaming/Corvell/Lattimer
mkdir -p "$tmp/exports" "$settings"
printf '[KWB]\nEXPORTDIR=%s/exports\n' "$tmp" >"$settings/QAVKWB.INI"
sed -i "s|@RUN@|$tmp|g" "$tmp/road.kwbui"
script=$tmp/road.kwbui
if [ $short = 1 ]; then
  # The last line that is a step (not blank, not a comment) goes.
  last=$(grep -n -v -E '^[[:space:]]*(#|$)' "$script" | tail -n 1 | cut -d: -f1)
  sed "${last}d" "$tmp/road.kwbui" >"$tmp/road-short.kwbui"
  script=$tmp/road-short.kwbui
fi

cd "$tmp" || exit 2
file=sample.kwb
if [ $large = 1 ]; then
  file=large.kwr
  script=$tmp/road-large.kwbui
  "$sampletool" --large "$factor" "$tmp/$file" || exit 2
fi
if [ $large = 0 ]; then
  mkdir "$tmp/shots"
  KWB_PLATFORM_ROOT=$tmp/root KWB_UI_SCRIPT=$script KWB_UI_TRANSCRIPT=$tmp/road.transcript \
    KWB_LAYOUT_DUMP=$tmp/layout.dump KWB_DIAGRAM_PNG=diagram.png KWB_SCREEN_PNG_DIR=$tmp/shots "$program" $file
  rc=$?
else
  # Each line of the transcript is flushed as it is written: stamped as it
  # comes through a pipe, the lines time the program's steps.
  stamp() {
    local line
    while IFS= read -r line; do
      printf '%s %s\n' "$EPOCHREALTIME" "$line"
    done
  }
  export LC_ALL=C
  {
    KWB_PLATFORM_ROOT=$tmp/root KWB_UI_SCRIPT=$script KWB_UI_TRANSCRIPT=/dev/fd/3 "$program" $file 3>&1 >&4 2>&5
    echo $? >"$tmp/rc"
  } 4>&1 5>&2 | stamp >"$tmp/road.timed"
  rc=$(cat "$tmp/rc")
  sed 's/^[^ ]* //' "$tmp/road.timed" >"$tmp/road.transcript"
fi
if [ $short = 0 ]; then
  # The saved copy as the file tool reads it: valid, with its title.
  if KWB_PLATFORM_ROOT=$tmp/root "$tool" show $file >"$tmp/kwbfile.out" 2>&1; then
    echo "kwbfile $file valid" >>"$tmp/road.transcript"
    grep '^title ' "$tmp/kwbfile.out" >>"$tmp/road.transcript"
  else
    echo "kwbfile $file refused: $(tail -n 1 "$tmp/kwbfile.out")" >>"$tmp/road.transcript"
  fi
fi
if [ $short = 0 ] && [ $large = 0 ]; then
  echo "layout dump of the last build:" >>"$tmp/road.transcript"
  if [ -f "$tmp/layout.dump" ]; then
    cat "$tmp/layout.dump" >>"$tmp/road.transcript"
  else
    echo "(no build)" >>"$tmp/road.transcript"
  fi
fi
if [ $short = 0 ] && [ $large = 0 ]; then
  # The copies outlive the run folder.
  if [ -f "$tmp/diagram.png" ] && cp "$tmp/diagram.png" "$out/diagram.png"; then
    echo "diagram picture: $out/diagram.png" >>"$tmp/road.transcript"
  else
    echo "diagram picture: (none)" >>"$tmp/road.transcript"
  fi
  # The jobs carry the document name of the configuration, the program's
  # name and the file's: the diagram's is the first job of the run, the
  # reports' the next one of that name, the cable labels' the third.
  jobs=()
  document=
  for j in "$tmp"/root/spool/job-*; do
    [ -f "$j/manifest" ] || continue
    title=$(sed -n 's/^title=//p' "$j/manifest")
    if [ ${#jobs[@]} = 0 ]; then
      document=$title
    fi
    if [ "$title" = "$document" ]; then
      jobs+=("$j")
    fi
  done
  # The job of the index copied as NAME.pdf and NAME.manifest, named in
  # the transcript's line "WHAT printed:".
  copyJob() {
    local job=${jobs[$1]:-}
    if [ -n "$job" ] && [ -f "$job/job.pdf" ] && cp "$job/job.pdf" "$out/$2.pdf" &&
      cp "$job/manifest" "$out/$2.manifest"; then
      echo "$3 printed: $out/$2.pdf" >>"$tmp/road.transcript"
    else
      echo "$3 printed: (none)" >>"$tmp/road.transcript"
    fi
  }
  copyJob 0 diagram diagram
  copyJob 1 reports reports
  copyJob 2 labels labels
  for r in proc-summary-report.xml proc-summary-report.csv ctc-report.xml switch-report.xml \
    crossbar-switch-report.xml crossbar-switch-report.csv cabinet-report.xml fiber-link-report.xml labels.csv; do
    if [ -f "$tmp/reports/$r" ] && cp "$tmp/reports/$r" "$out/$r"; then
      echo "report written: $out/$r" >>"$tmp/road.transcript"
    else
      echo "report written: (none for $r)" >>"$tmp/road.transcript"
    fi
  done
  # The object list saved from Edit > Controller, and the tables that
  # Export Data wrote.
  if [ -f "$tmp/reports/controllers.csv" ]; then
    echo "saved list: $tmp/reports/controllers.csv" >>"$tmp/road.transcript"
    sed 's/\r$//; /./s/^/  /' "$tmp/reports/controllers.csv" >>"$tmp/road.transcript"
  else
    echo "saved list: (none)" >>"$tmp/road.transcript"
  fi
  exported=$(cd "$tmp/exports" && ls | paste -sd ' ')
  echo "exported: ${exported:-(none)}" >>"$tmp/road.transcript"
  for p in "${screens[@]}"; do
    if [ -f "$tmp/shots/$p" ] && cp "$tmp/shots/$p" "$out/$p"; then
      echo "screen picture: $out/$p" >>"$tmp/road.transcript"
    else
      echo "screen picture: (none for $p)" >>"$tmp/road.transcript"
    fi
  done
fi
onlineFailed=0
if [ $short = 0 ] && [ $large = 0 ] && [ $online = 1 ]; then
  road_online "$tmp/online" >>"$tmp/road.transcript" || onlineFailed=1
fi
sed "s|$tmp|<tmp>|g" "$tmp/road.transcript" >"$tmp/road.shown"
cat "$tmp/road.shown"

if [ $large = 1 ]; then
  # Each step a planner waits for: from its line in the transcript (the
  # logon's Standalone for the open, a menu command, a scroll) to the next
  # such line, the dialogs it opens answered on the way; the open also to
  # its first paint (the logon's end, after the first build).
  awk -v factor="$factor" '
    { t = $1; line = substr($0, index($0, " ") + 1) }
    function close_step() { if (name != "") { printf "  %-58s %6.2f s\n", name, t - start; name = "" } }
    line == "click 3017" && !opened { close_step(); name = "open, standalone, to the first paint"; start = t; opened = 1; next }
    line ~ /^dialog LOGIN ended/ && opened == 1 { close_step(); opened = 2; next }
    line ~ /^(menu|scroll) / {
      close_step(); start = t
      name = line
      if (line == "menu 3301") name = "View > Filter Diagram: every class and CHPID"
      if (line == "menu 4202") name = "Locate > Processor: the first, zoomed to"
      if (line == "scroll down") name = "a page down"
      if (line == "scroll right") name = "a page across"
      if (line == "menu 4208") name = "Locate > Controller: every one selected"
      if (line == "menu 4211") name = "Locate > Device: the list, the first located"
      if (line == "menu 1403") name = "File > Generate KWB Reports: processor summary"
      if (line == "menu 2602") name = "Edit > Titles & Footnotes: a new title"
      if (line == "menu 1103") name = "File > Save"
      if (line == "menu 1601") name = "File > Exit"
      next
    }
    /^[0-9.]+ control 65535 "Number of objects listed: / || / control 65535 "Number of objects listed: / { listed = listed " " substr(line, index(line, ": ") + 2) }
    line ~ /^exit / { close_step() }
    END {
      if (opened != 2) { print "road: the transcript does not show the open"; exit 1 }
      gsub(/"/, "", listed)
      printf "road: the large installation at factor %s (listed:%s)\n", factor, listed
    }' "$tmp/road.timed" >"$tmp/road.steps" || { cat "$tmp/road.steps"; exit 1; }
  # The summary line first, then the steps.
  tail -n 1 "$tmp/road.steps"
  sed '$d' "$tmp/road.steps"
  if [ "$rc" != 0 ] || ! grep -qx 'title "Road test"' "$tmp/road.shown"; then
    echo "road: the large road ended with exit code $rc, or its saved copy lacks the new title" >&2
    exit 1
  fi
  exit 0
fi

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
sed "s|$out|<out>|g" "$tmp/road.shown" >"$tmp/road.compared"
if [ $check = 1 ] && ! diff -u "$here/samples/road.expected" "$tmp/road.compared" >&2; then
  echo "road: the transcript differs from samples/road.expected" >&2
  exit 1
fi
if [ $check = 1 ]; then
  # Each picture note against the size rule for the diagram line before it
  # (96 dpi: a resolution of 960, a margin of two units; the wanted zoom
  # 1001, at which the units' texts of height 3 are legible).
  last=$(awk '
    function px(units, zoom) { return int(int(units * zoom / 1000) * 960 / 254) }
    function fits(w, h) { return w >= 1 && h >= 1 && w <= 32767 && h <= 32767 && w * h * 4 <= 268435456 }
    $1 == "note" && $2 == "diagram:" { dw = $3; dh = $5; seen = 1; next }
    $1 == "note" && $2 == "picture:" {
      if (!seen) { print "a picture note before any diagram line"; exit 1 }
      for (z = 1001; z >= 1 && !fits(px(dw + 2, z), px(dh + 2, z)); --z) {}
      w = px(dw + 2, z); h = px(dh + 2, z)
      if ($4 != w || $6 != h) { printf "picture %s x %s for a diagram of %s x %s units, not %d x %d\n", $4, $6, dw, dh, w, h; exit 1 }
      # The copied picture is the one of the road on the sample; the notes
      # of the online road follow the rule too.
      if (!online) { n++; lw = w; lh = h }
    }
    /^online road, run 1/ { online = 1 }
    END { if (!n) { print "no picture note"; exit 1 } print lw " x " lh }' "$tmp/road.shown")
  if [ $? != 0 ]; then
    echo "road: $last" >&2
    exit 1
  fi
  stat=$("$pngtool" "$out/diagram.png")
  if ! awk -v size="$last" '
    { sub(/,$/, "", $4); total = $2 * $4 }
    $2 " x " $4 != size { exit 1 }
    { black = $6 + 0; shadow = $8 + 0; white = $10 + 0 }
    !(black > 0 && shadow > 0 && white * 2 > total) { exit 1 }' <<<"$stat"; then
    echo "road: the picture ($stat) is not the last note's $last with outline, shadow and mostly white" >&2
    exit 1
  fi
  pages=$(sed -n 's/^pages=//p' "$out/diagram.manifest")
  printed=$(pdfinfo "$out/diagram.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [ -z "$pages" ] || [ "$pages" -lt 1 ] || [ "$printed" != "$pages" ]; then
    echo "road: the PDF has ${printed:-no} pages, the manifest says ${pages:-none}" >&2
    exit 1
  fi
  # The reports' job: as many pages as its manifest, text in the upper half
  # of its first page, each processor of the sample and its first controller
  # named; the structured files read back with one processor each per
  # processor of the sample.
  pages=$(sed -n 's/^pages=//p' "$out/reports.manifest" 2>/dev/null)
  printed=$(pdfinfo "$out/reports.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [ -z "$pages" ] || [ "$pages" -lt 1 ] || [ "$printed" != "$pages" ]; then
    echo "road: the reports' PDF has ${printed:-no} pages, the manifest says ${pages:-none}" >&2
    exit 1
  fi
  if ! pdftoppm -f 1 -l 1 -r 60 -x 0 -y 0 -W 510 -H 330 -png "$out/reports.pdf" "$tmp/reports-top" ||
    ! "$pngtool" "$tmp"/reports-top*.png | awk '{ sub(/,$/, "", $6) } !($6 + 0 > 0) { exit 1 }'; then
    echo "road: the first page of the reports has no text in its upper half" >&2
    exit 1
  fi
  text=$(pdftotext "$out/reports.pdf" - 2>/dev/null)
  for processor in PROCA PROCB; do
    if ! grep -q "$processor" <<<"$text"; then
      echo "road: the printed reports do not name $processor" >&2
      exit 1
    fi
  done
  # The controllers' pages follow, in label order: the first, DASD01, with
  # the heading of its control units.
  for controller in DASD01 "Control Units:"; do
    if ! grep -qF "$controller" <<<"$text"; then
      echo "road: the printed controller report does not hold \"$controller\"" >&2
      exit 1
    fi
  done
  # The crossbar switch's pages: its title with its abbreviation and its
  # default configuration.
  for crossbar in "XBAR01 [01]" "Normal / Default configuration:"; do
    if ! grep -qF "$crossbar" <<<"$text"; then
      echo "road: the printed crossbar switch report does not hold \"$crossbar\"" >&2
      exit 1
    fi
  done
  # The fibre link report's four sections, each beginning on a page of its
  # own with its title and headings.
  for section in CHPID Switch Controller Converter; do
    if ! grep -qF "Fiber Link Report ($section Section)" <<<"$text"; then
      echo "road: the printed fibre link report has no $section section" >&2
      exit 1
    fi
  done
  if ! read=$(python3 - "$out/proc-summary-report.xml" "$out/proc-summary-report.csv" <<'PY'
import csv, sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
with open(sys.argv[2], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
# The report header, an empty line, the column row, a row per CHPID.
blank = rows.index([])
columns, data = rows[blank + 1], rows[blank + 2:]
print(root.tag, len(root.findall('processor')), len({r[columns.index('id')] for r in data}),
      rows[0][0] == 'title' and all(len(r) == len(columns) for r in data))
PY
  ) || [ "$read" != "processor-summary-report 2 2 True" ]; then
    echo "road: the processor summary files read back as [$read], not 2 processors in each" >&2
    exit 1
  fi
  # The sample has no serial CTC connection: the CTC file is its header.
  if ! read=$(python3 - "$out/ctc-report.xml" <<'PY'
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
tags = [c.tag for c in root]
print(root.tag, tags.count('ctc-connection'), 'config-file' in tags)
PY
  ) || [ "$read" != "ctc-connection-report 0 True" ]; then
    echo "road: the CTC file reads back as [$read], not the header alone" >&2
    exit 1
  fi
  # The fibre link file: each of the sample's 68 serial links read from both
  # ends, the 44 of its CHPIDs from the CHPID and from the director port or
  # CU interface, the 24 of its director links from the switch and from the
  # CU interface; no converter.
  if ! read=$(python3 - "$out/fiber-link-report.xml" <<'PY'
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
sections = [c for c in root if c.tag.endswith('-section')]
print(root.tag, ' '.join('%s:%d' % (c.tag, len(c)) for c in sections))
PY
  ) || [ "$read" != "fiber-link-report chpid-section:44 switch-section:60 controller-section:32 converter-section:0" ]; then
    echo "road: the fibre link file reads back as [$read], not the sample's links in their sections" >&2
    exit 1
  fi
  # The switch file: one switch per director of the sample, each with the
  # ports towards processors and controllers.
  if ! read=$(python3 - "$out/switch-report.xml" <<'PY'
import sys, xml.etree.ElementTree as E
root = E.parse(sys.argv[1]).getroot()
switches = root.findall('switch')
print(root.tag, len(switches), all(s.find('processor-ports/port') is not None and
                                   s.find('controller-ports/port') is not None for s in switches))
PY
  ) || [ "$read" != "switch-report 2 True" ]; then
    echo "road: the switch file reads back as [$read], not the sample's two directors with their ports" >&2
    exit 1
  fi
  # The crossbar switch file as XML and as CSV, and the cabinet file: the
  # sample's one crossbar switch and its one cabinet with a patchport per
  # place of its panel.
  if ! read=$(python3 - "$out/crossbar-switch-report.xml" "$out/crossbar-switch-report.csv" \
    "$out/cabinet-report.xml" <<'PY'
import csv, sys, xml.etree.ElementTree as E
switches = E.parse(sys.argv[1]).getroot()
with open(sys.argv[2], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f))
cabinets = E.parse(sys.argv[3]).getroot()
print(switches.tag, len(switches.findall('crossbar-switch')), len(rows) > 1, cabinets.tag,
      len(cabinets.findall('cabinet')), len(cabinets.findall('cabinet/panel/patchport')))
PY
  ) || [ "$read" != "crossbar-switch-report 1 True cabinet-report 1 16" ]; then
    echo "road: the crossbar switch and cabinet files read back as [$read], not the sample's one switch and cabinet" >&2
    exit 1
  fi
  # The label file: two rows of six fields per cable end, ended by CR LF,
  # each cable's ID on its two rows ("????" on those of an end without a
  # cable, as string interfaces are joined); the printed labels, two per cable
  # end, 49 to a page, on as many pages as their manifest says.
  if ! read=$(python3 - "$out/labels.csv" <<'PY'
import csv, sys
data = open(sys.argv[1], 'rb').read()
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f))
ids = {}
for r in rows:
    ids[r[3]] = ids.get(r[3], 0) + 1
lines = data.count(b'\r\n') == len(rows) and data.endswith(b'\r\n')
pairs = all(n == 2 for i, n in ids.items() if i != '????') and len(rows) % 2 == 0
print(len(rows), all(len(r) == 6 for r in rows), lines, pairs)
PY
  ) || [ "${read#* }" != "True True True" ] || [ "${read%% *}" -lt 2 ]; then
    echo "road: the label file reads back as [$read], not two rows of six fields per cable end" >&2
    exit 1
  fi
  rows=${read%% *}
  pages=$(sed -n 's/^pages=//p' "$out/labels.manifest" 2>/dev/null)
  printed=$(pdfinfo "$out/labels.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  if [ -z "$pages" ] || [ "$printed" != "$pages" ] || [ "$pages" != $(((rows + 48) / 49)) ]; then
    echo "road: the labels' PDF has ${printed:-no} pages, the manifest ${pages:-none}, for $rows labels" >&2
    exit 1
  fi
  # The screen as a person sees it, pixel for pixel as expected.
  if [ $update = 0 ]; then
    for p in "${screens[@]}"; do
      if ! same=$("$pngtool" --compare "$here/samples/screens/$p" "$out/$p"); then
        echo "road: the screen picture $p is not the expected samples/screens/$p: $same" >&2
        echo "road: after a change on purpose to what the screen shows, run tools/road.sh --update-screens" >&2
        exit 1
      fi
    done
  fi
fi
if [ $update = 1 ]; then
  # Only a whole run's readable pictures become the expected ones.
  if [ "$rc" != 0 ]; then
    echo "road: the run ended with exit code $rc; the expected screen pictures are kept" >&2
    exit 1
  fi
  mkdir -p "$here/samples/screens" || exit 2
  for p in "${screens[@]}"; do
    if ! "$pngtool" "$out/$p" >/dev/null || ! cp "$out/$p" "$here/samples/screens/$p"; then
      echo "road: no readable screen picture $p to keep" >&2
      exit 1
    fi
  done
  echo "road: the screen pictures in samples/screens/ rewritten" >&2
fi
if [ $onlineFailed != 0 ]; then
  echo "road: the online road failed" >&2
  [ "$rc" != 0 ] || rc=1
fi
exit $rc
