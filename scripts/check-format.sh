#!/usr/bin/env bash
# Checks that every C++ source is laid out as .clang-format says, with Debian
# 12's clang-format 14 (another version may lay out some lines differently).
# One dry run over all files decides and names the files that differ, each
# listed with the number of its lines that would go and come and,
# with --diff, the changes themselves. Exits 1 when any file differs. Build
# folders (build*/) are left out.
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
# The dry run names each differing file in its warnings.
mapfile -t differing_files < <("$clang_format" --style=file --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#differing_files[@]} == 0)); then
  echo "check-format: all ${#files[@]} files match .clang-format"
  exit 0
fi

formatted=$(mktemp)
trap 'rm -f "$formatted"' EXIT
total_out=0
total_in=0
for file in "${differing_files[@]}"; do
  "$clang_format" --style=file "$file" >"$formatted"
  out=$(diff "$file" "$formatted" | grep -c '^<' || true)
  in=$(diff "$file" "$formatted" | grep -c '^>' || true)
  echo "$file: $out lines would go, $in come"
  if [[ $show_diff == yes ]]; then
    diff -u --label "$file" --label "$file (formatted)" "$file" "$formatted" || true
  fi
  total_out=$((total_out + out))
  total_in=$((total_in + in))
done

echo "check-format: ${#differing_files[@]} of ${#files[@]} files differ from .clang-format" \
  "($total_out lines would go, $total_in come); clang-format -i FILE fixes one" >&2
exit 1
