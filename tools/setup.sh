#!/usr/bin/env bash
# Installs what the build needs, when it is missing. Safe to run again.
set -euo pipefail
# clang 16 and its sanitizer and libFuzzer runtimes build the sanitizer pass
# and the fuzz targets of fuzz/ (clang 14 lacks C++20's captured structured
# bindings and std::source_location), and llvm 16's symbolizer names the
# functions of their reports and leak suppressions; ccache,
# mold and ninja make builds cheaper (a build without them still works); clang-format
# keeps the house format (tools/format.sh); zlib deflates the platform's PNG
# files and the platform tests read them back through libpng; FreeType draws
# the texts from the Liberation fonts (metric-compatible with the faces the
# system names), and cairo writes each print job as a PDF in the same faces,
# which the print tests read back with poppler's pdfinfo and pdftoppm; the layering check is
# a Python script; SDL2 shows the program in a window on a desktop. The
# packages named as arguments are installed too (CI's X server and tools).
packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless clang-16 libclang-rt-16-dev llvm-16
  ccache mold ninja-build clang-format zlib1g-dev libpng-dev pkg-config libcairo2-dev libfreetype-dev fonts-liberation2 poppler-utils python3
  libsdl2-dev "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
