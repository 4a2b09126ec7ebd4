#!/usr/bin/env bash
# Plays in the real window on the display it is given. The saved match, which changes with every turn, shows
# whether the match moves on.
set -euo pipefail

# D-Bus and the GL driver keep a few bytes to the end, and SDL unloads the driver before a suppression could
# name it. The headless tests look for our own leaks.
export LSAN_OPTIONS=${LSAN_OPTIONS:-}:detect_leaks=0

data=$(mktemp -d)
save=$data/ludo_match.json
# With this seed the first roll is no six, so the turn passes by itself.
"$1" --seed 5 --mute --size 300x472 --data-dir "$data" &
game=$!
trap 'kill -KILL $game 2>/dev/null || true; rm -rf "$data"' EXIT

fail() {
  echo "FAILED: $1" >&2
  exit 1
}

await() {
  for _ in $(seq 600); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

remember() { cp "$save" "$data/before"; }
moved_on() { ! cmp -s "$save" "$data/before"; }

await test -f "$save" || fail "the match does not start"
window=$(xdotool search --sync --onlyvisible --name '^Ludo$')
remember

# Three times as wide, the picture lies in the middle third.
xdotool windowsize --sync "$window" 900 472
xdotool mousemove --window "$window" 26 422 click 1
sleep 2
if moved_on; then fail "a click on the letterbox rolls the die"; fi
xdotool mousemove --window "$window" 326 422 click 1
await moved_on || fail "a click on the die does nothing"

# Without a window manager, this is what minimising comes to.
xdotool windowunmap --sync "$window"
sleep 0.5
remember
sleep 2.5
if moved_on; then fail "the match goes on while minimised"; fi
xdotool windowmap --sync "$window"
await moved_on || fail "the match stays paused when restored"

kill -TERM $game
wait $game || fail "the game does not quit cleanly"
