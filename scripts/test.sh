#!/usr/bin/env bash
# Checks the formatting (scripts/format.sh --check), then builds the tests with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs them with ctest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/deps.sh"
tanxun_install_deps
bash "$root/scripts/format.sh" --check
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTANXUN_SANITIZE=ON -DTANXUN_WERROR=ON -DTANXUN_TESTS=ON >/dev/null
cmake --build "$build" -j "$(tanxun_jobs)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(tanxun_jobs)"
