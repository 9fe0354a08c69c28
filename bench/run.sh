#!/usr/bin/env bash
# Builds the release configuration and runs every benchmark, printing their figures.
#   bash bench/run.sh [FILTER]   FILTER: a regular expression on benchmark names (Google Benchmark's)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
status=0
for b in $(find build/default/bench -type f -executable -name '*_bench' | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_filter="${1:-.}" || status=1
done
exit $status
