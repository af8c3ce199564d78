#!/usr/bin/env bash
# The interface language in the real game, headless, three starts on one save: language.txt
# (Simplified Chinese by default, English chosen in the settings), language_tutorial.txt (the
# next start in English, with the first-play guidance) and language_english.txt (the panels, a
# level and its success page in English).
#   language_run_test.sh TANXUN SCRIPTS_FOLDER
set -u
game="$1" scripts="$2"
here="$(dirname "$0")"
save="$(mktemp -d)"
trap 'rm -rf "$save"' EXIT
export TANXUN_SAVE_DIR="$save"
echo "== first start: Simplified Chinese, English chosen"
bash "$here/scripted_run_test.sh" "$game" "$scripts/language.txt" "" --skip-tutorial || exit 1
echo "== second start: English, the first-play guidance"
bash "$here/scripted_run_test.sh" "$game" "$scripts/language_tutorial.txt" "" || exit 1
echo "== third start: English panels and a level"
bash "$here/scripted_run_test.sh" "$game" "$scripts/language_english.txt" "" --skip-tutorial || exit 1
