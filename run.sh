#!/usr/bin/env bash
# Builds the system and runs its main job on the bundled sample configuration.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/qavkwb ]; then
  exec build/bin/qavkwb samples/sample.kwb
fi
# Until the program exists: what the configuration file tool reads from the sample.
exec build/bin/kwbfile show samples/sample.kwb
