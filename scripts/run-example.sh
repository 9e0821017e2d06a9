#!/usr/bin/env bash
# Sets up, builds the plug-in and the command-line host, and shows what the
# plug-in registers (kavo info).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kavo kavo34a
build/bin/kavo info
