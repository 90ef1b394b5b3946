#!/bin/sh
# The installed game runs from wherever its prefix is moved to, on the assets installed with it.
# usage: install-relocated.sh CMAKE BUILD_DIR WORKDIR SHOTCHECK
set -u
cmake=$1 build=$2 work=$3 shotcheck=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
"$cmake" --install "$build" --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
mv "$work/first" "$work/moved" || exit 1
out=$(cd / && "$work/moved/bin/idiom-crossword" --headless --window Sample --frames 30 \
  --screenshot "$work/sample.png" --data-dir "$work/data" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || { echo "exit status $rc"; exit 1; }
if printf '%s' "$out" | grep -q -e "no packaged assets" -e "project tree"; then
  echo "the moved game did not load its installed assets"
  exit 1
fi
"$shotcheck" "$work/sample.png" --min-ink 2
