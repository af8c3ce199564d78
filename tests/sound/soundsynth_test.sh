#!/usr/bin/env bash
# The shipped sounds are exactly what the synthesiser writes today.
set -euo pipefail
synth="$1"
shipped="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$synth" "$out" >/dev/null
status=0
for file in "$out"/*.wav; do
    name="$(basename "$file")"
    if [[ ! -f "$shipped/$name" ]]; then
        echo "missing from the content: $name"; status=1
    elif ! cmp -s "$file" "$shipped/$name"; then
        echo "differs from a fresh synthesis: $name (run tanxun-soundsynth $shipped)"; status=1
    fi
done
for file in "$shipped"/*.wav; do
    [[ -f "$out/$(basename "$file")" ]] || { echo "not made by the synthesiser: $(basename "$file")"; status=1; }
done
exit $status
