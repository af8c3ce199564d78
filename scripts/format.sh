#!/usr/bin/env bash
# Formats the C++ files of src, tests, bench and tools in the house style (.clang-format).
#   bash scripts/format.sh           formats every file in place
#   bash scripts/format.sh --check   lists the files that are not formatted; exits 1 when there are any
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode=format
case "${1:-}" in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing (it is in the package list of scripts/deps.sh)" >&2
  exit 2
fi
version="$(clang-format --version)"
if [[ "$version" != *"version 14."* ]]; then
  echo "warning: the house style is set for clang-format 14; this is: $version" >&2
fi

files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(
  find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -eq 0 ] && exit 0
jobs="$(nproc 2>/dev/null || echo 2)"

if [ "$mode" = format ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 32 clang-format -i --style=file
  exit 0
fi

# Each file against its formatted text; one line per file that differs.
unformatted="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 32 sh -c '
  for file; do clang-format --style=file "$file" | cmp -s - "$file" || printf "%s\n" "$file"; done' sh | sort)"
if [ -n "$unformatted" ]; then
  echo "$unformatted"
  echo "$(wc -l <<<"$unformatted") files are not formatted; run: bash scripts/format.sh" >&2
  exit 1
fi
