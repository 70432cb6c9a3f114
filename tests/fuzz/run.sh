#!/usr/bin/env bash
# Builds the libFuzzer programs of tests/fuzz/readers with clang (in build-fuzz/) and runs each
# for a while, all at once and at low priority:
#   tests/fuzz/run.sh [SECONDS per reader, default 600] [reader ...]
# Each reader works on a copy of its stored corpus (build-fuzz/corpus/<reader>/, kept between
# runs); what it finds goes to build-fuzz/findings/<reader>/, its log to build-fuzz/logs/.
# A finding is replayed in the normal build with: build/tests/fuzz/fuzz_replay <reader> FILE
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${1:-600}"
[ $# -gt 0 ] && shift

PACKAGES=(clang libclang-rt-dev)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

out=build-fuzz
readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for f in tests/fuzz/readers/*.cpp; do readers+=("$(basename "$f" .cpp)"); done
fi

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
CC=clang CXX=clang++ cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVYR_FUZZ=ON -DVYR_TESTS=OFF -DVYR_BENCH=OFF >/dev/null
targets=()
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
cmake --build "$out" -j "${VYR_JOBS:-$(nproc)}" --target "${targets[@]}"

# Leaks are reported, but the app's static tables live for the run on purpose.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
mkdir -p "$out/logs"
for r in "${readers[@]}"; do
  mkdir -p "$out/corpus/$r" "$out/findings/$r"
  # Pictures need room for a real header and a few scan lines; text readers do with less.
  max_len=16384
  [ "$r" = picture ] && max_len=65536
  # The app's own log lines on stderr are dropped; libFuzzer's and the sanitizers' stay.
  ( nice -n 19 "$out/tests/fuzz/fuzz_$r" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/findings/$r/" \
      "$out/corpus/$r" "tests/fuzz/corpus/$r" 2>&1 |
    grep -avE '^\[(info|warn|warning|error|debug)\] ' >"$out/logs/$r.log" ) &
done
wait

printf '%-20s %12s %10s %8s %s\n' reader executions exec/s corpus findings
for r in "${readers[@]}"; do
  log="$out/logs/$r.log"
  runs=$(grep -aoE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  rate=$(grep -aoE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
  units=$(find "$out/corpus/$r" -type f | wc -l)
  found=$(find "$out/findings/$r" -type f | wc -l)
  printf '%-20s %12s %10s %8s %s\n' "$r" "${runs:-?}" "${rate:-?}" "$units" "$found"
done
