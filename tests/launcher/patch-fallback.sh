#!/bin/sh
# The loader runs a patched game only when it checks out, and otherwise the installed one, saying
# why; a patched game that checks out runs, and its restart starts the process again a second later.
# usage: patch-fallback.sh GAME FAKE_1.9.2 FAKE_OTHER_ABI FAKE_OTHER_ENTRY WORKDIR
set -u
game=$1 fake=$2 otherAbi=$3 otherEntry=$4 work=$5
lib=libidiom-crossword-game.so
rm -rf "$work" && mkdir -p "$work" || exit 1
fail=0

# A data folder whose switch names a patch folder holding `library` (or none) and `declared`.
patch_case() { # name, library file or "", declared version or "", expected fragment
  name=$1 library=$2 declared=$3 expect=$4
  data="$work/$name" && mkdir -p "$data/Version" || exit 1
  [ -n "$library" ] && cp "$library" "$data/Version/$lib"
  [ -n "$declared" ] && printf '{"version": "%s"}\n' "$declared" > "$data/Version/patch-manifest.json"
  printf '%s\n' "$data/Version" > "$data/code-switch"
  out=$("$game" --headless --frames 2 --data-dir "$data" 2>&1)
  rc=$?
  if [ "$rc" -ne 0 ] || ! printf '%s' "$out" | grep -qF -- "$expect"; then
    echo "--- $name: status $rc, expected '$expect'; output:"
    printf '%s\n' "$out" | tail -20
    fail=1
  fi
}
printf 'not a library\n' > "$work/garbage.so"
installed="is not used"
patch_case missing "" 1.9.2 "$installed: no library $work/missing/Version/$lib; running the installed game"
patch_case damaged "$work/garbage.so" 1.9.2 "$installed: it does not load"
patch_case other_abi "$otherAbi" 1.9.2 "$installed: it is built for aarch64, this process is"
patch_case other_entry "$otherEntry" 1.9.2 "$installed: its entry version is 99, this loader's 1"
patch_case other_version "$fake" 1.9.3 "$installed: it reports version 1.9.2, its patch declared 1.9.3"
patch_case no_manifest "$fake" "" "$installed: no readable $work/no_manifest/Version/patch-manifest.json"
patch_case good "$fake" 1.9.2 "fake game 1.9.2 from $work/good/Version"
# The installed game ran where the patch was refused: its log says which game it is.
grep -q "game 1.9.1" "$work/damaged/game.log" || { echo "the installed game did not run"; fail=1; }

# The restart: the process ends, and a second later the game starts again with the same command line.
data="$work/good"
rm -f "$data/fake-runs.txt"
"$game" --headless --data-dir "$data" --restart-once >/dev/null 2>&1
rc=$?
[ "$rc" -eq 0 ] || { echo "the restarting process ended with status $rc"; fail=1; }
i=0
while [ "$(wc -l < "$data/fake-runs.txt" 2>/dev/null || echo 0)" -lt 2 ] && [ $i -lt 50 ]; do
  sleep 0.1
  i=$((i + 1))
done
runs=$(wc -l < "$data/fake-runs.txt" 2>/dev/null || echo 0)
[ "$runs" -eq 2 ] || { echo "expected a second start after the restart, saw $runs"; fail=1; }
exit $fail
