#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them for the given seconds
# (default 60) between them: the reader's over the seed corpus (every file
# the configuration file tests read), then the HOM record conversion's.
# Fails on any crash, sanitizer report, leak or internal failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash tools/setup.sh

# The seeds: the files the tests read, from the main build.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target objs_tests
corpus="$PWD/build-fuzz/corpus"
rm -rf "$corpus"
mkdir -p "$corpus" build-fuzz/artifacts
KWB_FUZZ_SEEDS="$corpus" build/bin/objs_tests --gtest_filter='RdWrt*' >/dev/null 2>&1
echo "fuzz: $(ls "$corpus" | wc -l) seed files"

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target cfgfile_fuzz homrec_fuzz
# The reader's boxes go to standard error: closed for the run (sanitizer
# reports still come through).
build-fuzz/bin/cfgfile_fuzz "$corpus" -max_total_time="$((seconds - seconds / 3))" -timeout=20 -rss_limit_mb=2048 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/
mkdir -p build-fuzz/homrec-corpus
build-fuzz/bin/homrec_fuzz build-fuzz/homrec-corpus -max_total_time="$((seconds / 3))" -max_len=16384 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/
