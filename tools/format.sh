#!/usr/bin/env bash
# The house format, .clang-format at the top, over the C++ sources.
#   tools/format.sh          formats every source file in place
#   tools/format.sh --check  lists the files that differ from it and fails if any
#   tools/format.sh FILE...  formats only those files
# Versions of clang-format lay code out differently: Debian's 14 is the one
# (tools/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
cf=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$cf" ]; then
  echo "format: clang-format is missing (bash tools/setup.sh installs it)" >&2
  exit 2
fi
check=""
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
if [ $# -gt 0 ]; then
  # clang-format would reflow anything it is given, CMake files too.
  files=()
  for f in "$@"; do
    case $f in
      *.cpp | *.h | *.c) files+=("$f") ;;
      *) echo "format: $f is not a C++ source, left as it is" >&2 ;;
    esac
  done
else
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' '*.c')
fi
[ ${#files[@]} -gt 0 ] || exit 0
if [ -z "$check" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 16 -P "$(nproc)" "$cf" -i --style=file
  exit 0
fi
# One line per file that differs; none means the tree is in the house format.
# One clang-format process checks many files: starting it costs more than
# checking a file.
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 64 -P "$(nproc)" "$cf" --style=file --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u || true)
[ -z "$bad" ] && exit 0
echo "$bad"
echo "format: files not in the house format: $(wc -l <<<"$bad") (bash tools/format.sh FILE... formats them)" >&2
exit 1
