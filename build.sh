#!/usr/bin/env bash
# Set-up for a fresh Debian 12 machine: installs what is missing, builds, then either starts
# the app (./build.sh run [vyr options]) or runs the whole test suite (./build.sh test).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config clang-format ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libbox2d-dev libcurl4-openssl-dev
  libsqlite3-dev nlohmann-json3-dev libpugixml-dev libsndfile1-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcpp-httplib-dev libjpeg-dev zlib1g-dev imagemagick fonts-dejavu-core
  ca-certificates xdg-utils xvfb xauth)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

# Work trees of one repository share the compiler cache: paths are hashed relative to the tree.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

mode="${1:-run}"
[ $# -gt 0 ] && shift
BUILD_DIR="${VYR_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${VYR_BUILD_TYPE:-RelWithDebInfo}" \
  -DVYR_WERROR="${VYR_WERROR:-OFF}" -DVYR_SANITIZE="${VYR_SANITIZE:-OFF}" -DVYR_BENCH="${VYR_BENCH:-ON}" \
  -DVYR_CONTENT_FROM="${VYR_CONTENT_FROM:-}"
# VYR_JOBS caps the parallel compiles and tests (several builds sharing one machine).
JOBS="${VYR_JOBS:-$(nproc)}"
cmake --build "$BUILD_DIR" -j "$JOBS"

case "$mode" in
  run) exec "$BUILD_DIR/vyr" "$@" ;;
  test) ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" "$@" ;;
  build) ;;
  *) echo "usage: ./build.sh [run|test|build] [args]" >&2; exit 2 ;;
esac
