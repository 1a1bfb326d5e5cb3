#!/usr/bin/env bash
# The comparison driver says what it ran: the cutter and its length, the grid the peer's own grid
# helper makes over the surface's box (round(extent / step) + 1 values an axis, each rounded to
# 0.01), the start height (1 below the surface unless named), and then as many results as the grid
# has points. A start height that is not a number is refused.
#   $1: zerka_cam_yol_bench.
set -euo pipefail
program=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
# Two triangles over x 0.123..10.1, y 0.456..8.04, z -0.5..0.25.
cat >"$d/iki.stl" <<'STL'
solid iki
facet normal 0 0 1
outer loop
vertex 0.123 0.456 -0.5
vertex 10.1 0.456 0.25
vertex 0.123 8.04 0.25
endloop
endfacet
facet normal 0 0 1
outer loop
vertex 10.1 0.456 0.25
vertex 10.1 8.04 -0.5
vertex 0.123 8.04 0.25
endloop
endfacet
endsolid iki
STL
hata=0
bekle() {  # $1: what was expected, $2: what came
  if [ "$1" != "$2" ]; then
    echo "beklenen: $1" >&2
    echo "gelen:    $2" >&2
    hata=1
  fi
}
export ZERKA_BENCH_KOSU=1
cikti=$("$program" "$d/iki.stl" --vaka kure6 --is 1)
bekle "kosulan kure D6 boy 20, izgara 0.2: x 0.12..10.12, y 0.46..8.06, 51 x 39 = 1989 nokta, baslangic z -1.500, 1 is" \
  "$(sed -n 1p <<<"$cikti")"
bekle 1989 "$(sed -n 2p <<<"$cikti" | cut -d' ' -f4)"
cikti=$("$program" "$d/iki.stl" --vaka torus --is 2 --baslangic 0.1)
bekle "kosulan torus D6 r1 boy 20, izgara 0.2: x 0.12..10.12, y 0.46..8.06, 51 x 39 = 1989 nokta, baslangic z 0.100, 2 is" \
  "$(sed -n 1p <<<"$cikti")"
cikti=$("$program" "$d/iki.stl" --vaka wl05 --is 1)
bekle "kosulan kure D6 boy 20, waterline ornekleme 0.5, 10 seviye" "$(sed -n 1p <<<"$cikti" | cut -d' ' -f1-10 | sed 's/,$//')"
if "$program" "$d/iki.stl" --vaka kure6 --is 1 --baslangic yukari >"$d/cikti" 2>"$d/hata"; then
  echo "gecersiz baslangic kabul edildi" >&2
  hata=1
fi
bekle 'baslangic bir sayi ya da "alt" olmali: yukari' "$(cat "$d/hata")"
exit $hata
