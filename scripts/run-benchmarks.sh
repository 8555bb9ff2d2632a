#!/bin/sh
# Builds and runs the benchmarks; prints the per-call figures.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh libbenchmark-dev
# The option stays in the build folder's cache, so later runs of setup.sh
# keep building the benchmarks too.
cmake -S . -B build -DXIAOXI_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build
for bench in build/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
