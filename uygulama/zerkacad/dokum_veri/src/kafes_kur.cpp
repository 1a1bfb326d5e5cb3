/*
 * Lays a grid of cubic cells over a padded box and decides for each cell whether it is mould,
 * metal core or metal skin. kafesKur comes first and sizes the grid; the marking functions return
 * at once on an unusable lattice. hucreleriIsaretle then classifies all cells against the part's
 * triangles, and besleyiciVeYolluklariIsaretle adds feeders and runners on top. Both work from
 * cell centres and leave the skin to one shared pass, which depends on the finished core. Failure
 * is signalled by zero counts, and each new layout or marking takes a fresh layout number.
 */
#include "zerka/dokum/kafes_kur.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/ic_test_dizini.h"

namespace zerka::dokum {

namespace {

// Zero counts alone make the lattice invalid; the cell vectors keep their old contents. The new
// number stops figures kept for the previous layout from matching.
void sayilariSifirla(VoxelKafes& kafes) {
  kafes.nx = kafes.ny = kafes.nz = 0;
  kafes.nesil = yeniKafesNesli();
}

// The message is logged before it is moved into `hata`, since the move may leave it empty. `hata`
// may be null.
bool reddet(VoxelKafes& kafes, std::string* hata, std::string mesaj) {
  sayilariSifirla(kafes);
  gunlukUyari("{}", mesaj);
  if (hata) *hata = std::move(mesaj);
  return false;
}

bool sonlu(const Vec3<double>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Physical memory in bytes; 0 when the system does not say.
uint64_t fizikselBellek() {
  const long sayfa = sysconf(_SC_PHYS_PAGES);
  const long boyut = sysconf(_SC_PAGE_SIZE);
  if (sayfa <= 0 || boyut <= 0) return 0;
  return static_cast<uint64_t>(sayfa) * static_cast<uint64_t>(boyut);
}

// Unit vector against gravity, along which feeders rise: gravity along +x makes them rise along
// -x.
Vec3<double> yukari(const DokumKurulum& kurulum) {
  const Vec3<float>& g = kurulum.yercekimiYonu;
  return -Vec3<double>{g.x, g.y, g.z}.birim();
}

Vec3<double> genis(const Vec3<float>& v) { return {v.x, v.y, v.z}; }

// Kind 2 for every kind-0 cell with a kind-1 face neighbour. Only kind 1 is read, so the pass
// does not depend on its order. Every marking of cells ends here: the cells get a new layout
// number.
void kabukGecisi(VoxelKafes& kafes) {
  kafes.nesil = yeniKafesNesli();
  const int nx = static_cast<int>(kafes.nx), ny = static_cast<int>(kafes.ny), nz = static_cast<int>(kafes.nz);
  const size_t sx = 1, sy = kafes.nx, sz = static_cast<size_t>(kafes.nx) * kafes.ny;
  uint8_t* tur = kafes.hucreTuru.data();
  // Kind 2 is written only where kind 0 was, and kind 0/2 cells are never read as kind 1: the
  // layers may run in parallel.
#pragma omp parallel for schedule(static) if (kafes.hucreSayisi() > 20000)
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const size_t c = i + sy * j + sz * k;
        if (tur[c] != HUCRE_KALIP) continue;
        // Each index test comes before its read, so a border cell neither leaves the array nor
        // takes the end of the next row for a neighbour.
        const bool komsu =
            (i > 0 && tur[c - sx] == HUCRE_METAL) || (i + 1 < nx && tur[c + sx] == HUCRE_METAL) ||
            (j > 0 && tur[c - sy] == HUCRE_METAL) || (j + 1 < ny && tur[c + sy] == HUCRE_METAL) ||
            (k > 0 && tur[c - sz] == HUCRE_METAL) || (k + 1 < nz && tur[c + sz] == HUCRE_METAL);
        if (komsu) tur[c] = HUCRE_KABUK;
      }
}

}  // namespace

// `cozunurluk` is written only on success. The finite test comes first, because NaN differs from
// its own floor and would otherwise be reported as a fraction. The range is checked before the
// cast, as converting a double too large for uint32_t is undefined.
bool cozunurlukDonustur(double deger, uint32_t& cozunurluk, std::string* hata) {
  std::string mesaj;
  if (!std::isfinite(deger))
    mesaj = "Çözünürlük geçersiz (sayı değil)";
  else if (deger != std::floor(deger))
    mesaj = fmt::format("Çözünürlük tam sayı olmalı: {}", deger);
  else if (deger < ENAZ_COZUNURLUK || deger > AZAMI_COZUNURLUK)
    mesaj = fmt::format("Çözünürlük {} ile {} arasında olmalı: {}", ENAZ_COZUNURLUK, AZAMI_COZUNURLUK, deger);
  if (!mesaj.empty()) {
    if (hata) *hata = std::move(mesaj);
    return false;
  }
  cozunurluk = static_cast<uint32_t>(deger);
  return true;
}

// The longest padded side is divided into `cozunurluk` cells and the other sides take as many
// cells of that size as cover them. A 10 mm cube with `pay` 0.4 becomes 18 mm wide, so resolution
// 40 gives cells of 0.45 mm, 40 on each axis. A 100 x 50 x 0.5 plate gets cells of 4.5 mm, hence
// 40 x 20 x 1. An unusable box fails without a message; exceeding a limit also fills `hata`.
bool kafesKur(VoxelKafes& kafes, const SinirKutusuD& kutu, uint32_t cozunurluk, double pay, double birimOlcek,
              std::string* hata) {
  if (!kutu.gecerli() || cozunurluk == 0) {
    sayilariSifirla(kafes);
    return false;
  }
  if (cozunurluk > AZAMI_COZUNURLUK)
    return reddet(kafes, hata,
                  fmt::format("Çözünürlük çok yüksek: {} (en çok {})", cozunurluk, AZAMI_COZUNURLUK));
  const Vec3<double> e = kutu.boyut();
  // Written as a negated "greater than", so that a NaN extent is refused along with a flat box.
  if (!(e.x > 0 && e.y > 0 && e.z > 0) || !sonlu(e)) {
    sayilariSifirla(kafes);
    return false;
  }
  // The margin is a share of each axis's own extent, added on both sides; a negative share counts
  // as none.
  const Vec3<double> m = e * std::max(pay, 0.0);
  const Vec3<double> lo = kutu.min - m;
  const Vec3<double> hi = kutu.max + m;
  const Vec3<double> ep = hi - lo;
  const double h = std::max({ep.x, ep.y, ep.z}) / cozunurluk;
  // A zero, negative or non-finite scale falls back to 1.
  const double olcek = birimOlcek > 0 && std::isfinite(birimOlcek) ? birimOlcek : 1.0;
  if (!(h > 0) || !std::isfinite(h) || !sonlu(ep)) {
    sayilariSifirla(kafes);
    return false;
  }
  // The counts are at most the resolution (plus rounding) and their product is taken in 64 bits,
  // so neither can wrap before the limits below are checked.
  const uint64_t nx = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(ep.x / h)));
  const uint64_t ny = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(ep.y / h)));
  const uint64_t nz = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(ep.z / h)));
  const uint64_t n = nx * ny * nz;
  if (n > AZAMI_HUCRE_SAYISI)
    return reddet(kafes, hata,
                  fmt::format("Kafes çok büyük: {} x {} x {} = {} hücre (en çok {}); çözünürlüğü düşürün", nx,
                              ny, nz, n, AZAMI_HUCRE_SAYISI));
  // Checked before any vector is resized. A lattice may claim at most half of the physical memory,
  // and the check is skipped when that amount is unknown.
  const uint64_t gereken = n * KAFES_HUCRE_BAYTI;
  const uint64_t bellek = fizikselBellek();
  if (bellek != 0 && gereken > bellek / 2)
    return reddet(kafes, hata,
                  fmt::format("Kafes için bellek yetmiyor: {} MB gerekli, en çok {} MB kullanılabilir; "
                              "çözünürlüğü düşürün",
                              gereken >> 20, (bellek / 2) >> 20));

  kafes.hucreBoyu = h;
  kafes.birimOlcek = olcek;
  kafes.nx = static_cast<uint32_t>(nx);
  kafes.ny = static_cast<uint32_t>(ny);
  kafes.nz = static_cast<uint32_t>(nz);
  kafes.koken = lo;
  // genislet only ever grows a box, so it must start empty or the bounds of a previous lattice
  // would survive in it.
  kafes.sinirKutusu = SinirKutusuD{};
  kafes.sinirKutusu.genislet(lo);
  kafes.sinirKutusu.genislet(hi);
  kafes.sicaklik.assign(n, 0.0);
  kafes.entalpi.assign(n, 0.0);
  kafes.katiOran.assign(n, 0.0);
  kafes.hucreTuru.assign(n, HUCRE_KALIP);
  kafes.nesil = yeniKafesNesli();
  return true;
}

// Möller-Trumbore test: `u` and `v` are the hit's barycentric coordinates, and the last value is
// its distance along `yon`. Edges and corners count as hits, and dividing by the signed
// determinant makes the winding irrelevant. A hit at or behind the start does not count.
bool isinUcgenKesisimi(const Vec3<double>& baslangic, const Vec3<double>& yon, const Vec3<double>& a,
                       const Vec3<double>& b, const Vec3<double>& c) {
  const Vec3<double> e1 = b - a;
  const Vec3<double> e2 = c - a;
  const Vec3<double> h = yon.capraz(e2);
  const double det = e1.nokta(h);
  // A determinant near zero means a ray parallel to the plane or a triangle without area; the
  // division below needs it ruled out.
  if (std::abs(det) < 1e-12) return false;
  const double f = 1.0 / det;
  const Vec3<double> s = baslangic - a;
  const double u = f * s.nokta(h);
  if (u < 0.0 || u > 1.0) return false;
  const Vec3<double> q = s.capraz(e1);
  const double v = f * yon.nokta(q);
  if (v < 0.0 || u + v > 1.0) return false;
  return f * e2.nokta(q) > 1e-9;
}

// Shared by icerideMi and IcTestDizini, which must use the same rays to agree on points lying on
// the surface. Each direction has three non-zero components, so no ray runs within an axis-aligned
// face.
const Vec3<double>* icTestYonleri() {
  static const Vec3<double> yonler[3] = {Vec3<double>{0.7139, 0.4113, 0.5667}.birim(),
                                         Vec3<double>{0.5231, 0.8112, 0.2593}.birim(),
                                         Vec3<double>{0.2887, 0.3491, 0.8913}.birim()};
  return yonler;
}

// A ray leaving a closed surface from inside crosses it an odd number of times. A ray through a
// shared edge can count both triangles and get the parity wrong, so two of three rays must agree.
// Every triangle is tested for each ray; IcTestDizini reaches the same answer through bins.
bool icerideMi(const UcgenCorbasi& corba, const Vec3<double>& nokta) {
  if (corba.koseler.empty()) return false;
  const Vec3<double>* yonler = icTestYonleri();
  const std::vector<Vec3<double>>& k = corba.koseler;
  int oy = 0;
  for (int y = 0; y < 3; ++y) {
    uint32_t vurus = 0;
    for (size_t t = 0; t + 2 < k.size(); t += 3)
      vurus += isinUcgenKesisimi(nokta, yonler[y], k[t], k[t + 1], k[t + 2]) ? 1u : 0u;
    oy += (vurus & 1u) ? 1 : 0;
  }
  return oy >= 2;
}

// Every cell is rewritten, so feeders and runners marked earlier are lost and have to be marked
// again afterwards.
void hucreleriIsaretle(VoxelKafes& kafes, const UcgenCorbasi& corba) {
  if (!kafes.gecerli()) return;
  // The index keeps a pointer to `corba` rather than a copy, so the soup must outlive it. It is
  // built once here and only read by the parallel loop.
  const IcTestDizini dizin(corba);
  const int nx = static_cast<int>(kafes.nx), ny = static_cast<int>(kafes.ny), nz = static_cast<int>(kafes.nz);
  uint8_t* tur = kafes.hucreTuru.data();
  // Each cell is decided alone; rows near the body cost more, hence the dynamic schedule.
#pragma omp parallel for schedule(dynamic, 1) collapse(2) if (kafes.hucreSayisi() > 4096)
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        tur[kafes.indeks(i, j, k)] = dizin.icerideMi(kafes.hucreMerkezi(i, j, k)) ? HUCRE_METAL : HUCRE_KALIP;
  kabukGecisi(kafes);
}

// Adds a cube of half-width equal to the radius around both ends of each active feeder and each
// point of an active runner. A feeder at z = 10, 12 high and 8 across, pushes the top to 10 + 12 +
// 4 = 26. A runner with a single point still grows the box, although it marks no cells.
void kurulumSiniriniGenislet(SinirKutusuD& kutu, const DokumKurulum& kurulum) {
  const Vec3<double> up = yukari(kurulum);
  for (const DokumBesleyici& b : kurulum.besleyiciler) {
    if (!b.aktif) continue;
    const double r = 0.5 * b.cap;
    const Vec3<double> taban = genis(b.konum);
    const Vec3<double> tepe = taban + up * b.yukseklik;
    const Vec3<double> rr{r, r, r};
    kutu.genislet(taban - rr);
    kutu.genislet(taban + rr);
    kutu.genislet(tepe - rr);
    kutu.genislet(tepe + rr);
  }
  for (const DokumYolluk& y : kurulum.yolluklar) {
    if (!y.aktif) continue;
    // Radius of the circle with the runner's cross-section: an area of 200 gives about 7.98. A
    // negative area counts as zero.
    const double R = std::sqrt(std::max(y.kesitAlani, 0.0) / std::numbers::pi);
    const Vec3<double> rr{R, R, R};
    for (const Vec3<float>& p : y.noktalar) {
      kutu.genislet(genis(p) - rr);
      kutu.genislet(genis(p) + rr);
    }
  }
}

// Gives inclusive index ranges cut to the lattice, or `bos` when the box misses it. With ten 1 mm
// cells from the origin, -5 to 3.1 gives 0..3 and 9.99 to 50 gives 9..9.
HucreAraligi hucreAraligi(const VoxelKafes& kafes, const Vec3<double>& min, const Vec3<double>& max) {
  HucreAraligi a;
  if (!kafes.gecerli() || !(kafes.hucreBoyu > 0)) return a;
  const double h = kafes.hucreBoyu;
  // Floors are clamped in double first, so a box far away cannot overflow the int conversion.
  auto taban = [h](double x, double o, uint32_t n) {
    // The limits reach one step beyond the valid indices on purpose. A box wholly below ends at -1
    // and one wholly above starts at n, so the range comes out reversed and is recognised as
    // empty.
    return static_cast<int>(std::clamp(std::floor((x - o) / h), -1.0, static_cast<double>(n)));
  };
  a.i0 = std::max(0, taban(min.x, kafes.koken.x, kafes.nx));
  a.i1 = std::min(static_cast<int>(kafes.nx) - 1, taban(max.x, kafes.koken.x, kafes.nx));
  a.j0 = std::max(0, taban(min.y, kafes.koken.y, kafes.ny));
  a.j1 = std::min(static_cast<int>(kafes.ny) - 1, taban(max.y, kafes.koken.y, kafes.ny));
  a.k0 = std::max(0, taban(min.z, kafes.koken.z, kafes.nz));
  a.k1 = std::min(static_cast<int>(kafes.nz) - 1, taban(max.z, kafes.koken.z, kafes.nz));
  a.bos = a.i1 < a.i0 || a.j1 < a.j0 || a.k1 < a.k0;
  return a;
}

// `eksen` must have unit length, since the projection `s` is compared directly with the height.
// Points on the wall and on both end faces count as inside.
bool silindirIcindeMi(const Vec3<double>& p, const Vec3<double>& taban, const Vec3<double>& eksen,
                      double yukseklik, double yaricap) {
  const Vec3<double> d = p - taban;
  const double s = d.nokta(eksen);
  if (s < 0 || s > yukseklik) return false;
  return (d - eksen * s).uzunlukKare() <= yaricap * yaricap;
}

// The projection is clamped to the segment, so beyond an end the distance is to that end point:
// from (-1, 1, 0) to the segment (0, 0, 0)-(1, 0, 0) it is 2, squared. A segment of almost no
// length is treated as its point `a`, which avoids dividing by zero.
double parcaUzaklikKaresi(const Vec3<double>& p, const Vec3<double>& a, const Vec3<double>& b) {
  const Vec3<double> ab = b - a;
  const double L2 = ab.uzunlukKare();
  const double t = L2 <= 1e-18 ? 0.0 : std::clamp((p - a).nokta(ab) / L2, 0.0, 1.0);
  return (p - (a + ab * t)).uzunlukKare();
}

// kabukGecisi only adds skin, so the old skin goes back to mould first; otherwise cells that no
// longer touch the core would stay metal.
void kabukIsaretle(VoxelKafes& kafes) {
  if (!kafes.gecerli()) return;
  for (uint8_t& t : kafes.hucreTuru)
    if (t == HUCRE_KABUK) t = HUCRE_KALIP;
  kabukGecisi(kafes);
}

// Turns mould or skin cells into core where their centre lies in an active feeder or runner. If no
// centre does, the cells and the layout number stay as they were.
void besleyiciVeYolluklariIsaretle(VoxelKafes& kafes, const DokumKurulum& kurulum) {
  if (!kafes.gecerli()) return;
  const Vec3<double> up = yukari(kurulum);
  bool degisti = false;
  // Tests only the cells in the box around the axis a-b widened by `r`. That box must contain the
  // whole shape `icinde` describes, or part of it would go unmarked.
  auto gez = [&](const Vec3<double>& a, const Vec3<double>& b, double r, auto&& icinde) {
    const Vec3<double> rr{r, r, r};
    const Vec3<double> lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Vec3<double> hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    const HucreAraligi ar = hucreAraligi(kafes, lo - rr, hi + rr);
    if (ar.bos) return;
    for (int k = ar.k0; k <= ar.k1; ++k)
      for (int j = ar.j0; j <= ar.j1; ++j)
        for (int i = ar.i0; i <= ar.i1; ++i)
          if (icinde(kafes.hucreMerkezi(i, j, k))) {
            kafes.hucreTuru[kafes.indeks(i, j, k)] = HUCRE_METAL;
            degisti = true;
          }
  };
  for (const DokumBesleyici& bs : kurulum.besleyiciler) {
    if (!bs.aktif) continue;
    const double r = 0.5 * bs.cap;
    const Vec3<double> taban = genis(bs.konum);
    const Vec3<double> tepe = taban + up * bs.yukseklik;
    gez(taban, tepe, r,
        [&](const Vec3<double>& p) { return silindirIcindeMi(p, taban, up, bs.yukseklik, r); });
  }
  for (const DokumYolluk& y : kurulum.yolluklar) {
    // Fewer than two points make no segment to mark.
    if (!y.aktif || y.noktalar.size() < 2) continue;
    const double R = std::sqrt(std::max(y.kesitAlani, 0.0) / std::numbers::pi);
    for (size_t s = 0; s + 1 < y.noktalar.size(); ++s) {
      const Vec3<double> a = genis(y.noktalar[s]), b = genis(y.noktalar[s + 1]);
      // Distance to the segment gives each piece rounded ends, which close the gaps at bends. With
      // zero area only centres exactly on the line are marked.
      gez(a, b, R, [&](const Vec3<double>& p) { return parcaUzaklikKaresi(p, a, b) <= R * R; });
    }
  }
  if (degisti) kabukIsaretle(kafes);  // a new layout number with it
}

}  // namespace zerka::dokum
