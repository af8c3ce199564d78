#!/usr/bin/env bash
# Builds the game (release) and runs it with its built-in content.
# Any arguments are passed to the game; without arguments it runs a short headless session.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
tanxun_install_deps
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANXUN_TESTS=OFF >/dev/null
cmake --build "$build" --target tanxun tanxun-save tanxun-content -j "$(tanxun_jobs)"
if [ $# -eq 0 ]; then
  set -- --headless --frames 300
fi
exec "$build/tanxun" "$@"
