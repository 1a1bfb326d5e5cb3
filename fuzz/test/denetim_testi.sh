#!/usr/bin/env bash
# scripts/fuzz denetim decides from a digest of what the targets are built from (kept in the
# repository, fuzz/denetim_ozeti) and from added lines that hold a compiler's attribute or pragma.
# Runs the script's decision alone (it builds nothing) in a repository of its own.
#   $1: the source tree.
set -euo pipefail
kaynak=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
hata=0
git init -q -b main "$d"
cd "$d"
git config user.email t@t
git config user.name t
mkdir -p scripts fuzz uygulama/zerkacad/geometri/src uygulama/zerkacad/geometri/test uygulama/zerkacad/belge/src \
  motor/cekirdek/src belgeler
cp "$kaynak/scripts/fuzz" scripts/fuzz
cp "$kaynak/fuzz/CMakeLists.txt" fuzz/CMakeLists.txt
printf '#include "bozuk_onbellek.h"\n#include "zerka/belge/belge_dosyasi.h"\n' >fuzz/fuzz_tohum.cpp
echo 'zerka_modul(zerka_geometri BAGIMLI zerka_cekirdek)' >uygulama/zerkacad/geometri/CMakeLists.txt
printf 'zerka_modul(zerka_belge\n  BAGIMLI zerka_geometri)\n' >uygulama/zerkacad/belge/CMakeLists.txt
echo 'zerka_modul(zerka_cekirdek BAGIMLI fmt::fmt)' >motor/cekirdek/CMakeLists.txt
for f in geometri/src/brep_govde.cpp geometri/src/sorgu.cpp geometri/test/sorgu_test.cpp \
  geometri/test/bozuk_onbellek.h geometri/test/onbellek_yardim.h belge/src/sahne.cpp belge/src/kamera.cpp; do
  echo '// bir' >"uygulama/zerkacad/$f"
done
# The fixture header includes a helper of its own folder.
echo '#include "onbellek_yardim.h"' >>uygulama/zerkacad/geometri/test/bozuk_onbellek.h
echo 'set -e' >scripts/build
echo '// bir' >motor/cekirdek/src/ayar.cpp
echo 'bir' >README.md
echo 'bir' >belgeler/not.txt
git add -A
git commit -qm ilk

karar() {
  ZERKA_BUILD_DIR="$d/yapi_yok" ZERKA_FUZZ_DENETIMI=karar bash scripts/fuzz denetim
}
# A stand-in for the seed run: what the real one prints, and its exit status.
kosu() {
  printf 'cat <<SON\n== fuzz_belge (tohumlar)\nstat::number_of_executed_units: %s\n== fuzz_apt (tohumlar)\nstat::number_of_executed_units: 4\nSON\nexit %s\n' "$1" "$2" >"$d/kosu.sh"
  ZERKA_BUILD_DIR="$d/yapi_yok" ZERKA_FUZZ_DENETIMI=1 ZERKA_FUZZ_TOHUM_KOSUSU="bash $d/kosu.sh" bash scripts/fuzz denetim
}
# The check passed here: a clean seed run wrote its record, which is committed.
gecti() {
  kosu 5 0 >/dev/null
  git add fuzz/denetim_ozeti
  git commit -qm "denetim"
}
# Commits the changes (file: line added), asks whether the check would run, and says so when that
# is not what was expected.
dene() {
  local ad=$1 beklenen=$2
  shift 2
  for degisiklik in "$@"; do
    local dosya=${degisiklik%%:*} satir=${degisiklik#*:}
    printf '%s\n' "$satir" >>"$dosya"
    git add -A
    git commit -qm "$ad"
  done
  local cikti
  cikti=$(karar)
  if grep -q "çalıştırılıyor" <<<"$cikti"; then kosar=evet; else kosar=hayir; fi
  if [ "$kosar" != "$beklenen" ]; then
    echo "$ad: runs=$kosar, expected $beklenen: $cikti"
    hata=1
  fi
}
# After a passing check: kind of change, whether the check runs, what the commits do.
durum() {
  gecti
  dene "$@"
}

# No digest yet (a fresh clone of a tree never checked): the check runs.
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "without a digest the check did not run"; hata=1; }
durum "hicbir degisiklik" hayir
durum "okuyucu sonra README" evet "uygulama/zerkacad/geometri/src/brep_govde.cpp:int a;" "README.md:iki"
for f in uygulama/zerkacad/geometri/src/sorgu.cpp uygulama/zerkacad/belge/src/sahne.cpp \
  uygulama/zerkacad/belge/src/kamera.cpp motor/cekirdek/src/ayar.cpp fuzz/fuzz_tohum.cpp \
  uygulama/zerkacad/geometri/test/bozuk_onbellek.h uygulama/zerkacad/geometri/test/onbellek_yardim.h \
  scripts/fuzz scripts/build uygulama/zerkacad/belge/CMakeLists.txt; do
  durum "$f" evet "$f:int b;"
done
durum "yeni okuyucu dosyasi" evet "uygulama/zerkacad/geometri/src/yeni.cpp:int y;"
durum "yalniz README" hayir "README.md:uc"
durum "yalniz test" hayir "uygulama/zerkacad/geometri/test/sorgu_test.cpp:int c;"
# Lines added after one passing check, each case on its own and the tree put back after it (the
# record stays the same, so the check need not pass again for each).
gecti
taban=$(git rev-parse HEAD)
ozellik() {
  dene "$@"
  git reset -q --hard "$taban"
}
ozellik "#pragma once" hayir "belgeler/not.txt:#pragma once"
for s in '__attribute__((target("avx2"))) void f();' '__attribute ((cold)) void f();' '_Pragma("GCC unroll 4")' \
  '[[gnu::always_inline]] void g();' '[[ gnu::hot ]] void g();' '[[clang::noinline]] void g();' \
  '#pragma GCC optimize("O3")' '#pragma clang loop vectorize(enable)' '#pragma omp simd' \
  '#pragma omp declare simd' 'void h() __attribute__((cold));' '[[using gnu: hot, cold]] void g();' \
  '[[ using clang : noinline ]] void g();'; do
  ozellik "$s" evet "belgeler/not.txt:$s"
done
# Split over lines, each part added by a commit of its own.
ozellik "bolunmus [[" evet "belgeler/not.txt:[[" "belgeler/not.txt:  gnu::hot]] void g();"
ozellik "bolunmus _Pragma" evet "belgeler/not.txt:_Pragma" 'belgeler/not.txt:("GCC unroll 4")'
ozellik "bolunmus #pragma" evet 'belgeler/not.txt:#  \' "belgeler/not.txt:pragma omp simd"
ozellik "bolunmus using" evet "belgeler/not.txt:[[using" "belgeler/not.txt:clang: noinline]] void g();"
ozellik "#pragma once yeni dosyada" hayir "belgeler/yeni.h:#pragma once" "belgeler/yeni.h:int yeni();"
# A record is one a clean seed run wrote: not one made from the digest alone, not one whose digest
# was changed afterwards, and none at all from a run that failed or ran no target's inputs.
gecti
printf 'ozet %s\nsurum %s\n' "$(ZERKA_BUILD_DIR="$d/yapi_yok" bash scripts/fuzz ozet)" "$(git rev-parse HEAD)" \
  >fuzz/denetim_ozeti
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "a record made from the digest alone made the check skip"; hata=1; }
gecti
sed -i 's/^hedef fuzz_apt 4$/hedef fuzz_apt 9/' fuzz/denetim_ozeti
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "a changed record made the check skip"; hata=1; }
git checkout -q -- fuzz/denetim_ozeti
for k in "5 1" "0 0"; do
  echo 'int e;' >>uygulama/zerkacad/belge/src/kamera.cpp
  if kosu $k >/dev/null 2>&1; then
    echo "the run '$k' passed the check"
    hata=1
  fi
  git diff --quiet -- fuzz/denetim_ozeti || { echo "the run '$k' wrote a record"; hata=1; }
  git checkout -q -- uygulama/zerkacad/belge/src/kamera.cpp
done
grep -q "atlandı" <<<"$(karar)" || { echo "a clean run's record did not make the check skip"; hata=1; }
# An attribute added before the commit the check passed at was built then.
gecti
grep -q "atlandı" <<<"$(karar)" || { echo "an attribute checked before ran again"; hata=1; }
# Not committed yet: compared too.
gecti
echo 'int d;' >>uygulama/zerkacad/belge/src/kamera.cpp
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "an uncommitted reader change did not count"; hata=1; }
git checkout -q -- uygulama/zerkacad/belge/src/kamera.cpp
echo '[[gnu::cold]] void k();' >>belgeler/not.txt
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "an uncommitted attribute did not count"; hata=1; }
exit $hata
