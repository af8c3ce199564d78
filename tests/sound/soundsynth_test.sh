#!/usr/bin/env bash
# The shipped sounds are exactly what the synthesiser writes today: the content's sounds in
# the first folder, the start-up sounds of the boot content in the second.
set -euo pipefail
synth="$1"
shipped="$2"
shippedBoot="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$synth" "$out/assets" "$out/boot" >/dev/null
status=0
for pair in "assets:$shipped" "boot:$shippedBoot"; do
    made="$out/${pair%%:*}"
    folder="${pair#*:}"
    for file in "$made"/*.wav; do
        name="$(basename "$file")"
        if [[ ! -f "$folder/$name" ]]; then
            echo "missing from $folder: $name"; status=1
        elif ! cmp -s "$file" "$folder/$name"; then
            echo "differs from a fresh synthesis: $folder/$name (run tanxun-soundsynth $shipped $shippedBoot)"; status=1
        fi
    done
    for file in "$folder"/*.wav; do
        [[ -f "$made/$(basename "$file")" ]] || { echo "not made by the synthesiser: $folder/$(basename "$file")"; status=1; }
    done
done
exit $status
