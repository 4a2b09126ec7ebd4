#!/usr/bin/env bash
# bench/ratios.sh BENCH [benchmark options]
#
# Runs the benchmarks, then those read against the drawing floor once more with the software renderer on one thread,
# and prints each ratio from both runs. On a busy machine the renderer's threads wait for cores, which moves the
# first run's drawing ratios; the second run's are read from processor time, which counts the work alone. The
# second run takes the same options, and without a filter among them runs only what it needs; it is left out when
# the first ran nothing that draws. With repetitions, the medians are compared.
set -euo pipefail
bench=$1
shift

# Each benchmark, the one it is read against, and a factor on the ratio: a tree of 10,000 nodes is read per node.
pairs='
ludo/draw_frame           floor/fullscreen_draw
ludo/update_frame         floor/fullscreen_draw
effects/invert            floor/fullscreen_draw
effects/facelift          floor/fullscreen_draw
effects/bloom             floor/fullscreen_draw
effects/mlaa              floor/fullscreen_draw
models/skinned_frame      floor/fullscreen_draw
particles/parallel/20000  particles/serial/20000
fitting/pose_iteration    floor/normal_equations
fitting/body_fit          floor/normal_equations
behavior/tick/10000       behavior/tick/100       0.01
'
drawing=$(awk '$2 == "floor/fullscreen_draw" { names = names "|" $1 } END { print "^(floor/fullscreen_draw" names ")" }' \
  <<<"$pairs")

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
"$bench" "$@" --benchmark_out="$work/all.json"
: >"$work/one_thread.json"
if grep -Eq "\"name\": \"${drawing#^}" "$work/all.json"; then
  echo "Once more with the renderer on one thread:" >&2
  LP_NUM_THREADS=0 "$bench" --benchmark_filter="$drawing" "$@" --benchmark_out="$work/one_thread.json" >/dev/null
fi

# Nanoseconds of each benchmark in one run's file: the median where there is one. The reporter writes a field a line.
times() {
  awk -v field="$2" '
    BEGIN { scale["ns"] = 1; scale["us"] = 1e3; scale["ms"] = 1e6; scale["s"] = 1e9 }
    {
      key = $1
      gsub(/[":]/, "", key)
      text = $0
      sub(/^[^:]*: */, "", text)
      gsub(/[",]/, "", text)
    }
    key == "name" { name = text }
    key == field { time = text }
    key == "time_unit" && text in scale && name !~ /_(mean|stddev|cv)$/ {
      median = name ~ /_median$/
      if (median || !seen[name]++) print name, median, time * scale[text]
    }' "$1"
}

{
  echo "pairs"
  echo "$pairs"
  echo "run"
  times "$work/all.json" real_time
  echo "one_thread"
  times "$work/one_thread.json" cpu_time
} | awk '
  # A benchmark of that name, or with arguments or settings after a slash.
  function find(names, section, bench,   key, best) {
    best = ""
    for (key in names) {
      if (key == bench || index(key, bench "/") == 1) {
        if (best == "" || median[section, key] > median[section, best]) best = key
      }
    }
    return best == "" ? "" : value[section, best]
  }
  function ratio(names, section, i,   a, b) {
    a = find(names, section, bench[i])
    b = find(names, section, against[i])
    return a == "" || b == "" || b == 0 ? "-" : sprintf("%.3g", a / b * factor[i])
  }
  /^(pairs|run|one_thread)$/ { section = $1; next }
  section == "pairs" && NF >= 2 {
    count++
    bench[count] = $1
    against[count] = $2
    factor[count] = NF > 2 ? $3 : 1
    next
  }
  section != "pairs" && NF == 3 {
    if (section == "run") run[$1] = 1
    else once[$1] = 1
    median[section, $1] = $2
    value[section, $1] = $3
  }
  END {
    printf "\n%-26s %-24s %8s %12s\n", "benchmark", "against", "ratio", "one thread"
    for (i = 1; i <= count; i++) {
      printf "%-26s %-24s %8s %12s\n", bench[i], against[i], ratio(run, "run", i),
        against[i] == "floor/fullscreen_draw" ? ratio(once, "one_thread", i) : ""
    }
    floor = find(run, "run", "floor/fullscreen_draw")
    alone = find(once, "one_thread", "floor/fullscreen_draw")
    if (floor != "") printf "\nThe floor took %.3g ms", floor / 1e6
    if (alone != "") printf ", and %.3g ms of processor time on one thread", alone / 1e6
    if (floor != "") printf ".\n"
  }'
