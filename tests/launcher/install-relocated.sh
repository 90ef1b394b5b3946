#!/bin/sh
# The installed game runs from wherever its prefix is moved to, on the assets installed with it. A
# release install holds no review showcase and cannot open one; a developer build's keeps them.
# usage: install-relocated.sh CMAKE BUILD_DIR WORKDIR SHOTCHECK DEVELOPER_BUILD(0|1)
set -u
cmake=$1 build=$2 work=$3 shotcheck=$4 developer=${5:-0}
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
"$shotcheck" "$work/sample.png" --min-ink 2 || exit 1

bundles="$work/moved/share/idiom-crossword/AssetBundles/Linux"
out=$(cd / && "$work/moved/bin/idiom-crossword" --headless --window Sample --window Common/Showcase/Toast \
  --frames 3 --data-dir "$work/data" 2>&1)
rc=$?
if [ "$developer" = 1 ]; then
  [ -f "$bundles/review" ] && [ "$rc" -eq 0 ] && exit 0
  echo "a developer build's install should hold and open the review showcases (status $rc)"
else
  [ ! -e "$bundles/review" ] && [ "$rc" -ne 0 ] && printf '%s' "$out" | grep -q "Showcase/Toast did not open" &&
    exit 0
  echo "a release install should hold no review showcase and refuse to open one (status $rc)"
fi
printf '%s\n' "$out"
ls "$bundles"
exit 1
