#!/usr/bin/env bash
# Builds the system and runs its main job on the bundled sample configuration.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
source tools/buildenv.sh
cmake -S . -B build "${kwb_plain[@]}" "${kwb_launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/qavkwb ]; then
  exec build/bin/qavkwb samples/sample.kwb
fi
# Until the program exists: what the configuration file tool reads from the sample.
exec build/bin/kwbfile show samples/sample.kwb
