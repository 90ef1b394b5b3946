#!/bin/sh
# A game that ends without a pause (the time given runs out, as a closed window ends it) keeps
# its half-done level: the next process on the same data folder resumes it.
# usage: quit-keeps-level.sh GAME WORKDIR
set -u
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
# A new player goes straight into level 1; one cell is answered, then the run ends.
"$game" --headless --fill 1 --seconds 4 --data-dir "$work/data" > "$work/first.out" 2>&1 || {
  echo "--- the first run failed:"; cat "$work/first.out"; exit 1; }
"$game" --headless --seconds 3 --data-dir "$work/data" > "$work/second.out" 2>&1 || {
  echo "--- the second run failed:"; cat "$work/second.out"; exit 1; }
if ! grep -q "resumed level 1 with 1 cells" "$work/data/game.log"; then
  echo "--- the second run did not resume the answered cell; game.log:"
  grep -i "snapshot\|resumed\|level" "$work/data/game.log" | tail -20
  exit 1
fi
