#!/usr/bin/env bash
# run.sh BUILD_FOLDER SECONDS: runs every fuzzer of the build for that long, a few at a time, each over its own
# corpus in BUILD_FOLDER/corpus. Prints the end of the log of each that found a fault, and fails then.
set -uo pipefail
build=$1
seconds=$2
corpus=$build/corpus
rm -rf "$build/faults"
mkdir -p "$corpus" "$build/faults"

one() {
  local fuzzer=$1 name
  name=$(basename "$fuzzer")
  mkdir -p "$corpus/$name"
  if "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$build/faults/$name-" "$corpus/$name" >"$build/faults/$name.log" 2>&1; then
    echo "$name: $(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build/faults/$name.log" | grep -oE '[0-9]+$') runs, no fault"
  else
    echo "$name: FAULT"
    tail -n 40 "$build/faults/$name.log"
    return 1
  fi
}
export -f one
export build seconds corpus

jobs=$(($(nproc) / 2))
find "$build/bin" -maxdepth 1 -name 'fuzz_*' -type f -executable | sort |
  xargs -P "$((jobs > 0 ? jobs : 1))" -I{} bash -c 'one {}'
