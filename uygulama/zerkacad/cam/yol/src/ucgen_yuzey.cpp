#include "zerka/cam/yol/ucgen_yuzey.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "temas_geometrisi.h"

namespace zerka::cam {

namespace detay {

UcgenKaydi kayitYap(const Ucgen& u) {
  UcgenKaydi k;
  for (int i = 0; i < 3; ++i) k.p[i] = u.p[i];
  Vec3<double> n = (u.p[1] - u.p[0]).capraz(u.p[2] - u.p[0]);
  const double l = n.uzunluk();
  n = l > 0 ? n / l : Vec3<double>{};
  if (n.z < 0) n = -n;
  k.n = n;
  k.minX = std::min({u.p[0].x, u.p[1].x, u.p[2].x});
  k.maxX = std::max({u.p[0].x, u.p[1].x, u.p[2].x});
  k.minY = std::min({u.p[0].y, u.p[1].y, u.p[2].y});
  k.maxY = std::max({u.p[0].y, u.p[1].y, u.p[2].y});
  k.maxZ = std::max({u.p[0].z, u.p[1].z, u.p[2].z});
  // The same expressions the contact tests used to evaluate per query, so the results keep every bit.
  const double nxy = std::sqrt(n.x * n.x + n.y * n.y);
  k.egimli = nxy > 1e-15;
  k.egim = k.egimli ? nxy / n.z : 0;
  k.yonX = k.egimli ? -n.x / nxy : 0;
  k.yonY = k.egimli ? -n.y / nxy : 0;
  const Vec3<double>& A = u.p[0];
  const Vec3<double>& B = u.p[1];
  const Vec3<double>& C = u.p[2];
  k.alan2 = (B.x - A.x) * (C.y - A.y) - (C.x - A.x) * (B.y - A.y);
  DuzlemKurucu duzlem(n.x, n.y, n.z, k.minX, k.minY);
  for (const Vec3<double>& v : u.p) duzlem.ekle(v);
  k.duzlem = duzlem.bitir();
  for (int i = 0; i < 3; ++i) {
    const Vec3<double>& P1 = u.p[i];
    const Vec3<double>& P2 = u.p[i == 2 ? 0 : i + 1];
    const double ex = P2.x - P1.x, ey = P2.y - P1.y;
    const double L2 = ex * ex + ey * ey;
    k.kenarDik[i] = L2 < 1e-24;
    const double L = std::sqrt(L2);
    k.kL[i] = L;
    k.kux[i] = k.kenarDik[i] ? 0 : ex / L;
    k.kuy[i] = k.kenarDik[i] ? 0 : ey / L;
    k.km[i] = k.kenarDik[i] ? 0 : (P2.z - P1.z) / L;
    k.kmKok[i] = std::sqrt(1 + k.km[i] * k.km[i]);
  }
  return k;
}

namespace {

constexpr uint32_t kYaprak = 4;

struct Kurucu {
  const std::vector<UcgenKaydi>& kayit;
  std::vector<uint32_t>& sira;
  std::vector<AgacDugumu>& dugumler;

  // Builds the node for sira[bas, son) and returns its index; splits at the median of the
  // triangle centres along the longest side of their box. Splitting in z too keeps the layers of
  // a closed surface (its top over its bottom) apart, so the lower one is pruned by its height.
  uint32_t kur(uint32_t bas, uint32_t son) {
    const uint32_t indeks = uint32_t(dugumler.size());
    dugumler.push_back({});
    AgacDugumu d{1e300, 1e300, -1e300, -1e300, -1e300, bas, son - bas, {}};
    double mx0 = 1e300, my0 = 1e300, mz0 = 1e300, mx1 = -1e300, my1 = -1e300, mz1 = -1e300;
    for (uint32_t i = bas; i < son; ++i) {
      const UcgenKaydi& k = kayit[sira[i]];
      d.minX = std::min(d.minX, k.minX);
      d.minY = std::min(d.minY, k.minY);
      d.maxX = std::max(d.maxX, k.maxX);
      d.maxY = std::max(d.maxY, k.maxY);
      d.maxZ = std::max(d.maxZ, k.maxZ);
      const double cx = k.minX + k.maxX, cy = k.minY + k.maxY;
      mx0 = std::min(mx0, cx);
      mx1 = std::max(mx1, cx);
      my0 = std::min(my0, cy);
      my1 = std::max(my1, cy);
      const double cz = k.p[0].z + k.p[1].z + k.p[2].z;
      mz0 = std::min(mz0, cz);
      mz1 = std::max(mz1, cz);
    }
    if (son - bas > kYaprak) {
      // Centre coordinates: x and y doubled (box sums), z tripled (vertex sums).
      const double ex = (mx1 - mx0) / 2, ey = (my1 - my0) / 2, ez = (mz1 - mz0) / 3;
      const int eksen = ez > ex && ez > ey ? 2 : (ex >= ey ? 0 : 1);
      auto deger = [&](uint32_t i) {
        const UcgenKaydi& k = kayit[i];
        return eksen == 0 ? k.minX + k.maxX : eksen == 1 ? k.minY + k.maxY : k.p[0].z + k.p[1].z + k.p[2].z;
      };
      const uint32_t orta = bas + (son - bas) / 2;
      std::nth_element(sira.begin() + bas, sira.begin() + orta, sira.begin() + son,
                       [&](uint32_t a, uint32_t b) {
                         const double va = deger(a), vb = deger(b);
                         return va < vb || (va == vb && a < b);
                       });
      kur(bas, orta);
      d.ilk = kur(orta, son);
      d.sayi = 0;
    }
    // The plane bound: the mean of the triangles' upward normals, raised over every vertex.
    Vec3<double> n{};
    for (uint32_t i = bas; i < son; ++i) n = n + kayit[sira[i]].n;
    DuzlemKurucu duzlem(n.x, n.y, n.z, d.minX, d.minY);
    for (uint32_t i = bas; i < son; ++i)
      for (const Vec3<double>& v : kayit[sira[i]].p) duzlem.ekle(v);
    d.duzlem = duzlem.bitir();
    dugumler[indeks] = d;
    return indeks;
  }
};

}  // namespace

KenarDogrulari kenarDogrulari(const UcgenKaydi& u) {
  KenarDogrulari d;
  for (int k = 0; k < 3; ++k) {
    d.nx[k] = d.ny[k] = 0;
    d.c[k] = INFINITY;
  }
  // The rounded area's sign is sure when it is well above its rounding, a few units in the last
  // place of its two products.
  const Vec3<double>& A = u.p[0];
  const Vec3<double>& B = u.p[1];
  const Vec3<double>& C = u.p[2];
  const double t1 = (B.x - A.x) * (C.y - A.y), t2 = (C.x - A.x) * (B.y - A.y);
  if (u.kenarDik[0] || u.kenarDik[1] || u.kenarDik[2] ||
      !(std::fabs(u.alan2) > 1e-12 * (std::fabs(t1) + std::fabs(t2))))
    return d;
  // The sum's rounding is a few units in the last place of the point's and the triangle's
  // coordinates, the unit direction's tilts the far end of the edge off its line by a few units in
  // the last place of its length.
  const double olcek = 1 + enBuyuk(std::fabs(u.minX), std::fabs(u.maxX)) +
                       enBuyuk(std::fabs(u.minY), std::fabs(u.maxY)) + u.kL[0] + u.kL[1] + u.kL[2];
  const double pay = 1e-13 * olcek;
  // The inside is left of each edge where the vertices turn anticlockwise, right where clockwise.
  const double yon = u.alan2 > 0 ? 1 : -1;
  KenarDogrulari k;
  for (int i = 0; i < 3; ++i) {
    k.nx[i] = yon * u.kuy[i];
    k.ny[i] = -yon * u.kux[i];
    k.c[i] = (u.p[i].x * k.nx[i] + u.p[i].y * k.ny[i]) + pay;
    if (!std::isfinite(k.c[i])) return d;
  }
  return k;
}

UcgenAgaci agacKur(const std::vector<Ucgen>& ucgenler) {
  UcgenAgaci a;
  if (ucgenler.empty()) return a;
  std::vector<UcgenKaydi> kayit(ucgenler.size());
  for (size_t i = 0; i < ucgenler.size(); ++i) kayit[i] = kayitYap(ucgenler[i]);
  std::vector<uint32_t> sira(ucgenler.size());
  std::iota(sira.begin(), sira.end(), 0u);
  a.dugumler.reserve(2 * ucgenler.size() / kYaprak + 2);
  Kurucu k{kayit, sira, a.dugumler};
  k.kur(0, uint32_t(sira.size()));
  a.ucgenler.resize(sira.size());
  for (size_t i = 0; i < sira.size(); ++i) a.ucgenler[i] = kayit[sira[i]];
  a.kenarlar.resize(sira.size());
  for (size_t i = 0; i < sira.size(); ++i) a.kenarlar[i] = kenarDogrulari(a.ucgenler[i]);
  // Nodes come in walk order, a node's first child right after it.
  a.ilkUcgen.resize(a.dugumler.size());
  for (size_t n = a.dugumler.size(); n-- > 0;)
    a.ilkUcgen[n] = a.dugumler[n].sayi > 0 ? a.dugumler[n].ilk : a.ilkUcgen[n + 1];
  return a;
}

}  // namespace detay

UcgenYuzey::UcgenYuzey() = default;
UcgenYuzey::~UcgenYuzey() = default;

bool UcgenYuzey::ucgenEkle(const Ucgen& u) {
  for (const Vec3<double>& p : u.p)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  ucgenler_.push_back(u);
  for (const Vec3<double>& p : u.p) {
    enKucuk_ = {std::min(enKucuk_.x, p.x), std::min(enKucuk_.y, p.y), std::min(enKucuk_.z, p.z)};
    enBuyuk_ = {std::max(enBuyuk_.x, p.x), std::max(enBuyuk_.y, p.y), std::max(enBuyuk_.z, p.z)};
  }
  ++surum_;
  return true;
}

const detay::UcgenAgaci& UcgenYuzey::agac() const {
  std::lock_guard<std::mutex> kilit(agacKilidi_);
  if (!agac_ || agacSurumu_ != surum_) {
    agac_ = std::make_unique<detay::UcgenAgaci>(detay::agacKur(ucgenler_));
    agacSurumu_ = surum_;
  }
  return *agac_;
}

}  // namespace zerka::cam
