/*
 * Keeps the stock as six height maps, two for each axis, in which a cell holds a single interval
 * of material along that axis. kur sizes and fills the maps, and each cut is applied to all six by
 * hareketKes, which shortens the intervals and adds up the removed volume for each axis. The
 * inside test and the mesh read the first Z map alone, so what they show is limited to one
 * interval for each Z column. sifirla refills the maps without resizing them.
 */
#include "zerka/kutuk/zbuffer6_motoru.h"

#include <cmath>

#include "kesici.h"
#include "yukseklik_mesh.h"

namespace zerka::kutuk {
namespace {

// Each row gives a map's own axis, then its u and v axes. Row 4 must stay Z with u along X and v
// along Y, because icerideMi and meshCikar read map 4 on that footing.
constexpr int kEksenler[6][3] = {{0, 1, 2}, {0, 1, 2}, {1, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 0, 1}};

}  // namespace

bool ZBuffer6Motoru::kur(const cam::Stok& stok, SinirKutusu sinir, double cozunurluk) {
  sonHata_.clear();
  kuruldu_ = false;
  eksenKaldirilan_ = {0.0, 0.0, 0.0};
  stok_ = stok;
  if (const char* hata = kurDogrula(sinir, cozunurluk)) {
    sonHata_ = hata;
    return false;
  }
  sinir_ = sinir;
  cozunurluk_ = cozunurluk;
  const Vec3<double> mn = ciftKesin(sinir.min), e = ciftKesin(sinir.maks) - mn;
  merkez_ = ciftKesin(sinir.merkez());
  // A negative radius marks a stock that is not a cylinder.
  silindirYaricapi_ = stok.tip == 1 ? stok.boyut.x * 0.5 : -1.0;
  const bool duz = duzKutu(sinir);
  // Summed in double before any cell is allocated, at 9 bytes a cell: two floats and the flag.
  double bayt = 0;
  for (const auto& k : kEksenler)
    if (!duz)
      bayt += std::max(1.0, std::ceil(bilesen(e, k[1]) / cozunurluk)) *
              std::max(1.0, std::ceil(bilesen(e, k[2]) / cozunurluk)) * (2 * sizeof(float) + 1.0);
  if (bayt > static_cast<double>(kBellekButcesi)) {
    sonHata_ = kHataBellek;
    for (auto& m : haritalar_) m = YukseklikHaritasi{};
    return false;
  }
  size_t enCok = 0;
  for (int m = 0; m < 6; ++m) {
    YukseklikHaritasi& h = haritalar_[m];
    const YukseklikHaritasi onceki = std::move(h);
    h = YukseklikHaritasi{};
    h.eksen = kEksenler[m][0];
    h.uEkseni = kEksenler[m][1];
    h.vEkseni = kEksenler[m][2];
    h.hacimSayar = m % 2 == 0;
    if (duz) {
      // Origins, bounds and cell sizes stay; the map has no cells.
      h.uBaslangic = onceki.uBaslangic;
      h.vBaslangic = onceki.vBaslangic;
      h.altSinir = onceki.altSinir;
      h.ustSinir = onceki.ustSinir;
      h.du = onceki.du;
      h.dv = onceki.dv;
      continue;
    }
    h.nu = hucreSayisi(bilesen(e, h.uEkseni), cozunurluk);
    h.nv = hucreSayisi(bilesen(e, h.vEkseni), cozunurluk);
    const size_t n = static_cast<size_t>(h.nu) * h.nv;
    h.altlar.assign(n, 0.0f);
    h.ustler.assign(n, 0.0f);
    h.dolu.assign(n, 0);
    h.uBaslangic = bilesen(mn, h.uEkseni);
    h.vBaslangic = bilesen(mn, h.vEkseni);
    h.altSinir = bilesen(mn, h.eksen);
    h.ustSinir = bilesen(mn, h.eksen) + bilesen(e, h.eksen);
    // The cell size is fitted to the box instead of taken from the resolution: a length of 10 in 4
    // cells gives 2.5.
    h.du = bilesen(e, h.uEkseni) / h.nu;
    h.dv = bilesen(e, h.vEkseni) / h.nv;
    haritaDoldur(h);
    enCok = std::max<size_t>(enCok, h.nv);
  }
  satir_.assign(enCok, 0.0);
  kuruldu_ = true;
  return true;
}

// Full columns. A cylinder stock stands along Z through the box centre: a Z column is in it or not
// (tested at the cell centre), an X or Y column holds the chord its line cuts through it.
void ZBuffer6Motoru::haritaDoldur(YukseklikHaritasi& m) {
  for (uint32_t i = 0; i < m.nv; ++i) {
    for (uint32_t j = 0; j < m.nu; ++j) {
      const size_t c = j + static_cast<size_t>(i) * m.nu;
      Vec3<double> q = merkez_;
      bilesenAta(q, m.uEkseni, m.uBaslangic + (j + 0.5) * m.du);
      bilesenAta(q, m.vEkseni, m.vBaslangic + (i + 0.5) * m.dv);
      double alt = m.altSinir, ust = m.ustSinir;
      if (silindirYaricapi_ >= 0) {
        const double R = silindirYaricapi_;
        const double yan = m.eksen == 0 ? q.y - merkez_.y : q.x - merkez_.x;
        const double d2 = m.eksen == 2
                              ? (q.x - merkez_.x) * (q.x - merkez_.x) + (q.y - merkez_.y) * (q.y - merkez_.y)
                              : yan * yan;
        if (d2 > R * R) {
          // Just the flag is cleared, so readers must test dolu before trusting the heights.
          m.dolu[c] = 0;
          continue;
        }
        if (m.eksen != 2) {
          const double o = bilesen(merkez_, m.eksen), yari = std::sqrt(R * R - yan * yan);
          alt = std::max(alt, o - yari);
          ust = std::min(ust, o + yari);
        }
      }
      m.altlar[c] = static_cast<float>(alt);
      m.ustler[c] = static_cast<float>(ust);
      m.dolu[c] = alt < ust;
    }
  }
}

void ZBuffer6Motoru::hareketKes(const KesimHareketi& h, const Kesici& k) {
  for (auto& m : haritalar_) {
    float* alt = m.altlar.data();
    float* ust = m.ustler.data();
    uint8_t* dolu = m.dolu.data();
    // A column holds one interval: a cut that reaches one end shortens it from that end; a cut
    // through the middle cannot be held and leaves the column as it was, keeping what the
    // cutter did not reach.
    const double boy = izgaraHareketKes(m, k, h, satir_, [&](size_t c, double lo, double hi) -> double {
      if (!dolu[c]) return 0.0;
      // With [0, 10] held, a cut from -1 to 3 leaves [3, 10] and returns 3, while one from 4 to 6
      // returns 0 and changes nothing.
      const double a = alt[c], b = ust[c];
      if (hi <= a || lo >= b) return 0.0;
      if (lo <= a && hi >= b) {
        dolu[c] = 0;
        alt[c] = ust[c] = 0.0f;
        return b - a;
      }
      if (lo <= a) {
        alt[c] = static_cast<float>(hi);
        // Measured from the stored float, not from hi, so the volume matches what the column lost
        // after rounding.
        return static_cast<double>(alt[c]) - a;
      }
      if (hi >= b) {
        ust[c] = static_cast<float>(lo);
        return b - static_cast<double>(ust[c]);
      }
      return 0.0;
    });
    // Removed length times cell area. One map of each pair counts, otherwise an axis would be
    // charged twice for the same cut.
    if (m.hacimSayar) eksenKaldirilan_[static_cast<size_t>(m.eksen)] += boy * m.du * m.dv;
  }
}

void ZBuffer6Motoru::takimUygula(Vec3<double> p, const TakimGeo& takim) {
  Kesici k;
  if (!kuruldu_ || !sonlu(p) || !kesiciHazirla(takim, k)) return;
  // A standing tool is passed as a move whose ends coincide.
  hareketKes(KesimHareketi{p, p, 0}, k);
}

void ZBuffer6Motoru::sweptUygula(Vec3<double> a, Vec3<double> b, const TakimGeo& takim) {
  Kesici k;
  if (!kuruldu_ || !sonlu(a) || !sonlu(b) || !kesiciHazirla(takim, k)) return;
  bool kirpildi = false;
  hareketKes(hareketHazirla(a, b, cozunurluk_, kirpildi), k);
}

bool ZBuffer6Motoru::icerideMi(Vec3<double> x) {
  if (!kuruldu_ || !sonlu(x)) return false;
  const YukseklikHaritasi& m = haritalar_[4];
  if (m.nu == 0 || m.nv == 0) return false;
  // Tests the point itself, as a rim cell whose centre lies inside the cylinder also covers points
  // outside it.
  if (silindirYaricapi_ >= 0 &&
      (x.x - merkez_.x) * (x.x - merkez_.x) + (x.y - merkez_.y) * (x.y - merkez_.y) >
          silindirYaricapi_ * silindirYaricapi_)
    return false;
  const double cu = (x.x - m.uBaslangic) / m.du, cv = (x.y - m.vBaslangic) / m.dv;
  // The far edges count as outside, and the casts below rely on values that are not negative and
  // stay within the grid.
  if (cu < 0 || cv < 0 || cu >= m.nu || cv >= m.nv) return false;
  const size_t c = static_cast<size_t>(cu) + static_cast<size_t>(cv) * m.nu;
  return m.dolu[c] && m.altlar[c] <= x.z && x.z <= m.ustler[c];
}

void ZBuffer6Motoru::sifirla() {
  if (!kuruldu_) return;
  eksenKaldirilan_ = {0.0, 0.0, 0.0};
  // The maps keep the sizes, origins and radius set by kur, so columns outside a cylinder stock
  // come back empty.
  for (auto& m : haritalar_) haritaDoldur(m);
}

void ZBuffer6Motoru::meshCikar(MeshVeri& mesh) {
  mesh.temizle();
  const YukseklikHaritasi& m = haritalar_[4];
  if (!kuruldu_ || m.nu == 0 || m.nv == 0) return;
  const size_t n = static_cast<size_t>(m.nu) * m.nv;
  bosAlt_.resize(n);
  bosUst_.resize(n);
  for (size_t c = 0; c < n; ++c) {
    // NaN tells yukseklikMeshi that a column is empty; the heights left in such a cell carry no
    // meaning.
    bosAlt_[c] = m.dolu[c] ? m.altlar[c] : NAN;
    bosUst_[c] = m.dolu[c] ? m.ustler[c] : NAN;
  }
  yukseklikMeshi(mesh, m.nu, m.nv, m.uBaslangic, m.vBaslangic, m.du, m.dv, bosAlt_.data(), bosUst_.data());
}

}  // namespace zerka::kutuk
