#!/usr/bin/env bash
# Builds the game (release) and runs it with its built-in content.
# Any arguments are passed to the game; without arguments it runs a short headless session.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
tanxun_install_deps
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANXUN_TESTS=OFF >/dev/null
cmake --build "$build" --target tanxun tanxun-save tanxun-content tanxun-soundsynth -j "$(tanxun_jobs)"
if [ $# -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display; running 300 frames headless (pass options to choose, see --help)" >&2
  set -- --headless --frames 300
fi
exec "$build/tanxun" "$@"
