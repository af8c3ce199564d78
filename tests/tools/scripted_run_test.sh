#!/usr/bin/env bash
# Plays a script in the real game, headless, on a fresh save and cache, and checks that it
# ends with status 0 and that every screenshot it names was written and is a real picture.
#   scripted_run_test.sh TANXUN SCRIPT [SCENE]   (no scene: the game's own start)
set -u
game="$1" script="$2" scene="${3:-}"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
XDG_CACHE_HOME="$dir/cache" "$game" --headless --window-size 540x960 --save-dir "$dir/save" ${scene:+--scene "$scene"} \
    --script "$script" --screenshot-dir "$dir/shots" >"$dir/log.txt" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the run ended with status $status"; grep -E "error|script:" "$dir/log.txt" | tail -20; exit 1
fi
fail=0
for name in $(sed -n 's/^screenshot \([^ ]*\).*/\1/p' "$script"); do
    png="$dir/shots/$name.png"
    size=$(stat -c %s "$png" 2>/dev/null || echo 0)
    # An all-one-colour 540x960 PNG compresses to a few kilobytes; a drawn screen does not.
    if [ "$size" -lt 20000 ]; then echo "FAIL: $name.png is missing or blank ($size bytes)"; fail=1; else echo "ok   $name.png"; fi
done
exit $fail
