#!/usr/bin/env bash
# Checks that every C++ source is laid out as .clang-format says, with Debian
# 12's clang-format 14 (another version may lay out some lines differently).
# Prints each file that differs with the number of its lines that would go and
# come and, with --diff, the changes themselves; exits 1 when any file differs.
# Build folders (build*/) are left out.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
show_diff=no
if [[ ${1:-} == --diff ]]; then
  show_diff=yes
fi
clang_format=${CLANG_FORMAT:-clang-format-14}
command -v "$clang_format" >/dev/null || {
  echo "check-format: $clang_format not found (scripts/setup-debian.sh installs it)" >&2
  exit 2
}

cd "$top"
mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)
formatted=$(mktemp)
trap 'rm -f "$formatted"' EXIT
differing=0
total_out=0
total_in=0
for file in "${files[@]}"; do
  "$clang_format" --style=file "$file" >"$formatted"
  cmp -s "$file" "$formatted" && continue
  out=$(diff "$file" "$formatted" | grep -c '^<' || true)
  in=$(diff "$file" "$formatted" | grep -c '^>' || true)
  echo "$file: $out lines would go, $in come"
  if [[ $show_diff == yes ]]; then
    diff -u --label "$file" --label "$file (formatted)" "$file" "$formatted" || true
  fi
  differing=$((differing + 1))
  total_out=$((total_out + out))
  total_in=$((total_in + in))
done

if ((differing > 0)); then
  echo "check-format: $differing of ${#files[@]} files differ from .clang-format" \
    "($total_out lines would go, $total_in come); clang-format -i FILE fixes one" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files match .clang-format"
