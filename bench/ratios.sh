#!/usr/bin/env bash
# bench/ratios.sh BENCH [benchmark options]
#
# Runs the benchmarks, then those read against the drawing floor again with the software renderer on one thread,
# in rounds, and prints each ratio from both. On a busy machine the renderer's threads wait for cores, which moves
# the first run's drawing ratios; the rounds' are read from processor time, which counts the work alone. Each
# round runs every drawing benchmark once, so that a change in the machine's load falls on all of them alike; a
# one-thread ratio is the median of its rounds' ratios (ROUNDS, 5 by default). The rounds take the same options,
# and without a filter among them run only what they need; they are left out when the first run drew nothing.
# With repetitions, the medians are compared.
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

rounds=${ROUNDS:-5}
work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
"$bench" "$@" --benchmark_out="$work/all.json"
drawn=0
if grep -Eq "\"name\": \"${drawing#^}" "$work/all.json"; then drawn=$rounds; fi
for ((round = 1; round <= drawn; round++)); do
  echo "Round $round of $rounds with the renderer on one thread" >&2
  LP_NUM_THREADS=0 "$bench" --benchmark_filter="$drawing" "$@" --benchmark_out="$work/round_$round.json" >/dev/null
done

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
  for ((round = 1; round <= drawn; round++)); do
    echo "round"
    times "$work/round_$round.json" cpu_time
  done
} | awk '
  # A benchmark of that name, or with arguments or settings after a slash.
  function find(names, section, bench,   key, best) {
    best = ""
    for (key in names) {
      if (!((section, key) in value)) continue
      if (key == bench || index(key, bench "/") == 1) {
        if (best == "" || median[section, key] > median[section, best]) best = key
      }
    }
    return best == "" ? "" : value[section, best]
  }
  function quotient(names, section, i,   a, b) {
    a = find(names, section, bench[i])
    b = find(names, section, against[i])
    return a == "" || b == "" || b == 0 ? "" : a / b * factor[i]
  }
  function shown(number) {
    return number == "" ? "-" : sprintf("%.3g", number)
  }
  # The middle of the first n numbers of list, which it sorts.
  function middle(list, n,   j, k, t) {
    if (n == 0) return ""
    for (j = 2; j <= n; j++) {
      t = list[j]
      for (k = j - 1; k >= 1 && list[k] > t; k--) list[k + 1] = list[k]
      list[k + 1] = t
    }
    return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
  }
  # The median over the rounds of the ratio of pair i, or of the time of the benchmark of that name.
  function overRounds(what,   r, n, list, v) {
    n = 0
    for (r = 1; r <= rounds; r++) {
      v = what ~ /^[0-9]+$/ ? quotient(once, "round" r, what) : find(once, "round" r, what)
      if (v != "") list[++n] = v
    }
    return middle(list, n)
  }
  /^(pairs|run)$/ { section = $1; next }
  /^round$/ { section = "round" (++rounds); next }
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
      printf "%-26s %-24s %8s %12s\n", bench[i], against[i], shown(quotient(run, "run", i)),
        against[i] == "floor/fullscreen_draw" ? shown(overRounds(i)) : ""
    }
    floor = find(run, "run", "floor/fullscreen_draw")
    alone = overRounds("floor/fullscreen_draw")
    if (floor != "") printf "\nThe floor took %.3g ms", floor / 1e6
    if (alone != "") printf ", and %.3g ms of processor time on one thread (the median of %d rounds)", alone / 1e6, rounds
    if (floor != "") printf ".\n"
  }'
