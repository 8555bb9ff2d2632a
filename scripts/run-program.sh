#!/bin/sh
# Sets up, builds and starts the program from its portable folder.
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
exec ./dist/xiaoxi-math
