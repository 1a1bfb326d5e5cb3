#!/usr/bin/env bash
# scripts/fuzz denetim decides from every change since the commit it last passed at, from the
# sources of the libraries the targets link, and from added lines that start with a compiler's
# attribute or pragma. Runs the script's decision alone (it builds nothing) in a repository of
# its own.  $1: the source tree.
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
echo 'zerka_modul(zerka_geometri BAGIMLI zerka_cekirdek)' >uygulama/zerkacad/geometri/CMakeLists.txt
printf 'zerka_modul(zerka_belge\n  BAGIMLI zerka_geometri)\n' >uygulama/zerkacad/belge/CMakeLists.txt
echo 'zerka_modul(zerka_cekirdek BAGIMLI fmt::fmt)' >motor/cekirdek/CMakeLists.txt
for f in geometri/src/brep_govde.cpp geometri/src/sorgu.cpp geometri/test/sorgu_test.cpp belge/src/sahne.cpp \
  belge/src/kamera.cpp; do
  echo '// bir' >"uygulama/zerkacad/$f"
done
echo '// bir' >motor/cekirdek/src/ayar.cpp
echo 'bir' >README.md
echo 'bir' >belgeler/not.txt
git add -A
git commit -qm ilk
kayit=$(git rev-parse --absolute-git-dir)/zerka_fuzz_denetimi
git rev-parse HEAD >"$kayit"

# kind of change, what the commits do (file: line added), whether the check runs
karar() {
  ZERKA_BUILD_DIR="$d/yapi_yok" ZERKA_FUZZ_DENETIMI=karar bash scripts/fuzz denetim
}
durum() {
  local ad=$1 beklenen=$2
  shift 2
  git rev-parse HEAD >"$kayit"
  for degisiklik in "$@"; do
    local dosya=${degisiklik%%:*} satir=${degisiklik#*:}
    printf '%s\n' "$satir" >>"$dosya"
    git commit -qam "$ad"
  done
  local cikti
  cikti=$(karar)
  if grep -q "çalıştırılıyor" <<<"$cikti"; then kosar=evet; else kosar=hayir; fi
  if [ "$kosar" != "$beklenen" ]; then
    echo "$ad: runs=$kosar, expected $beklenen: $cikti"
    hata=1
  fi
}
durum "okuyucu sonra README" evet "uygulama/zerkacad/geometri/src/brep_govde.cpp:int a;" "README.md:iki"
for f in uygulama/zerkacad/geometri/src/sorgu.cpp uygulama/zerkacad/belge/src/sahne.cpp \
  uygulama/zerkacad/belge/src/kamera.cpp motor/cekirdek/src/ayar.cpp; do
  durum "$f" evet "$f:int b;"
done
durum "yalniz README" hayir "README.md:uc"
durum "yalniz test" hayir "uygulama/zerkacad/geometri/test/sorgu_test.cpp:int c;"
durum "__attribute__ satir basinda" evet "belgeler/not.txt:__attribute__((target(\"avx2\"))) void f();"
durum "[[gnu:: satir basinda" evet "belgeler/not.txt:[[gnu::always_inline]] void g();"
durum "#pragma GCC satir basinda" evet "belgeler/not.txt:#pragma GCC optimize(\"O3\")"
durum "#pragma omp declare simd satir basinda" evet "belgeler/not.txt:#pragma omp declare simd"
durum "satir icinde" evet "belgeler/not.txt:void h() __attribute__((cold));"
# A skipped check moves its mark to this commit: the README commits after a passed check skip.
git rev-parse HEAD >"$kayit"
echo 'dort' >>README.md
git commit -qam README
karar >/dev/null
[ "$(cat "$kayit")" = "$(git rev-parse HEAD)" ] || { echo "a skipped check did not keep this commit"; hata=1; }
# No mark and no base: the check runs.
rm -f "$kayit"
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "without a base the check did not run"; hata=1; }
# Not committed yet: compared too.
git rev-parse HEAD >"$kayit"
echo 'int d;' >>uygulama/zerkacad/belge/src/kamera.cpp
grep -q "çalıştırılıyor" <<<"$(karar)" || { echo "an uncommitted reader change did not count"; hata=1; }
exit $hata
