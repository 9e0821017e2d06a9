#!/usr/bin/env bash
# Sets up, builds the plug-in and the command-line host, shows what the
# plug-in registers (kavo info) and processes a bundled declaration with
# rule findings (kavo check): its processing-result XML on standard output,
# the result code on standard error; then prints the bundled clean
# declaration (kavo print) into build/pdf and names the PDF it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target kavo kavo34a
build/bin/kavo info
status=0
build/bin/kavo check examples/anlage34a_2018_findings_eds.xml || status=$?
# Exit status 1 means the declaration has findings, as this one has.
[ "$status" -eq 1 ]
mkdir -p build/pdf
build/bin/kavo print --out build/pdf examples/anlage34a_2018_clean_eds.xml
