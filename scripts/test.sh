#!/usr/bin/env bash
# Sets up, builds and runs every test: once in a plain build, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer; the concurrency tests also
# under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"

build_and_test() {
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVO_TESTS=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DKAVO_SANITIZE=ON -DKAVO_TESTS=ON
# The concurrency tests once more under ThreadSanitizer: several threads
# validating different declarations with the shared validator, meta model
# and rule object.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVO_TSAN=ON \
  -DKAVO_TESTS=ON
cmake --build build-tsan -j "$jobs" --target kavo_rules_34a_2018_tests \
  kavo_process_tests kavo_vyt2_model_tests kavo34a
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/kavo_rules_34a_2018_tests \
  --gtest_filter='*Concurrent*'
# The field-path directory all reads of a service share.
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/kavo_vyt2_model_tests \
  --gtest_filter='*Concurrent*'
# Many process calls of the plug-in at once through the stand-in host.
TSAN_OPTIONS=halt_on_error=1 build-tsan/bin/kavo_process_tests \
  --gtest_filter='*Concurrent*'
# Each fuzz target runs for a bounded time with clang's libFuzzer.
bash scripts/fuzz.sh "${KAVO_FUZZ_SECONDS:-60}"
