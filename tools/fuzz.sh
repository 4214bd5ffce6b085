#!/usr/bin/env bash
# tools/fuzz.sh BUILD_DIR SECONDS: runs every fuzzer for a bounded time; fails on any finding.
set -euo pipefail
dir=$(cd "$1" && pwd)
seconds=$2
shopt -s nullglob
status=0
for fuzzer in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  if ! (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 >"$work/log" 2>&1); then
    tail -n 60 "$work/log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/log" | tail -n 2 || true
  fi
done
exit $status
