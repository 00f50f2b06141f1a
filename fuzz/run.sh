#!/usr/bin/env bash
# Builds the fuzz targets in the sanitizer build's folder (clang; the same
# libraries that `test.sh --sanitize` tests) and runs each, one per parser of
# outside input, for its own time: the configuration file reader's over the files of
# up to 128 KiB that the configuration file tests read for the given seconds
# (default 60), the HOM record conversion's for 15, the URL parser's for 10, the physical
# description files' over the description files the tests read for 12 and
# the transport packages' over what the two ends send for 12, the host-record
# cache section's over the sections the host interface's tests read for 12, and
# the compare's table reader over the bundled sample's export for 12. The targets
# run side by side, one per core: on two cores the others, with their
# start-up and final pass, take about a minute and a quarter on the second
# core, and the first takes over what is left of them when the reader ends
# (CI gives the reader 45 seconds). Fails on any crash, sanitizer report, leak
# or internal failure, and shows that target's output.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/setup.sh
source tools/buildenv.sh

# The reader's seeds: the files the tests read, from the main build.
phase seeds-configure cmake -S . -B build "${kwb_plain[@]}" "${kwb_launcher[@]}" >/dev/null
phase seeds-build cmake --build build -j"$(nproc)" --target objs_tests hi_tests
# The targets' corpora, findings and logs lie beside them.
out=build-asan/fuzz
corpus="$PWD/$out/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" $out/artifacts
KWB_FUZZ_SEEDS="$corpus" build/bin/objs_tests --gtest_filter='RdWrt*' >/dev/null 2>&1
# Small seeds only (the writer's limit tests and the largest models run to
# megabytes): every execution reads its whole input.
find "$corpus" -type f -size +128k -delete
echo "fuzz: $(ls "$corpus" | wc -l) seed files"
# The cache section's seeds: the valid section and the damaged ones the host
# interface's tests read.
caches="$PWD/$out/cachesec-corpus"
rm -rf "$caches"
mkdir -p "$caches"
KWB_FUZZ_SEEDS="$caches" build/bin/hi_tests --gtest_filter='CacheSectionFuzz*' >/dev/null 2>&1

phase fuzz-configure cmake -S . -B build-asan "${kwb_sanitize[@]}" "${kwb_launcher[@]}" >/dev/null
phase fuzz-build cmake --build build-asan -j"$(nproc)" \
  --target cfgfile_fuzz homrec_fuzz url_fuzz pdf_fuzz ypkg_fuzz ypkg_seeds cache_section_fuzz comptable_fuzz

# Each target runs in the background once a core is free, its output in
# runs/NAME.log and its exit status in runs/NAME.rc.
runs="$PWD/$out/runs"
rm -rf "$runs"
mkdir -p "$runs"
fuzz() {
  local name=$1
  shift
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  (
    rc=0
    phase "fuzz-run-$name" "$@" -print_final_stats=1 -artifact_prefix=$out/artifacts/ >"$runs/$name.log" 2>&1 || rc=$?
    echo "$rc" >"$runs/$name.rc"
  ) &
}

# The reader's boxes go to standard error: closed for the run (sanitizer
# reports still come through). Inputs stay as small as the seeds, and one
# process has no other corpus to reload.
fuzz cfgfile build-asan/bin/cfgfile_fuzz "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -max_len=131072 -reload=0 -close_fd_mask=2

mkdir -p $out/homrec-corpus
fuzz homrec build-asan/bin/homrec_fuzz $out/homrec-corpus -max_total_time=15 -max_len=16384 -close_fd_mask=2

urls="$PWD/$out/url-corpus"
rm -rf "$urls"
mkdir -p "$urls"
n=0
for seed in 'http://srv:8803/dxr/config/index.txt?resource=A&id=SYS1,CPU1' 'HTTP://h/a%20b~(x)#frag' \
  'ftp://files.example' 'telnet://h:0/' 'http:///x?=v&&y' 'http://h/p?a b'; do
  n=$((n + 1))
  printf '%s' "$seed" >"$urls/seed$n"
done
fuzz url build-asan/bin/url_fuzz "$urls" -max_total_time=10 -timeout=20 -rss_limit_mb=2048

# The description files the tests read, and the bundled ones, each under its
# path's name.
pdfs="$PWD/$out/pdf-corpus"
rm -rf "$pdfs"
mkdir -p "$pdfs"
find tests/data/pdf samples/pdf -type f \( -name '*.PDF' -o -name '*.txt' \) | while read -r f; do
  cp "$f" "$pdfs/$(tr / _ <<<"$f")"
done
# A refused file's box goes to the scripted user; the loaders write nothing
# else.
fuzz pdf build-asan/bin/pdf_fuzz "$pdfs" -max_total_time=12 -timeout=20 -rss_limit_mb=2048 -close_fd_mask=2

packages="$PWD/$out/ypkg-corpus"
rm -rf "$packages"
mkdir -p "$packages"
build-asan/bin/ypkg_seeds "$packages"
# Remote messages are printed on standard output: closed for the run.
fuzz ypkg build-asan/bin/ypkg_fuzz "$packages" -max_total_time=12 -timeout=30 -rss_limit_mb=2048 -close_fd_mask=1

# The refusals' boxes go to standard error: closed for the run.
fuzz cache_section build-asan/bin/cache_section_fuzz "$caches" -max_total_time=12 -timeout=20 -rss_limit_mb=2048 \
  -max_len=16384 -close_fd_mask=2

# The compare's seeds: the bundled sample's export (the export's golden
# files), each behind the byte that makes it a table file ("T"), and two
# child lists behind the one that makes them one ("C").
tables="$PWD/$out/comptable-corpus"
rm -rf "$tables"
mkdir -p "$tables"
for f in tests/di/golden/*.txt; do
  { printf 'T'; cat "$f"; } >"$tables/$(basename "$f")"
done
printf 'C\x02Name\x03Unique Key\x04\x02P1\x03K1\x04\x02P2\x03\x04' >"$tables/child1"
printf 'C\x02Interface name\x04\x02C1.A\x04' >"$tables/child2"
# The compare's messages go to the trace alone.
fuzz comptable build-asan/bin/comptable_fuzz "$tables" -max_total_time=12 -timeout=20 -rss_limit_mb=2048 \
  -max_len=65536

wait
status=0
for name in cfgfile homrec url pdf ypkg cache_section comptable; do
  if [ "$(cat "$runs/$name.rc" 2>/dev/null)" = 0 ]; then
    echo "fuzz: ${name}_fuzz $(grep -h '^stat::number_of_executed_units' "$runs/$name.log" | awk '{ print $2 }') runs"
  else
    echo "fuzz: ${name}_fuzz failed:"
    cat "$runs/$name.log"
    status=1
  fi
done
exit $status
