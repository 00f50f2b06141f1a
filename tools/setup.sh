#!/usr/bin/env bash
# Installs what the build needs, when it is missing. Safe to run again.
set -euo pipefail
# clang and its libFuzzer runtime build the fuzz target of fuzz/; ccache,
# mold and ninja make builds cheaper (a build without them still works); clang-format
# keeps the house format (tools/format.sh); zlib deflates the platform's PNG
# files and the platform tests read them back through libpng; cairo writes
# each print job as a PDF, its texts in DejaVu Sans, and the print tests read
# the PDF back with poppler's pdfinfo and pdftoppm; the layering check is
# a Python script; SDL2 shows the program in a window on a desktop. The
# packages named as arguments are installed too (CI's X server and tools).
packages=(cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev openjdk-17-jdk-headless clang libclang-rt-14-dev
  ccache mold ninja-build clang-format zlib1g-dev libpng-dev pkg-config libcairo2-dev fonts-dejavu-core poppler-utils python3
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
