#!/usr/bin/env bash
# Builds the reader's fuzz target with clang and runs it over the seed corpus
# (every file the configuration file tests read) for the given seconds
# (default 60). Fails on any crash, sanitizer report, leak or internal failure.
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
phase fuzz-build cmake --build build-fuzz -j"$(nproc)" --target cfgfile_fuzz
# The reader's boxes go to standard error: closed for the run (sanitizer
# reports still come through).
phase fuzz-run build-fuzz/bin/cfgfile_fuzz "$corpus" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
  -close_fd_mask=2 -print_final_stats=1 -artifact_prefix=build-fuzz/artifacts/
