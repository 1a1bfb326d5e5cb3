#!/usr/bin/env bash
# scripts/run builds the program and what it needs at run time, never the tests or benchmarks.
# $1: the build folder (Ninja), $2: the source tree.
set -euo pipefail
yapi=$1
kok=$2
hata=0
grep -Eq '^bash "\$kok/scripts/build" --target zerka_program$' "$kok/scripts/run" ||
  { echo "scripts/run does not build the target zerka_program alone"; hata=1; }
komutlar=$(ninja -C "$yapi" -t commands zerka_program)
for parca in "bin/zerkacad " "bin/zerka_okuyucu " "bin/zerka_degisim.so" "glslc"; do
  grep -q -- "-o $parca\|$parca" <<<"$komutlar" || { echo "zerka_program lacks: $parca"; hata=1; }
done
fazla=$(grep -oE -- '-o bin/[^ ]*(_test|_bench|_deneme)[^ ]*' <<<"$komutlar" | sort -u || true)
[ -z "$fazla" ] || { echo "zerka_program builds what the program does not need:"; echo "$fazla"; hata=1; }
echo "zerka_program: $(wc -l <<<"$komutlar") build steps"
exit $hata
