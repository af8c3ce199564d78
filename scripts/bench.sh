#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them. Arguments go to Google Benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
tanxun_install_deps
build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTANXUN_TESTS=OFF -DTANXUN_BENCH=ON >/dev/null
cmake --build "$build" --target tanxun_bench -j "$(tanxun_jobs)"
exec "$build/tanxun_bench" "$@"
