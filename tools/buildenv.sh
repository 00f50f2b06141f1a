# Sourced by run.sh, test.sh and fuzz/run.sh: what their builds share.

# The main build's configuration. run.sh, test.sh and the fuzz step's seeds
# use the one build folder, so they must agree, or each would rebuild it all.
# Debug information as line tables only: backtraces and sanitizer reports
# keep their lines, and the full information's compile time is saved. A
# developer's own build folder keeps the build type's (KWB_DEBUG_INFO empty).
# The test programs' own code without any: a sixth of its compile time.
kwb_plain=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWB_DEBUG_INFO=1 -DKWB_TEST_DEBUG_INFO=0)
# The sanitizer pass is built with clang, so that the fuzz targets link its
# libraries (fuzz/run.sh) rather than a third build of them.
kwb_sanitize=(-DCMAKE_BUILD_TYPE=Debug -DKWB_SANITIZE=ON -DKWB_DEBUG_INFO=1 -DCMAKE_C_COMPILER=clang-16
  -DCMAKE_CXX_COMPILER=clang++-16)

# A new build folder is made for Ninja where the machine has it: it starts a
# test program's compiles while the libraries it links are still linking,
# where make waits for each target to end, and it costs nothing of its own.
# A folder made before keeps the generator it was made with.
if [ -z "${CMAKE_GENERATOR:-}" ] && command -v ninja >/dev/null; then
  export CMAKE_GENERATOR=Ninja
fi

# The compile cache, where the machine has one: its folder lies outside the
# clone, so a later clone on the same machine reuses it, and paths are taken
# relative to the clone, so that a clone in another folder hits too.
# KWB_CCACHE=off builds without it.
kwb_launcher=()
if [ "${KWB_CCACHE:-on}" != off ] && command -v ccache >/dev/null; then
  export CCACHE_DIR="${KWB_CCACHE_DIR:-${CCACHE_DIR:-$HOME/.cache/kwb-ccache}}"
  export CCACHE_BASEDIR="$PWD"
  # The test programs' precompiled headers are cacheable only so.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  kwb_launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Runs a step; with KWB_PHASE_LOG set, appends "name wall user sys" (seconds;
# user and system time of all the step's processes) to that file.
phase() {
  local name=$1
  shift
  if [ -z "${KWB_PHASE_LOG:-}" ]; then
    "$@"
    return
  fi
  local TIMEFORMAT="$name %R %U %S"
  { time "$@" 2>&4; } 4>&2 2>>"$KWB_PHASE_LOG"
}
