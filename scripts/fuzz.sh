#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each one for
# a bounded time on a copy of its seed corpus. Exits non-zero when a target
# crashes; the crashing input is left in build-fuzz/crashes/<target>/ (add it
# to fuzz/corpus/<target>/ once fixed, so that the replay test keeps it).
#
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*_fuzz.cc; do
    targets+=("$(basename "$src" .cc)")
  done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKAVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
  work="build-fuzz/corpus/$target"
  crashes="build-fuzz/crashes/$target"
  mkdir -p "$work" "$crashes"
  cp -n "fuzz/corpus/$target"/* "$work"/ 2>/dev/null || true
  # The declaration readers share one dictionary of the formats' names.
  dict=()
  case "$target" in
    eds_reader_fuzz|nds_reader_fuzz|process_fuzz) dict=(-dict=fuzz/declaration.dict) ;;
  esac
  echo "== $target (${seconds}s)"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
       UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
       "build-fuzz/bin/$target" -max_total_time="$seconds" -max_len=65536 \
       -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$crashes/" \
       -print_final_stats=1 "${dict[@]}" "$work"; then
    echo "!! $target failed; inputs in $crashes" >&2
    status=1
  fi
done
exit "$status"
