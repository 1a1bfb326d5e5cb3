// Shape builders: a whole shape and the constraints that keep it, in one call.
#include <cmath>
#include <stdexcept>

#include "zerka/eskiz/eskiz_veri.h"

namespace zerka::eskiz {

std::vector<uint32_t> EskizVeri::slotEkle(double x1, double y1, double x2, double y2, double r) {
  V2 d{x2 - x1, y2 - y1};
  double L = d.uzunluk();
  if (L < 1e-9) d = {1, 0}, L = 1;
  const V2 u = d * (1.0 / L);
  const V2 o = V2{-u.y, u.x} * r;
  const V2 p1{x1, y1}, p2{x2, y2};
  const V2 a = p1 + o, b = p2 + o, c = p1 - o, e = p2 - o;
  const uint32_t l1 = cizgiEkle(a.x, a.y, b.x, b.y);
  const uint32_t l2 = cizgiEkle(c.x, c.y, e.x, e.y);
  const double t = std::atan2(u.y, u.x);
  const uint32_t y1Id = yayEkle(x1, y1, r, t + kPi / 2, t - kPi / 2);
  const uint32_t y2Id = yayEkle(x2, y2, r, t - kPi / 2, t + kPi / 2);
  // Each line end sits on an arc end and is tangent there, and the caps are equal: thirteen
  // independent equations, leaving the two centres and the radius free (five degrees of freedom).
  // Tangency at the shared point is a first-order condition; a line only touching the circle
  // would add equations the solver sees as redundant.
  const struct {
    uint32_t cizgi;
    int cizgiUcu;
    uint32_t yay;
    int yayUcu;
  } eklemler[] = {{l1, Baslangic, y1Id, Baslangic},
                  {l2, Baslangic, y1Id, Bitis},
                  {l2, Bitis, y2Id, Baslangic},
                  {l1, Bitis, y2Id, Bitis}};
  for (const auto& k : eklemler) kisitEkle(Cakisik, {k.cizgi, k.yay}, {k.cizgiUcu, k.yayUcu}, 0);
  for (const auto& k : eklemler) kisitEkle(Teget, {k.cizgi, k.yay}, {k.cizgiUcu, k.yayUcu}, 0);
  kisitEkle(Esit, {y1Id, y2Id}, 0);
  return {y1Id, l1, y2Id, l2};
}

std::vector<uint32_t> EskizVeri::cokgenEkle(double cx, double cy, double r, int kenarSayisi) {
  const int n = kenarSayisi < 3 ? 3 : kenarSayisi;
  const double adim = kIkiPi / n;
  auto kose = [&](int i) {
    const double a = (i % n) * adim - kPi / 2;
    return V2{cx + r * std::cos(a), cy + r * std::sin(a)};
  };
  std::vector<uint32_t> kenar;
  kenar.reserve(n + 1);
  for (int i = 0; i < n; ++i) {
    const V2 a = kose(i), b = kose(i + 1);
    kenar.push_back(cizgiEkle(a.x, a.y, b.x, b.y));
  }
  for (int i = 0; i < n; ++i) kisitEkle(Cakisik, {kenar[i], kenar[(i + 1) % n]}, {1, 0}, 0);
  for (int j = 1; j < n; ++j) kisitEkle(Esit, {kenar[0], kenar[j]}, 0);
  const uint32_t daire = daireEkle(cx, cy, r);
  yapiAyarla(daire, 1);
  for (int i = 0; i < n; ++i) kisitEkle(NoktaUzerinde, {kenar[i], daire}, {0, 0}, 0);
  kenar.push_back(daire);
  return kenar;
}

std::vector<uint32_t> EskizVeri::merkezliDikdortgenEkle(double cx, double cy, double yariGenislik,
                                                        double yariYukseklik) {
  const double x0 = cx - yariGenislik, x1 = cx + yariGenislik;
  const double y0 = cy - yariYukseklik, y1 = cy + yariYukseklik;
  const uint32_t alt = cizgiEkle(x0, y0, x1, y0);
  const uint32_t sag = cizgiEkle(x1, y0, x1, y1);
  const uint32_t ust = cizgiEkle(x1, y1, x0, y1);
  const uint32_t sol = cizgiEkle(x0, y1, x0, y0);
  kisitEkle(Cakisik, {alt, sag}, {1, 0}, 0);
  kisitEkle(Cakisik, {sag, ust}, {1, 0}, 0);
  kisitEkle(Cakisik, {ust, sol}, {1, 0}, 0);
  kisitEkle(Cakisik, {sol, alt}, {1, 0}, 0);
  kisitEkle(Yatay, {alt}, 0);
  kisitEkle(Yatay, {ust}, 0);
  kisitEkle(Dikey, {sol}, 0);
  kisitEkle(Dikey, {sag}, 0);
  const uint32_t merkez = noktaEkle(cx, cy);
  yapiAyarla(merkez, 1);
  // The centre halves the diagonal from the bottom-left to the top-right corner: two construction
  // halves from the centre, one to each corner, equal and parallel. So the rectangle stays centred
  // on its point whatever holds it. A half ends where the two sides' lines meet, which holds also
  // when a fillet or chamfer takes the corner itself. The glyphs sit on the halves, leaving the
  // centre free to pick.
  const uint32_t ustYari = cizgiEkle(cx, cy, x1, y1);
  const uint32_t altYari = cizgiEkle(cx, cy, x0, y0);
  for (const uint32_t yari : {ustYari, altYari}) {
    yapiAyarla(yari, 1);
    kisitEkle(Cakisik, {yari, merkez}, {Baslangic, Baslangic}, 0);
  }
  for (const uint32_t kenar : {sag, ust}) kisitEkle(NoktaUzerinde, {ustYari, kenar}, {Bitis}, 0);
  for (const uint32_t kenar : {alt, sol}) kisitEkle(NoktaUzerinde, {altYari, kenar}, {Bitis}, 0);
  kisitEkle(Esit, {ustYari, altYari}, 0);
  kisitEkle(Paralel, {ustYari, altYari}, 0);
  return {alt, sag, ust, sol, merkez, ustYari, altYari};
}

uint32_t EskizVeri::ucNoktaDaireEkle(V2 p1, V2 p2, V2 p3) {
  V2 m;
  double r = 0;
  if (!ucNoktaCemberi(p1, p2, p3, m, r)) throw std::invalid_argument("Noktalar doğrusal — çember yok");
  return daireEkle(m.x, m.y, r);
}

uint32_t EskizVeri::ucNoktaYayEkle(V2 p1, V2 p2, V2 p3) {
  V2 m;
  double r = 0;
  if (!ucNoktaCemberi(p1, p2, p3, m, r)) throw std::invalid_argument("Noktalar doğrusal — yay yok");
  double a1 = std::atan2(p1.y - m.y, p1.x - m.x);
  double a2 = std::atan2(p2.y - m.y, p2.x - m.x);
  const double a3 = std::atan2(p3.y - m.y, p3.x - m.x);
  // The arc runs counter-clockwise; when the third point is not on the way from the first to the
  // second, the ends swap so that it still passes through it.
  if (aciNormalle(a3 - a1, 0) > aciNormalle(a2 - a1, 0)) std::swap(a1, a2);
  return yayEkle(m.x, m.y, r, a1, a2);
}

}  // namespace zerka::eskiz
