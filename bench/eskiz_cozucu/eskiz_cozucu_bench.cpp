// Sketch solve times for chains of dimensioned rectangles: a first solve from a sketch drawn
// slightly off, then repeated drag solves (one corner moved, solved again). Prints milliseconds.
#include <chrono>
#include <cstdio>
#include <vector>

#include "zerka/eskiz/eskiz_veri.h"

using namespace zerka::eskiz;

namespace {

struct Zincir {
  EskizVeri eskiz;
  uint32_t surukle = 0;  // the line whose start point is dragged
};

// n rectangles of 10 by 5 side by side; each after the first shares a corner with the one before.
Zincir zincirKur(int n) {
  Zincir z;
  EskizVeri& e = z.eskiz;
  uint32_t oncekiSag = 0;
  for (int i = 0; i < n; ++i) {
    const double x = 10.0 * i, w = 10.0, h = 5.0;
    const double k = 0.05 * (i % 7);  // drawn a little off
    const uint32_t alt = e.cizgiEkle(x + k, 0, x + w, k);
    const uint32_t sag = e.cizgiEkle(x + w - k, 0, x + w, h + k);
    const uint32_t ust = e.cizgiEkle(x + w, h, x - k, h);
    const uint32_t sol = e.cizgiEkle(x, h - k, x + k, 0);
    e.kisitEkle(Cakisik, {alt, sag}, {1, 0}, 0);
    e.kisitEkle(Cakisik, {sag, ust}, {1, 0}, 0);
    e.kisitEkle(Cakisik, {ust, sol}, {1, 0}, 0);
    e.kisitEkle(Cakisik, {sol, alt}, {1, 0}, 0);
    e.kisitEkle(Yatay, {alt}, 0);
    e.kisitEkle(Yatay, {ust}, 0);
    e.kisitEkle(Dikey, {sol}, 0);
    e.kisitEkle(Dikey, {sag}, 0);
    e.kisitEkle(Mesafe, {alt}, w);
    e.kisitEkle(Mesafe, {sol}, h);
    if (oncekiSag) e.kisitEkle(Cakisik, {oncekiSag, alt}, {1, 0}, 0);
    oncekiSag = alt;
    if (i == n / 2) z.surukle = alt;
  }
  return z;
}

double ms(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
  std::printf("%-10s %-9s %-10s %-14s %-14s %-6s %s\n", "dikdortgen", "kisit", "parametre", "ilk_cozum_ms",
              "surukleme_ms", "durum", "dof");
  for (int n : {1, 9, 91}) {
    Zincir z = zincirKur(n);
    EskizVeri& e = z.eskiz;
    auto t0 = std::chrono::steady_clock::now();
    const CozumSonucu ilk = e.coz();
    const double ilkMs = ms(t0);

    const EskizGeometri g = *e.geometriBul(z.surukle);
    const int tekrar = n > 50 ? 50 : 200;
    t0 = std::chrono::steady_clock::now();
    CozumSonucu s{};
    for (int i = 0; i < tekrar; ++i) {
      const double dx = (i % 2 ? 0.3 : -0.3);
      e.noktaAyarla(g.baslangic.x, g.baslangic.y, e.parametreOku(g.baslangic.x) + dx,
                    e.parametreOku(g.baslangic.y) - dx);
      s = e.coz();
    }
    const double surukleMs = ms(t0) / tekrar;
    std::printf("%-10d %-9zu %-10zu %-14.3f %-14.3f %-6u %d (ilk: durum %u, %d adim)\n", n, e.kisitSayisi(),
                e.parametreler().size(), ilkMs, surukleMs, s.durum, s.dof, ilk.durum, ilk.iterasyon);
  }
  return 0;
}
