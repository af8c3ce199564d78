#!/usr/bin/env bash
# The layers refuse an include against their direction: a file compiled with one layer's
# include roots sees the layers below (the control) and fails on a header of a layer above.
# Usage: layer_probe_test.sh COMPILER "INCLUDE_DIRS" LOWER_HEADER UPPER_HEADER
set -u
compiler=$1
IFS=';' read -r -a dirs <<< "$2"
lower=$3
upper=$4
flags=(-std=c++20 -fsyntax-only -x c++)
for d in "${dirs[@]}"; do flags+=(-I "$d"); done
probe() { printf '#include "%s"\n' "$1" | "$compiler" "${flags[@]}" - 2>&1; }
if ! out=$(probe "$lower"); then
  echo "FAIL: a header of this layer or below does not compile here: $lower"
  echo "$out" | head -5
  exit 1
fi
if out=$(probe "$upper"); then
  echo "FAIL: a header of a higher layer compiled here: $upper"
  exit 1
fi
if ! grep -q "$upper: No such file" <<< "$out"; then
  echo "FAIL: the higher header failed for another reason:"
  echo "$out" | head -5
  exit 1
fi
echo "ok: $lower is visible, $upper is not"
