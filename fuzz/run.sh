#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for its own time: the
# configuration file reader's over the seed corpus (every file the
# configuration file tests read) for the given seconds (default 60), the HOM
# record conversion's for 20 seconds and the URL parser's for 15 (where the
# compiler can build it). Fails on any crash, sanitizer report, leak or
# internal failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/setup.sh
source tools/buildenv.sh

# The seeds: the files the tests read, from the main build.
phase seeds-configure cmake -S . -B build "${kwb_plain[@]}" "${kwb_launcher[@]}" >/dev/null
phase seeds-build cmake --build build -j"$(nproc)" --target objs_tests
corpus="$PWD/build-fuzz/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" build-fuzz/artifacts
KWB_FUZZ_SEEDS="$corpus" build/bin/objs_tests --gtest_filter='RdWrt*' >/dev/null 2>&1
echo "fuzz: $(ls "$corpus" | wc -l) seed files"

phase fuzz-configure env CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=Debug "${kwb_launcher[@]}" >/dev/null
phase fuzz-build cmake --build build-fuzz -j"$(nproc)" --target cfgfile_fuzz homrec_fuzz
# The reader's boxes go to standard error: closed for the run (sanitizer
# reports still come through).
phase fuzz-run build-fuzz/bin/cfgfile_fuzz "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/
mkdir -p build-fuzz/homrec-corpus
phase fuzz-run-homrec build-fuzz/bin/homrec_fuzz build-fuzz/homrec-corpus -max_total_time=20 -max_len=16384 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/

# The URL target exists only where the compiler can build the socket classes.
if ! grep -q '^KWB_HAS_SOURCE_LOCATION:INTERNAL=1$' build-fuzz/CMakeCache.txt; then
  echo "fuzz: url_fuzz left out (the compiler has no std::source_location)"
  exit 0
fi
phase fuzz-build-url cmake --build build-fuzz -j"$(nproc)" --target url_fuzz
urls="$PWD/build-fuzz/url-corpus"
rm -rf "$urls"
mkdir -p "$urls"
n=0
for seed in 'http://srv:8803/dxr/config/index.txt?resource=A&id=SYS1,CPU1' 'HTTP://h/a%20b~(x)#frag' \
  'ftp://files.example' 'telnet://h:0/' 'http:///x?=v&&y' 'http://h/p?a b'; do
  n=$((n + 1))
  printf '%s' "$seed" > "$urls/seed$n"
done
phase fuzz-run-url build-fuzz/bin/url_fuzz "$urls" -max_total_time=15 -timeout=20 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/
