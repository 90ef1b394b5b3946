#!/bin/sh
# A window asked for on the command line that does not open (missing, or a damaged file) ends the
# game with a non-zero status and says which one.
# usage: window-not-opened.sh GAME WORKDIR
set -u
game=$1 work=$2
rm -rf "$work" && mkdir -p "$work/tree/Assets/Res/UI" || exit 1
# A project tree of its own, holding one damaged window file.
touch "$work/tree/CMakeLists.txt"
printf '{"name": "Broken", "children": [' > "$work/tree/Assets/Res/UI/Broken.prefab"

fail=0
expect_failure() { # name, then the command
  name=$1
  shift
  out=$("$@" 2>&1)
  rc=$?
  if [ "$rc" -eq 0 ] || ! printf '%s' "$out" | grep -q "window $name did not open"; then
    echo "--- $name: status $rc, expected non-zero and 'window $name did not open'; output:"
    printf '%s\n' "$out"
    fail=1
  fi
}
expect_failure NoSuchWindow "$game" --headless --window NoSuchWindow --frames 3 --data-dir "$work/data"
expect_failure Broken env IC_DEV_ASSETS="$work/tree" "$game" --headless --window Broken --frames 3 \
  --data-dir "$work/data"
exit $fail
