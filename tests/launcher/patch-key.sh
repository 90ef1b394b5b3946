#!/bin/sh
# The loader checks a patch's signature with the key built into it: a patch made by patchmaker with
# that key verifies; the same archive changed by one byte, or signed by another key, does not.
# usage: patch-key.sh LOADER PATCHMAKER KEY LIBRARY WORKDIR
set -u
loader=$1 patchmaker=$2 key=$3 library=$4 work=$5
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$patchmaker" make --key "$key" --library "$library" --version 1.9.2 --out "$work/good" >/dev/null || exit 1
"$patchmaker" keygen "$work/other.key" >/dev/null || exit 1
"$patchmaker" make --key "$work/other.key" --library "$library" --version 1.9.2 --out "$work/other" >/dev/null || exit 1
mkdir -p "$work/changed"
cp "$work/good/VersionPatch_1.9.2.zip.sig" "$work/changed/"
# One byte of the archive's last entry name changed: still a file, no longer what was signed.
python3 - "$work/good/VersionPatch_1.9.2.zip" "$work/changed/VersionPatch_1.9.2.zip" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 2] ^= 1
open(sys.argv[2], "wb").write(bytes(data))
PY
fail=0
for case in good:1 changed:0 other:0; do
  name=${case%%:*} want=${case##*:}
  out=$("$loader" --data-dir "$work/data" --verify "$work/$name/VersionPatch_1.9.2.zip" 2>&1)
  printf '%s' "$out" | grep -q "verified $want" || { echo "--- $name: expected 'verified $want', got: $out"; fail=1; }
done
exit $fail
