#!/usr/bin/env bash
# installed_host.sh BUILD SOURCE: installs BUILD into a fresh prefix, builds a copy of the example host against
# that prefix alone, outside both trees, and has it play a match.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp "$source/apps/example/CMakeLists.txt" "$source/apps/example/main.cpp" "$work"
# The generator is the host's own business; the compiler is the one that built the libraries.
cmake -S "$work" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")" >/dev/null
cmake --build "$work/build" >/dev/null
if grep -rlF -e "$source" -e "$build" "$work/build" --include='*.ninja' --include='*.make' --include='*.txt'; then
  echo "the host's build reads files of the tree" >&2
  exit 1
fi

mkdir "$work/shared"
cd "$work/shared"
"$work/build/example_host" "$work/board.png" "$work/shared" >"$work/said.txt"
grep -qx "roll 3: 1, as offered" "$work/said.txt"
tail -n 2 "$work/said.txt" | tr '\n' '|' | grep -qx "code 1: 3|code 2: |"
test -s "$work/board.png"
echo "the installed game played a match"
