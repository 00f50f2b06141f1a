#!/usr/bin/env bash
# The house kept clean: what a newcomer relies on to find their way.
#   - the README's set-up commands are exactly two, `bash FILE`, and name
#     files that exist; every path the README names in backticks exists
#     (outputs under build/ aside); the README stays one page;
#   - no source folder under src/ (the flat public header folders aside)
#     holds more than 50 source files;
#   - every inner folder of a library says what it holds: a README.md, or a
#     CMakeLists.txt whose first line is a comment;
#   - a new folder of src/main has its public headers in
#     src/include/main/<folder>/.
# Prints each fault as FILE: what is wrong, and exits 1 if there was any.
set -uo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 2
faults=0
fault() {
  echo "$1: $2"
  faults=$((faults + 1))
}

# The set-up commands: the indented lines of the README's first section.
mapfile -t commands < <(awk '/^## /{n++} n==1 && /^    [^ ]/{sub(/^    /, ""); print}' README.md)
if [ "${#commands[@]}" -ne 2 ]; then
  fault README.md "the fresh-machine section gives ${#commands[@]} commands, not two"
fi
for c in "${commands[@]}"; do
  if [[ ! "$c" =~ ^bash\ ([^ ]+)$ ]]; then
    fault README.md "the command '$c' is not 'bash FILE'"
  elif [ ! -f "${BASH_REMATCH[1]}" ]; then
    fault README.md "the command '$c' names a file that does not exist"
  fi
done

# Paths in backticks: a word starting with one of the tree's top folders.
while read -r path; do
  path=${path%%[ \'*<]*}
  path=${path%/}
  case "$path" in build/* | build-*) continue ;; esac
  [ -e "$path" ] || fault README.md "names $path, which does not exist"
done < <(grep -o '`[^`]*`' README.md | tr -d '`' |
  grep -E '^(src|tests|tools|samples|bench|fuzz|docs|java|cmake)/' | sort -u)

size=$(wc -c < README.md)
[ "$size" -le 6500 ] || fault README.md "is $size characters; keep it one page and move the rest to docs/"

# Folder sizes and the inner folders' first lines.
while read -r dir; do
  case "$dir" in src/include | src/include/* | src/platform/include | src/platform/include/*) continue ;; esac
  n=$(find "$dir" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | wc -l)
  [ "$n" -le 50 ] || fault "$dir" "holds $n source files; give it inner folders"
  depth=$(awk -F/ '{print NF}' <<< "$dir")
  if [ "$depth" -ge 3 ]; then
    if [ -f "$dir/README.md" ]; then
      [ -n "$(head -n1 "$dir/README.md" | tr -d '[:space:]#')" ] || fault "$dir/README.md" "has no first line"
    elif [ -f "$dir/CMakeLists.txt" ]; then
      head -n1 "$dir/CMakeLists.txt" | grep -q '^#' || fault "$dir/CMakeLists.txt" "has no first comment line"
    else
      fault "$dir" "says nowhere what it holds (README.md)"
    fi
  fi
done < <(find src -type d | sort)

# Headers by folder: the public headers of a folder of src/main lie in
# src/include/main/<folder>/, except those of the folders that predate the
# rule, which stand flat in src/include/main/; and every header folder there
# is named after a folder of src/main.
flat_main=" files frame lists options proc standins validate "
for dir in src/include/main/*/; do
  [ -d "$dir" ] || continue
  name=$(basename "$dir")
  [ -d "src/main/$name" ] || fault "${dir%/}" "names no folder of src/main"
done
for dir in src/main/*/; do
  name=$(basename "$dir")
  case "$flat_main" in *" $name "*) continue ;; esac
  for cpp in "$dir"*.cpp; do
    [ -e "$cpp" ] || continue
    header="src/include/main/$(basename "$cpp" .cpp).h"
    [ -f "$header" ] && fault "$header" "is the header of $cpp; it goes in src/include/main/$name/"
  done
done

if [ "$faults" -ne 0 ]; then
  echo "$faults faults"
  exit 1
fi
echo "house: clean"
