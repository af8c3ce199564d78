#!/usr/bin/env bash
# Plays a script in the real game, headless, on a fresh save and cache, and checks that it
# ends with status 0 and that every screenshot it names was written and is a real picture.
#   scripted_run_test.sh TANXUN SCRIPT [SCENE [GAME OPTIONS...]]   (SCENE "": the game's own start)
#   scripted_run_test.sh TANXUN SCRIPT --serve PACKED [SERVER OPTIONS...]
#       the content comes from PACKED through a local HTTP server (content_server.py)
# TANXUN_SAVE_DIR, when set, is the save folder to play on (kept; else a fresh one is made).
set -u
game="$1" script="$2"
shift 2
scene="" packed=""
game_options=()
if [ "${1:-}" = "--serve" ]; then
    packed="$2"
    shift 2
else
    scene="${1:-}"
    [ $# -gt 0 ] && shift
    game_options=("$@")
fi
dir="$(mktemp -d)"
server=""
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
url=()
if [ -n "$packed" ]; then
    /usr/bin/env python3 "$(dirname "$0")/content_server.py" "$packed" --port-file "$dir/port" "$@" 2>"$dir/server.txt" &
    server=$!
    for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.1; done
    if [ ! -s "$dir/port" ]; then echo "FAIL: the content server did not start"; cat "$dir/server.txt"; exit 1; fi
    url=(--content-url "http://127.0.0.1:$(cat "$dir/port")")
fi
save="${TANXUN_SAVE_DIR:-$dir/save}"
"$game" --headless --window-size 540x960 --save-dir "$save" --cache-dir "$dir/cache" ${scene:+--scene "$scene"} \
    "${url[@]}" "${game_options[@]}" --script "$script" --screenshot-dir "$dir/shots" >"$dir/log.txt" 2>&1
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
    [ -n "${TANXUN_KEEP_SHOTS:-}" ] && mkdir -p "$TANXUN_KEEP_SHOTS" && cp "$png" "$TANXUN_KEEP_SHOTS/" 2>/dev/null
done
exit $fail
