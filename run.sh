#!/usr/bin/env bash
# Builds the system and runs its main job, the newcomer's road, on the bundled
# sample configuration.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
source tools/buildenv.sh
cmake -S . -B build "${kwb_plain[@]}" "${kwb_launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
# The newcomer's road: the program on a copy of the bundled sample under a
# scripted user, then online against the host stand-ins on loopback and
# standalone on the file it saved, its transcript on standard output.
exec bash tools/road.sh
