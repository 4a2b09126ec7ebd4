#!/usr/bin/env bash
# Holds layers.sh to small trees: one that keeps to its graph passes, and each way of breaking the graph fails,
# naming the file and the line.
set -euo pipefail
check=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/layers.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# plant: a graph of two layers with a header each, and a file above that includes the one below.
plant() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree"/{docs,apps,tests,bench,src/engine/core/shaders,src/framework}
  printf '## Layers\n\n```\nframework -> engine/core\n```\n' >"$tree/docs/architecture.md"
  touch "$tree/src/engine/core/log.h" "$tree/src/framework/context.h"
  printf '%s\n' '#include "engine/core/log.h"' '#include <vector>' '#include <engine/core/log.h>' \
    >"$tree/src/framework/context.cpp"
}

status=0
plant
if ! output=$("$check" "$tree" 2>&1); then
  echo "a tree that keeps to its graph fails: $output"
  status=1
fi

# A file of engine/core, and a line of it that reaches up into framework.
while IFS='|' read -r file text; do
  plant
  printf '#include <cstdio>\n%s\n' "$text" >"$tree/$file"
  output=$("$check" "$tree" 2>&1) && rc=0 || rc=$?
  if [ $rc -ne 1 ] || [[ $output != "$file:2: engine/core may not include "*"framework/context.h"* ]]; then
    echo "$file: '$text' gives exit $rc and: $output"
    status=1
  fi
done <<'CASES'
src/engine/core/log.cpp|#include "framework/context.h"
src/engine/core/log.cpp|#include <framework/context.h>
src/engine/core/log.cpp|#include<framework/context.h>
src/engine/core/log.cpp|#  include "framework/context.h"
src/engine/core/log.cpp|  #	include <framework/context.h>  // a comment
src/engine/core/log.hpp|#include "framework/context.h"
src/engine/core/log.inl|#include <framework/context.h>
src/engine/core/shaders/blit.glsl|#include "framework/context.h"
src/engine/core/notes|#include "framework/context.h"
CASES
exit $status
