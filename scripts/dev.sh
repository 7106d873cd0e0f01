#!/usr/bin/env bash
# One entry point for players and maintainers on Debian 12:
#   scripts/dev.sh play   install what is missing, build, start the game
#   scripts/dev.sh test   install what is missing, build, run every test suite
#   scripts/dev.sh asan   the test suite under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
          libsdl2-mixer-dev nlohmann-json3-dev libcairo2-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core xvfb xauth)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$(nproc)"
}

cmd=${1:-play}
shift || true
case "$cmd" in
  play)
    install_missing
    build release
    exec ./build/release/app/pairfall "$@"
    ;;
  test)
    install_missing
    build release
    ctest --preset release -j"$(nproc)" "$@"
    ;;
  asan)
    install_missing
    build asan
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j"$(nproc)" "$@"
    ;;
  *)
    echo "usage: scripts/dev.sh play|test|asan" >&2
    exit 2
    ;;
esac
