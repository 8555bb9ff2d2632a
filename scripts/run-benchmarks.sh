#!/bin/sh
# Builds and runs the benchmarks; prints the per-call figures.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
for bench in build/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench" --benchmark_min_time=0.2
done
