#!/usr/bin/env bash
# Fails when an include in src/ reaches a layer that the graph in docs/architecture.md does not let it use,
# or when a quoted include does not name exactly one file from src/ or the top folder. Every file counts, whatever
# its ending, and every spelling of an include: <...> as well as "...", with any spaces around the "#".
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
cd "$root"

# The graph is the first code block after "## Layers": chains of "a, b -> c -> d", separated by ";".
graph=$(awk '/^## Layers/ { inside = 1 } inside && /^```/ { if (block) exit; block = 1; next } block' docs/architecture.md)
[ -n "$graph" ] || { echo "docs/architecture.md: no graph under \"## Layers\"" >&2; exit 1; }
edges=$(tr ';' '\n' <<<"$graph" | awk -F' *-> *' '
  NF > 1 { for (i = 1; i < NF; i++) { n = split($i, from, / *, */); m = split($(i + 1), to, / *, */)
             for (a = 1; a <= n; a++) for (b = 1; b <= m; b++) { gsub(/ /, "", from[a]); gsub(/ /, "", to[b]); print from[a], to[b] } } }')
layers=$(tr ' ' '\n' <<<"$edges" | sort -u)

# Everything a layer may use: the closure of the graph.
declare -A may
for top in $layers; do
  reach=" $top " frontier=$top
  while [ -n "$frontier" ]; do
    next=""
    for node in $frontier; do
      for below in $(awk -v n="$node" '$1 == n { print $2 }' <<<"$edges"); do
        [[ $reach == *" $below "* ]] || { reach+="$below "; next+=" $below"; }
      done
    done
    frontier=$next
  done
  may[$top]=$reach
done

# The layer of a path under src/ is the longest layer name that is a folder prefix of it; layer_of sets $layer.
declare -A folder_layer
layer_of() {
  local folder=${1%/*} best="" name
  if [ -z "${folder_layer[$folder]+set}" ]; then
    for name in $layers; do
      [[ $1 == "$name"/* && ${#name} -gt ${#best} ]] && best=$name
    done
    folder_layer[$folder]=$best
  fi
  layer=${folder_layer[$folder]}
}

# includes FOLDER...: "file:line:<path>" or "file:line:"path"" for each include in the files under them.
includes() {
  grep -rIHnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' "$@" |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*/\1:\2:/' | sort -t: -k1,1 -k2,2n
}

status=0
while IFS=: read -r file line spelled; do
  include=${spelled:1:-1}
  # A system header, unless it names one of ours.
  [[ $spelled == \<* && ! -e src/$include ]] && continue
  layer_of "${file#src/}"
  from=$layer
  layer_of "$include"
  to=$layer
  if [ -z "$from" ]; then
    echo "$file:$line: its folder is in no layer of docs/architecture.md" >&2
    status=1
  elif [ ! -e "src/$include" ] || [ -z "$to" ]; then
    echo "$file:$line: $spelled is not a file of a layer in src/" >&2
    status=1
  elif [[ ${may[$from]} != *" $to "* ]]; then
    echo "$file:$line: $from may not include $spelled ($to); see the graph in docs/architecture.md" >&2
    status=1
  fi
done < <(includes src)

# Every quoted include names a file from src/ or from the top folder, and only one of them.
while IFS=: read -r file line spelled; do
  [[ $spelled == \"* ]] || continue
  include=${spelled:1:-1}
  found=()
  for base in src .; do [ -e "$base/$include" ] && found+=("$base/$include"); done
  [ ${#found[@]} -eq 1 ] && continue
  echo "$file:$line: $spelled should name one file from src/ or the top folder, not ${found[*]:-none}" >&2
  status=1
done < <(includes src apps tests bench)
exit $status
