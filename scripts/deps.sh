#!/usr/bin/env bash
# Installs the Debian packages the build needs. Sourced by the README's commands.
# As root it runs apt-get; otherwise it prints the apt-get line to run and fails.
set -euo pipefail

TANXUN_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libspdlog-dev libssl-dev nlohmann-json3-dev libtweeny-dev
  libcurl4-openssl-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-noto-cjk libbox2d-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3 clang-format
)

tanxun_install_deps() {
  local missing=()
  for pkg in "${TANXUN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run this, then try again:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

tanxun_jobs() {
  nproc 2>/dev/null || echo 2
}
