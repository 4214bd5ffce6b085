#!/usr/bin/env bash
# tools/fuzz.sh BUILD_DIR SECONDS: runs every fuzzer for a bounded time; fails on any finding.
# Each starts from its seeds in tests/fuzz/seeds/NAME (fuzz_NAME); the JSON5 fuzzer also from the
# example mods' manifests.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(cd "$1" && pwd)
seconds=$2
shopt -s nullglob
status=0
for fuzzer in "$dir"/tests/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  mkdir "$work/corpus"
  seeds=("$root/tests/fuzz/seeds/${name#fuzz_}"/*)
  if [ "$name" = fuzz_json5 ]; then
    for manifest in "$root"/examples/mods/*/info.json5; do
      cp "$manifest" "$work/corpus/example-$(basename "$(dirname "$manifest")").json5"
    done
  fi
  ((${#seeds[@]})) && cp "${seeds[@]}" "$work/corpus/"
  echo "fuzzing $name for ${seconds}s from $(ls "$work/corpus" | wc -l) seeds"
  if ! (cd "$work" && "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 corpus >"$work/log" 2>&1); then
    tail -n 60 "$work/log"
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/log" | tail -n 2 || true
  fi
done
exit $status
