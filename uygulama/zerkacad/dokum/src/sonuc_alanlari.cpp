/*
 * Turns solver output into a list of named per-cell result fields with display ranges, and
 * estimates moduli from the lattice. sonucAlanlariOlustur checks the array sizes and hands over to
 * katilasmaGrubu and dolumGrubu, which fill the fields and pass them through alanEkle for their
 * ranges. A value of -1 means no value for that cell, and aralikHesapla leaves such cells out. For
 * the moduli, gatingHucreleri labels cells as part, feeder or runner, and modulHesapla counts
 * volume and mould faces for one label.
 */
#include "zerka/dokum/sonuc_alanlari.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/kafes_kur.h"
#include "zerka/dokum/sicak_yirtilma.h"

namespace zerka::dokum {

namespace {

// The cells start at -1, the mark for no value. Callers that receive a complete array pass n = 0
// and put the array in afterwards.
SonucAlani alanYap(const char* ad, const char* birim, std::string aciklama, bool yaklasik, bool dolumAlani,
                   size_t n) {
  SonucAlani a;
  a.ad = ad;
  a.birim = birim;
  a.aciklama = std::move(aciklama);
  a.yaklasik = yaklasik;
  a.dolumAlani = dolumAlani;
  a.degerler.assign(n, -1.0f);
  return a;
}

void alanEkle(SonucAlanlari& liste, SonucAlani alan, const SonucAlaniParametreleri& p) {
  aralikHesapla(alan, p.altQuantil, p.ustQuantil);
  liste.alanlar.push_back(std::move(alan));
}

// Face neighbours of cell (i, j, k) along `eksen`: -1 when beyond the lattice.
inline int64_t komsu(const VoxelKafes& k, uint32_t i, uint32_t j, uint32_t kk, int eksen, int yon) {
  int64_t a[3] = {i, j, kk};
  const int64_t n[3] = {k.nx, k.ny, k.nz};
  a[eksen] += yon;
  if (a[eksen] < 0 || a[eksen] >= n[eksen]) return -1;
  return k.indeks(uint32_t(a[0]), uint32_t(a[1]), uint32_t(a[2]));
}

// The Niyama field's scale: from 0 to NIYAMA_OLCEGI times the alloy's critical value, so that the
// band where shrinkage porosity forms (below it) takes a third of the colours whatever the
// largest values (a few cells near the surface reach hundreds); the description states the
// scale and the field's own range.
constexpr double NIYAMA_OLCEGI = 3.0;

// Has to run after aralikHesapla: it replaces the quantile range and prints the smallest and
// largest values found there. A critical value of 1 gives a scale of 0 to 3.
void niyamaOlcegiKur(SonucAlani& f, const Alasim& alasim) {
  const double kritik = alasim.kritikNiyama();
  f.aralikMin = 0.0f;
  f.aralikMaks = float(NIYAMA_OLCEGI * kritik);
  f.sabitOlcek = true;
  f.aciklama += fmt::format(" · ölçek 0–{:.2f} (kritik {:.2f}); alanın aralığı {:.3g}–{:.3g}", f.aralikMaks,
                            kritik, f.enKucuk, f.enBuyuk);
}

// Nine fields from the solidification result, then the feeding modulus and the hot-tearing group
// where those can be computed. It indexes the arrays without checks, so the caller must have
// matched their sizes to the lattice.
void katilasmaGrubu(SonucAlanlari& liste, const VoxelKafes& kafes, const KatilasmaSonuc& s,
                    const Alasim& alasim, const SonucAlaniParametreleri& p) {
  const size_t n = kafes.hucreSayisi();
  std::vector<SonucAlani> a;
  // The loop below addresses these by position, 0 to 8, so the order of the calls is fixed.
  a.push_back(alanYap("Sıcaklık (Son)", "°C", "Katılaşma sonu sıcaklık alanı", false, false, n));
  a.push_back(alanYap("Katı Oran", "", "Katı oran fs [0-1] (son durum)", false, false, n));
  a.push_back(alanYap("Katılaşma Süresi", "s", "Hücrenin tam katılaştığı an (FSTIME)", false, false, n));
  a.push_back(alanYap("Hot-Spot (FSTime %)", "%",
                      "Katılaşma süresi / en geç hücre × 100 — %100 bölgeler besleyici adayı", false, false,
                      n));
  a.push_back(alanYap("Soğuma Hızı", "°C/s",
                      "Katılaşma anı soğuma hızı Ṙ — SDAS ilişkisinin tersinden: Ṙ=(K·10⁶/λ₂)³", false, false,
                      n));
  a.push_back(alanYap("Sıcaklık Gradyanı", "°C/mm",
                      "Katılaşma anı |∇T| — Niyama tanımının tersinden: G=Ny·√Ṙ", false, false, n));
  a.push_back(alanYap("Yerel Katılaşma Süresi", "s", "Likidus→solidus yerel süre ≈ ΔT_donma/Ṙ (yaklaşık)",
                      true, false, n));
  a.push_back(alanYap("Niyama", "(°C·s)^½/mm", "Ny=G/√Ṙ — düşük değer = merkez-hattı çekme porozitesi riski",
                      false, false, n));
  a.push_back(alanYap("SDAS", "µm", "İkincil dendrit kol aralığı λ₂=K·Ṙ^(−⅓) — küçük = ince mikro-yapı",
                      false, false, n));
  const double tHot = std::max(s.sicakNoktaSuresi, 1e-30);
  const double donma = std::max(alasim.likidus - alasim.solidus, 0.0);
  for (size_t c = 0; c < n; ++c) {
    if (!kafes.metalMi(uint32_t(c))) continue;
    a[0].degerler[c] = float(s.sonSicaklik[c]);
    a[1].degerler[c] = float(kafes.katiOran[c]);
    const double t = s.katilasmaZamani[c];
    if (t >= 0.0) {
      a[2].degerler[c] = float(t);
      // A cell that froze at 30 s, with the latest at 120 s, shows 25 %.
      a[3].degerler[c] = float(100.0 * t / tHot);
    }
    const double l2 = s.sdas[c];
    // Without an arm spacing there is no cooling rate to derive, and fields 4 to 8 keep -1.
    if (l2 > 0.0) {
      const double r = sogumaHiziSdas(l2, alasim.sdasKatsayisi);
      const double ny = s.niyama[c];
      a[4].degerler[c] = float(r);
      a[5].degerler[c] = float(ny * std::sqrt(std::max(r, 0.0)));
      if (r > 1e-12 && donma > 0.0) a[6].degerler[c] = float(donma / r);
      a[7].degerler[c] = float(ny);
      a[8].degerler[c] = float(l2);
    }
  }
  for (SonucAlani& x : a) alanEkle(liste, std::move(x), p);
  // Niyama is the last but one of the nine just added, so this has to stay ahead of the fields
  // appended below.
  niyamaOlcegiKur(liste.alanlar[liste.alanlar.size() - 2], alasim);

  const ModulAnalizi m = modulHesapla(kafes);
  if (m.gecerli) {
    SonucAlani f = alanYap("Feedmod", "cm",
                           "Besleme modülü M=√(t/C) (Chvorinov tersi; C = t_maks/M_parça² — methoding V/A "
                           "modülüyle öz-kalibre). "
                           "Yüksek modül = en geç katılaşan bölge; eşik taramasında en son besleyici kalmalı",
                           true, false, n);
    // Freezing time grows with the square of the modulus, so the latest cell gets the casting's
    // modulus and one freezing in a quarter of the time gets half. The 0.1 turns mm into cm: a
    // modulus of 12 mm gives 0.6 cm there.
    for (size_t c = 0; c < n; ++c) {
      const double t = s.katilasmaZamani[c];
      if (kafes.metalMi(uint32_t(c)) && t > 0.0) f.degerler[c] = float(0.1 * m.modul * std::sqrt(t / tHot));
    }
    alanEkle(liste, std::move(f), p);
  }

  SicakYirtilmaAyar ya;  // 0.9..0.99, 0.4..0.9, 25 °C, scale 1.0, floor 0.001
  SicakYirtilmaSonucu y = sicakYirtilmaHesapla(kafes, s, alasim, ya);
  // The fields added so far stay in the list; only the tearing and distortion ones are left out.
  if (!y.gecerli) return;
  SonucAlani csc = alanYap("Sıcak Yırtılma (CSC)", "",
                           "Clyne-Davies kırılganlık: κ=t_hassas/t_rahat alaşım oranı × yerel hassas-pencere "
                           "(0.9<fs<0.99) süresi / parça medyanı — yavaş soğuyan kalın kesit yüksek risk",
                           false, false, 0);
  csc.degerler = std::move(y.cscIndeksi);
  SonucAlani rdg =
      alanYap("Sıcak Yırtılma (RDG)≈", "",
              "RDG-tabanlı (Rappaz-Drezet-Gremaud 1999) boyutsuz HCS: termal gerinim uyumsuzluğu × "
              "Carman-Kozeny drenaj direnci / Niyama besleme kabiliyeti — tam basınç integrali yerine "
              "basitleştirilmiş indeks",
              true, false, 0);
  rdg.degerler = std::move(y.rdgIndeksi);
  SonucAlani crp = alanYap(
      "Çarpılma Riski≈", "",
      fmt::format(
          "Termal büzülme uyumsuzluğu: komşu katılaşma-zamanı farkı × α × ΔT — asimetrik soğuma (chill) "
          "yüksek risk; parça geneli maks sapma tahmini ≈ {:.3f} mm (kaba, ilk-mertebe)",
          y.azamiSapma),
      true, false, 0);
  crp.degerler = std::move(y.carpilmaRiski);
  alanEkle(liste, std::move(csc), p);
  alanEkle(liste, std::move(rdg), p);
  alanEkle(liste, std::move(crp), p);
}

void dolumGrubu(SonucAlanlari& liste, const VoxelKafes& kafes, const DolumSonuc& d,
                const SonucAlaniParametreleri& p) {
  const size_t n = kafes.hucreSayisi();
  const double tf = d.dolumSuresi;
  SonucAlani zaman = alanYap("Dolum Zamanı", "s", "Cephenin hücreye varış anı (Fill Time)", false, true, n);
  SonucAlani cephe =
      alanYap("Cephe Sıcaklığı", "°C", "Cephe hücreye ulaştığındaki metal sıcaklığı", false, true, n);
  SonucAlani hiz = alanYap("Cephe Hızı", "m/s",
                           "Yaklaşık cephe ilerleme hızı |∇t_varış|⁻¹ — SPH/NS çözücüsü gelince gerçek hız "
                           "alanıyla değişecek (arayüz aynı)",
                           true, true, 0);
  SonucAlani akis =
      alanYap("Akış Uzunluğu", "mm", "Girişten kat edilen geodezik yol — uzun yol = soğuma/misrun riski",
              false, true, 0);
  SonucAlani duvar =
      alanYap("Duvar Temas Süresi", "s", "Sınır hücrede ergiyik-kalıp temas süresi (kum yanığı/penetrasyon)",
              false, true, n);
  SonucAlani yas = alanYap("Ergiyik Yaşı", "s",
                           "Hücredeki metalin dolum sonuna dek geçirdiği süre (oksit/film riski; yaklaşık — "
                           "parçacık izlemesi SPH sonrası)",
                           true, true, n);
  SonucAlani kaynak =
      alanYap("Malzeme Kaynağı", "",
              "Hücreye İLK ulaşan giriş numarası (Material Trace yaklaşık; karışma sınırları = renk "
              "sınırları)",
              true, true, n);
  // Both arrays are optional. Without temperatures that field is still listed, with -1 throughout,
  // while a source field without any inlet number is dropped.
  const bool cepheVar = d.cepheSicakligi.size() == n;
  const bool kaynakVar = d.kaynakGiris.size() == n;
  bool kaynakDegerVar = false;
  for (size_t c = 0; c < n; ++c) {
    const double ta = d.varisZamani[c];
    // Mould cells and cells the metal did not reach keep -1 in the fields filled here.
    if (!kafes.metalMi(uint32_t(c)) || ta < 0.0) continue;
    zaman.degerler[c] = float(ta);
    if (cepheVar) cephe.degerler[c] = float(d.cepheSicakligi[c]);
    // Time from arrival to the end of filling: arrival at 2 s of 5 s gives 3 s. The age takes it
    // for each filled cell, the wall contact for shell cells only.
    const float kalan = float(std::max(tf - ta, 0.0));
    if (kafes.hucreTuru[c] == HUCRE_KABUK) duvar.degerler[c] = kalan;
    yas.degerler[c] = kalan;
    // 0xFFFF marks a cell without an inlet; the others count from 1 on display, so inlet 0 shows
    // as 1.
    if (kaynakVar && d.kaynakGiris[c] != 0xFFFF) {
      kaynak.degerler[c] = float(d.kaynakGiris[c]) + 1.0f;
      kaynakDegerVar = true;
    }
  }
  hiz.degerler = cepheHiziAlani(kafes, d.varisZamani, p.cepheHiziSiniri);
  akis.degerler = akisUzunluguAlani(kafes, d);
  alanEkle(liste, std::move(zaman), p);
  alanEkle(liste, std::move(cephe), p);
  alanEkle(liste, std::move(hiz), p);
  alanEkle(liste, std::move(akis), p);
  alanEkle(liste, std::move(duvar), p);
  alanEkle(liste, std::move(yas), p);
  if (kaynakVar && kaynakDegerVar) alanEkle(liste, std::move(kaynak), p);
}

}  // namespace

// Takes the display range from two quantiles, so a few extreme values don't stretch the colours;
// the true extremes are kept beside it. Negative values are left out, and a field with nothing
// left gets zeros for all four figures.
void aralikHesapla(SonucAlani& alan, double altQ, double ustQ) {
  std::vector<float> v;
  v.reserve(alan.degerler.size());
  for (float x : alan.degerler)
    if (x >= 0.0f) v.push_back(x);
  alan.altQuantil = float(altQ);
  alan.ustQuantil = float(ustQ);
  if (v.empty()) {
    alan.aralikMin = alan.aralikMaks = alan.enKucuk = alan.enBuyuk = 0.0f;
    return;
  }
  const auto [kucuk, buyuk] = std::minmax_element(v.begin(), v.end());
  alan.enKucuk = *kucuk;
  alan.enBuyuk = *buyuk;
  const size_t m = v.size();
  auto quantil = [&](double q) {
    // Rounded down to an existing value: with 9 values, 0.25 gives position 2. The clamp keeps
    // quantiles outside 0 to 1 within the array.
    const size_t pos = size_t(std::floor(std::clamp(q * double(m - 1), 0.0, double(m - 1))));
    // Puts only the wanted element in place and reorders the rest, which costs less than a sort;
    // `v` is a copy, so the field keeps its cell order.
    std::nth_element(v.begin(), v.begin() + ptrdiff_t(pos), v.end());
    return v[pos];
  };
  alan.aralikMin = quantil(altQ);
  alan.aralikMaks = quantil(ustQ);
  if (alan.aralikMin > alan.aralikMaks) std::swap(alan.aralikMin, alan.aralikMaks);
}

// Inverts λ = K·Ṙ^(-1/3) with λ in µm. For K = 5e-5, a spacing of 50 gives 1 and a spacing of 25
// gives 2³ = 8. Input of zero or less returns 0.
double sogumaHiziSdas(double sdasUm, double sdasKatsayisi) {
  if (!(sdasUm > 0.0) || !(sdasKatsayisi > 0.0)) return 0.0;
  const double x = sdasKatsayisi * 1e6 / sdasUm;
  return x * x * x;
}

ModulAnalizi modulHesapla(const VoxelKafes& kafes) { return modulHesapla(kafes, {}, 0); }

// Volume is the number of cells in the group, surface the number of their faces towards the mould.
// A solid cube 10 cells wide with cells of 1 gives 1000 / 600 = 1.67. Slanted walls count as
// steps, which makes their surface larger than the true one.
ModulAnalizi modulHesapla(const VoxelKafes& kafes, const std::vector<uint8_t>& gruplar, uint8_t grup) {
  ModulAnalizi m;
  const size_t n = kafes.hucreSayisi();
  if (!kafes.gecerli() || kafes.hucreTuru.size() != n) return m;
  // Without labels of matching size the inside cells all belong to group 0, and other groups come
  // out invalid.
  const bool ayir = gruplar.size() == n;
  // The cast's own cells: those whose centre lies inside it (the skin cells the lattice adds
  // around the surface would count a layer of cells too many), of the part, the feeders or the
  // runners.
  const auto secili = [&](uint32_t c) { return kafes.iceriMi(c) && (ayir ? gruplar[c] : 0) == grup; };
  uint64_t hucre = 0, yuz = 0;
  for (uint32_t k = 0; k < kafes.nz; ++k)
    for (uint32_t j = 0; j < kafes.ny; ++j)
      for (uint32_t i = 0; i < kafes.nx; ++i) {
        if (!secili(kafes.indeks(i, j, k))) continue;
        ++hucre;
        // Faces towards the mould cool; a face towards another group (the neck between part and
        // feeder) does not.
        for (int e = 0; e < 3; ++e)
          for (int y = -1; y <= 1; y += 2) {
            // A face on the lattice's own border counts as mould too.
            const int64_t nb = komsu(kafes, i, j, k, e, y);
            if (nb < 0 || !kafes.iceriMi(uint32_t(nb))) ++yuz;
          }
      }
  // A group fully enclosed by other metal has no cooling face, and so no modulus.
  if (hucre == 0 || yuz == 0) return m;
  const double h = kafes.hucreBoyu;
  m.hacim = double(hucre) * h * h * h;
  m.alan = double(yuz) * h * h;
  m.modul = m.hacim / m.alan;
  m.kalinlik = 2.0 * m.modul;
  m.gecerli = true;
  return m;
}

// Labels the inside cells: 1 for feeders, 2 for runners, 0 for the rest. Returns an empty list
// when no cell was marked, which modulHesapla reads as one undivided casting.
std::vector<uint8_t> gatingHucreleri(const VoxelKafes& kafes, const DokumKurulum& kurulum) {
  std::vector<uint8_t> b;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi()) return b;
  Vec3<double> up{-kurulum.yercekimiYonu.x, -kurulum.yercekimiYonu.y, -kurulum.yercekimiYonu.z};
  const double u = up.uzunluk();
  up = u > 1e-12 ? up / u : Vec3<double>{0, 0, 1};
  bool var = false;
  b.assign(kafes.hucreSayisi(), 0);
  auto isaretle = [&](uint8_t grup, auto&& icinde) {
    for (uint32_t k = 0; k < kafes.nz; ++k)
      for (uint32_t j = 0; j < kafes.ny; ++j)
        for (uint32_t i = 0; i < kafes.nx; ++i) {
          const uint32_t c = kafes.indeks(i, j, k);
          // The first label stays, so feeders, which are marked first, win over runners where they
          // overlap.
          if (!kafes.iceriMi(c) || b[c] || !icinde(kafes.hucreMerkezi(i, j, k))) continue;
          b[c] = grup;
          var = true;
        }
  };
  for (const DokumBesleyici& bs : kurulum.besleyiciler) {
    if (!bs.aktif) continue;
    const Vec3<double> taban{bs.konum.x, bs.konum.y, bs.konum.z};
    isaretle(
        1, [&](const Vec3<double>& p) { return silindirIcindeMi(p, taban, up, bs.yukseklik, 0.5 * bs.cap); });
  }
  // Runners as the lattice marks them: every cell within the section's radius of the route.
  for (const DokumYolluk& y : kurulum.yolluklar) {
    if (!y.aktif || y.noktalar.size() < 2) continue;
    const double R = std::sqrt(std::max(y.kesitAlani, 0.0) / 3.14159265358979323846);
    for (size_t s = 0; s + 1 < y.noktalar.size(); ++s) {
      const Vec3<double> a{y.noktalar[s].x, y.noktalar[s].y, y.noktalar[s].z};
      const Vec3<double> c{y.noktalar[s + 1].x, y.noktalar[s + 1].y, y.noktalar[s + 1].z};
      isaretle(2, [&](const Vec3<double>& p) { return parcaUzaklikKaresi(p, a, c) <= R * R; });
    }
  }
  if (!var) b.clear();
  return b;
}

// Dropping the runners from a copy of the set-up leaves only labels 0 and 1; runner cells then
// count with the part.
std::vector<uint8_t> besleyiciHucreleri(const VoxelKafes& kafes, const DokumKurulum& kurulum) {
  DokumKurulum yalniz = kurulum;
  yalniz.yolluklar.clear();
  return gatingHucreleri(kafes, yalniz);
}

// Lattice estimate of the moduli, which modulleriGuncelle uses when the exact bodies give none.
// The casting volume counts all inside cells, whatever their label.
void modulleriHesapla(DokumSimulasyonu& s) {
  const std::vector<uint8_t> g = gatingHucreleri(s.kafes, s.kurulum);
  s.modul = modulHesapla(s.kafes, g, 0);
  s.besleyiciModulu = g.empty() ? ModulAnalizi{} : modulHesapla(s.kafes, g, 1);
  s.yollukModulu = g.empty() ? ModulAnalizi{} : modulHesapla(s.kafes, g, 2);
  uint64_t hucre = 0;
  for (uint32_t c = 0; c < s.kafes.hucreSayisi(); ++c) hucre += s.kafes.iceriMi(c) ? 1 : 0;
  s.dokumHacmi = double(hucre) * s.kafes.hucreBoyu * s.kafes.hucreBoyu * s.kafes.hucreBoyu;
}

std::vector<float> cepheHiziAlani(const VoxelKafes& kafes, const std::vector<double>& varis, double sinir) {
  const size_t n = kafes.hucreSayisi();
  std::vector<float> v(n, -1.0f);
  if (varis.size() != n) return v;
  // The speed the air analysis reads too; a cell with no filled neighbour shows the limit.
  for (uint32_t c = 0; c < n; ++c) {
    if (!kafes.metalMi(c) || varis[c] < 0.0) continue;
    const double h = cepheHizi(kafes, varis, c, sinir, true);
    v[c] = float(h > 0.0 ? h : sinir);
  }
  return v;
}

// Path length over cell faces from where filling began, built up in filling order: a cell takes
// the smallest length among its neighbours plus one cell. Three steps with cells of 2 give 6. A
// diagonal route adds up its face steps, so it reads longer than the straight line.
std::vector<float> akisUzunluguAlani(const VoxelKafes& kafes, const DolumSonuc& dolum) {
  const size_t n = kafes.hucreSayisi();
  std::vector<float> v(n, -1.0f);
  const std::vector<double>& t = dolum.varisZamani;
  if (t.size() != n) return v;
  std::vector<uint32_t> sira = dolum.dolumSirasi;
  // Without a stored order, cells are sorted by arrival; equal times keep their index order, so
  // the result is repeatable.
  if (sira.empty()) {
    for (uint32_t c = 0; c < n; ++c)
      if (kafes.metalMi(c) && t[c] >= 0.0) sira.push_back(c);
    std::stable_sort(sira.begin(), sira.end(), [&](uint32_t a, uint32_t b) { return t[a] < t[b]; });
  }
  const float s = float(kafes.hucreBoyu);
  const uint32_t nxy = kafes.nx * kafes.ny;
  // Relies on earlier cells coming first, because a neighbour still at -1 is not counted.
  for (uint32_t c : sira) {
    if (c >= n || !kafes.metalMi(c) || t[c] < 0.0) continue;
    // Takes the index apart again: with nx = 10 and ny = 5, cell 123 is i = 3, j = 12 % 5 = 2 and
    // k = 123 / 50 = 2.
    const uint32_t i = c % kafes.nx, j = (c / kafes.nx) % kafes.ny, k = c / nxy;
    float enAz = -1.0f;
    for (int e = 0; e < 3; ++e)
      for (int y = -1; y <= 1; y += 2) {
        const int64_t nb = komsu(kafes, i, j, k, e, y);
        if (nb < 0) continue;
        const float w = v[size_t(nb)];
        if (w >= 0.0f && (enAz < 0.0f || w < enAz)) enAz = w;
      }
    // A cell with no filled neighbour yet starts a path at 0, as at an inlet.
    v[c] = enAz < 0.0f ? 0.0f : enAz + s;
  }
  return v;
}

SonucAlanlari sonucAlanlariOlustur(const VoxelKafes& kafes, const KatilasmaSonuc& katilasma,
                                   const DolumSonuc* dolum, const Alasim& alasim,
                                   const SonucAlaniParametreleri& p) {
  SonucAlanlari liste;
  if (!kafes.gecerli() || kafes.hucreTuru.size() != kafes.hucreSayisi()) return liste;
  const size_t n = kafes.hucreSayisi();
  // The solidification group indexes these arrays by cell without further checks, so one wrong
  // size drops the whole group.
  const bool katiVar = katilasma.gecerli && katilasma.katilasmaZamani.size() == n &&
                       katilasma.niyama.size() == n && katilasma.sdas.size() == n &&
                       katilasma.sonSicaklik.size() == n && kafes.katiOran.size() == n;
  const bool dolumVar = dolum && dolum->gecerli && dolum->varisZamani.size() == n;
  if (katiVar) katilasmaGrubu(liste, kafes, katilasma, alasim, p);
  if (dolumVar) dolumGrubu(liste, kafes, *dolum, p);
  // One usable result is enough; the list then holds that group alone.
  liste.hazir = katiVar || dolumVar;
  return liste;
}

}  // namespace zerka::dokum
