#!/usr/bin/env bash
# The first-play guidance in the real game, headless: tutorial.txt on a fresh save (guided from
# the start notice to the first hint, a screenshot of every step), then tutorial_again.txt on
# the same save (a second start: no step is shown again).
#   tutorial_run_test.sh TANXUN SCRIPTS_FOLDER
set -u
game="$1" scripts="$2"
here="$(dirname "$0")"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
export TANXUN_SAVE_DIR="$save"
echo "== a new player"
bash "$here/scripted_run_test.sh" "$game" "$scripts/tutorial.txt" "" || exit 1
echo "== the same player again"
bash "$here/scripted_run_test.sh" "$game" "$scripts/tutorial_again.txt" "" || exit 1
