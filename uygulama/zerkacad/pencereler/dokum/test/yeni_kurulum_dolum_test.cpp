// Castings set up the way the casting window sets them up (a part made with the modelling
// commands, inlets added with the window's button and placed by a pick on the part, feeders and
// runners the same way) and filled by particles through the run the window starts, on three
// threads: the filling keeps its guard, delivers what it pours or says why not, its estimate
// read before it holds within twice, and its verdicts agree with each other and with the fast
// filling of the same set-up.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gorev_havuzu_yardimi.h"
#include "kafes_fikstur.h"
#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/dolum_ozeti.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/sph_dolum.h"
#include "zerka/dokum/yolluk_tasarimi.h"
#include "zerka/pencereler/dokum/dokum_kurulum_bolumu.h"
#include "zerka/pencereler/dokum/dokum_penceresi.h"

namespace zerka {
namespace {

using dokum::DokumSimulasyonu;

struct Belge {
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  DokumSistemi dokum{cekirdek, sahne};
  std::vector<std::string> bildirimler;

  Belge() {
    sahne.varsayilanlariKur();
    dokum.bildir = [this](const std::string& m) { bildirimler.push_back(m); };
  }
  void bekle() { dokum::test::gorevlerBitsin(cekirdek, dokum); }
  // Every worker of the task pool runs its OpenMP work on `n` threads.
  void iplikler(int n) { dokum::test::isciIplikleri(cekirdek, dokum, n); }

  // Modelling commands: a primitive at a place, and the union or difference of two bodies.
  VarlikId kutu(double x, double y, double z, Vec3<double> merkez) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = float(x);
    d->boyut[1] = float(y);
    d->boyut[2] = float(z);
    d->donusum.konum = merkez;
    sahne.geometriGuncelle(*d);
    return d->varlik;
  }
  VarlikId silindir(double r, double h, Vec3<double> merkez) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Silindir);
    d->boyut[0] = float(r);
    d->boyut[2] = float(h);
    d->donusum.konum = merkez;
    sahne.geometriGuncelle(*d);
    return d->varlik;
  }
  VarlikId boolean(VarlikId a, VarlikId b, DugumTip tur) {
    sahne.secimTemizle();
    sahne.sec({a, 0}, false);
    sahne.sec({b, 0}, true);
    return sahne.booleanUygula(tur);
  }
};

// What the set-up's window rows do. The ➕ of an inlet: at the part's top, pouring along gravity,
// the automatic mass and the suggested pouring time; the ➕ of a feeder: at the part's top.
Vec3<float> baslangic(Belge& b, DokumSimulasyonu& s) {
  const Dugum* d = DokumSistemi::dokumGovdesi(b.sahne, s.hedefGovde);
  if (!s.kafes.gecerli()) s.kafesHazirla(*d->govde);
  const Vec3<float> p = dokum::ustYuzeyNoktasi(s.kafes, s.kurulum.yercekimiYonu);
  return dokum::yuzeyeOturt(*d->govde, p, s.kurulum.yercekimiYonu);
}
void girisEkle(Belge& b, DokumSimulasyonu& s) {
  b.dokum.modulleriGuncelle(s.varlik());
  dokum::DokumGiris g;
  g.konum = baslangic(b, s);
  g.yon = s.kurulum.yercekimiYonu;
  g.kutle = 5.0;
  g.kutleOto = 1;
  s.kurulum.girisler.push_back(g);
  const double oto = dokum::otomatikGirisKutlesi(s);
  s.kurulum.girisler.back().sure =
      dokum::dokumSuresiOner(s.alasim, oto > 0.0 ? oto : g.kutle, s.modul.gecerli ? s.modul.kalinlik : 0.0);
  s.dolumBayat = true;
  b.dokum.modulleriGuncelle(s.varlik());
}
// The 🎯 pick of inlet `i` on the part at a point with the face's outward normal.
bool girisSec(Belge& b, DokumSimulasyonu& s, size_t i, Vec3<double> p, Vec3<double> n) {
  kurulumSecimiIsle(
      b.dokum, b.sahne, s.varlik(), p, n, true,
      [i](DokumSimulasyonu& d, Vec3<float> q, Vec3<float> m, bool) {
        dokum::DokumGiris& g = d.kurulum.girisler[i];
        g.konum = q;
        const float u = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
        g.yon = {-m.x / u, -m.y / u, -m.z / u};
        d.dolumBayat = true;
      },
      false);
  b.dokum.modulleriGuncelle(s.varlik());
  return b.dokum.pencereDurumu(s.varlik()).yerlesimHatasi.empty();
}
void besleyiciEkle(Belge& b, DokumSimulasyonu& s, double cap, double boy, const Vec3<double>* taban) {
  dokum::DokumBesleyici f;
  f.konum = baslangic(b, s);
  f.cap = cap;
  f.yukseklik = boy;
  s.kurulum.besleyiciler.push_back(f);
  if (taban) {
    const size_t n = s.kurulum.besleyiciler.size() - 1;
    kurulumSecimiIsle(
        b.dokum, b.sahne, s.varlik(), *taban, {0, 0, 1}, true,
        [n](DokumSimulasyonu& d, Vec3<float> q, Vec3<float>, bool) { d.kurulum.besleyiciler[n].konum = q; },
        false);
  }
  b.dokum.modulleriGuncelle(s.varlik());
}
void yollukEkle(Belge& b, DokumSimulasyonu& s, double kesit, const std::vector<Vec3<double>>& noktalar) {
  s.kurulum.yolluklar.push_back(dokum::DokumYolluk{});
  const size_t l = s.kurulum.yolluklar.size() - 1;
  s.kurulum.yolluklar[l].kesitAlani = kesit;
  for (const Vec3<double>& p : noktalar)
    kurulumSecimiIsle(
        b.dokum, b.sahne, s.varlik(), p, {0, 0, 1}, true,
        [l](DokumSimulasyonu& d, Vec3<float> q, Vec3<float>, bool) {
          d.kurulum.yolluklar[l].noktalar.push_back(q);
        },
        true);
  b.dokum.modulleriGuncelle(s.varlik());
}

struct Olcum {
  std::string ad;
  bool kuruldu = false;
  std::string kararsizlik, bildirim;
  // estimate
  double tAdim = 0, tIs = 0, tZaman = 0, tGecis = 0;
  int tBitis = 0;
  // run
  uint64_t adim = 0;
  double is = 0, zaman = 0, cpu = 0, gecis = 0;
  int bitis = 0;
  double kutle = 0, dokulen = 0, ulasilir = 0;
  bool teslimEksik = false, eksikDolum = false;
  uint32_t altKuru = 0, altHucre = 0, ustIslak = 0, ustHucre = 0, dolmayan = 0, ulasilamaz = 0;
  double enerji = 0, hiz = 0, sinir = 0, dilim = 0, seviye = 0, girisHizi = 0;
  std::vector<std::string> satirlar, hizliSatirlar;
  bool sicakBeslenmiyor = false;
  double porozite = 0, sicakCekme = 0;
  int sicakGrup = -1;
  bool hizliEksik = false, hizliBeslenmiyor = false;
  // The fast filling's reach: its inlets' head as it found it, and its filled metal cells over it.
  bool hizliErisim = false;
  double hizliSeviye = 0.0;
  uint32_t hizliUstDolu = 0, basmaUstu = 0;
  bool sicakIslak = false;
  // Part cells under the Niyama threshold: the count the window shows, and those of them the
  // metal never reached.
  uint32_t niyamaAlti = 0, niyamaAltiDolu = 0, niyamaAltiBos = 0;
  std::string kafes;  // the lattice and the particles, for the printout
  double sicakZ = 0, sicakPor = 0;
};

// The set-up, then the estimate as the window shows it, then the run from the window's path.
Olcum calistir(const std::string& ad, const std::function<VarlikId(Belge&, DokumSimulasyonu*&)>& kur) {
  Olcum o;
  o.ad = ad;
  Belge b;
  DokumSimulasyonu* s = nullptr;
  const VarlikId sim = kur(b, s);
  if (sim == VARLIK_YOK || !s) return o;
  o.kuruldu = true;
  b.dokum.modulleriGuncelle(sim);
  const dokum::VoxelKafes& tk = dokum::tahminKafesi(*s);
  const dokum::SphSureTahmini t =
      dokum::sphSureTahmini(*s, tk.hucreBoyu, double(dokum::metalKalipYuzu(tk)), dokum::sphAdimMaliyeti());
  o.tAdim = t.adim;
  o.tIs = t.is;
  o.tZaman = t.zaman;
  o.tBitis = t.bitis;
  o.tGecis = t.ortalamaGecis;
  b.iplikler(3);
  const std::clock_t bas = std::clock();
  if (!b.dokum.dolumBaslat(sim)) {
    o.bildirim = b.bildirimler.empty() ? "baslamadi" : b.bildirimler[0];
    return o;
  }
  b.bekle();
  o.cpu = double(std::clock() - bas) / CLOCKS_PER_SEC;
  s = b.dokum.simulasyon(sim);
  const dokum::SphDolumSonuc& r = s->sphSonuc;
  for (const std::string& m : b.bildirimler) o.bildirim += m + " | ";
  o.kararsizlik = r.kararsizlik;
  if (!r.sphSonucu) return o;
  o.adim = r.adimSayisi;
  o.is = dokum::sphKosuIsi(r);
  o.gecis = r.ortalamaGecis;
  o.zaman = r.bitisAni;
  o.bitis = r.bitis;
  o.kutle = r.kutle;
  o.dokulen = r.dokulenKutle;
  o.teslimEksik = r.teslimEksik;
  o.eksikDolum = s->dolum.eksikDolum;
  o.enerji = r.enerjiOrani;
  o.hiz = r.azamiHiz;
  o.sinir = r.hizSiniri;
  o.dilim = r.dilimHizi;
  o.seviye = r.basmaSeviyesi;
  o.basmaUstu = r.basmaUstuHucre;
  o.girisHizi = r.girisHizi;
  const dokum::VoxelKafes& k = s->kafes;
  const double r0 =
      std::cbrt(r.kutle / s->alasim.yogunluk / std::max<uint32_t>(r.partikulSayisi, 1) / 0.8) / 2.0;
  // What the cells the metal can reach hold at the particles' packing, each cell at its own.
  o.ulasilir = r.basmaUstuHucre > 0
                   ? r.basmaAltiKutle * dokum::sphSeviyeAltiDoluPayi(k, r0, {0.0, 0.0, 1.0}, r.basmaSeviyesi)
                   : (r.basmaAltiKutle + r.basmaUstuKutle) * dokum::sphDoluPayi(k, r0);
  // The cells wholly over the level and those under it (the row the level cuts counts for neither);
  // without cells over the level every cell is under it.
  const double cizgi = r.basmaUstuHucre > 0 ? r.basmaSeviyesi : 1e300;
  const dokum::test::SeviyeSayimi ust =
      dokum::test::seviyeSay(k, s->dolum.varisZamani, cizgi + 0.5 * k.hucreBoyu);
  const dokum::test::SeviyeSayimi alt = dokum::test::seviyeSay(k, s->dolum.varisZamani, cizgi);
  o.ustHucre = ust.ust;
  o.ustIslak = ust.ustIslak;
  o.altHucre = alt.cekirdek - alt.ust;
  o.altKuru = alt.altKuru;
  o.dolmayan = dokum::dolmayanHucre(k, s->dolum);
  {
    uint32_t cekirdek = 0;
    for (uint32_t h = 0; h < k.hucreSayisi(); ++h) cekirdek += k.iceriMi(h);
    o.kafes = fmt::format(
        "kafes {}x{}x{} {:.2f} mm, {} cekirdek hucre; {} partikul r0 {:.3f} mm, dolu payi {:.3f}, "
        "kurulum {:.4f} kg, basma alti {:.4f} ustu {:.4f} kg, girisler {}",
        k.nx, k.ny, k.nz, k.hucreBoyu, cekirdek, r.partikulSayisi, r0 * 1000.0, dokum::sphDoluPayi(k, r0),
        r.kurulumKutlesi, r.basmaAltiKutle, r.basmaUstuKutle, s->kurulum.girisler.size());
    for (const dokum::DokumGiris& g : s->kurulum.girisler)
      o.kafes +=
          fmt::format(" [({:.1f},{:.1f},{:.1f}) yon ({:.2f},{:.2f},{:.2f}) {:.4f} kg {:.2f} s Ø{:.0f}]",
                      g.konum.x, g.konum.y, g.konum.z, g.yon.x, g.yon.y, g.yon.z, g.kutle, g.sure, g.cap);
  }
  o.ulasilamaz = dokum::ulasilamayanHucre(*s);
  for (const DolumSatiri& l : dolumSatirlari(*s, b.dokum.havaAnalizi(sim))) o.satirlar.push_back(l.metin);
  if (const dokum::SicakNokta* h = b.dokum.sicakNokta(sim)) {
    o.sicakBeslenmiyor = h->beslenmiyor;
    o.sicakCekme = h->cekme;
    o.sicakGrup = h->grup;
    o.sicakZ = h->merkez.z;
    o.sicakIslak = s->dolum.varisZamani[h->hucre] >= 0.0;
    if (const dokum::PoroziteBolgeleri* pb = b.dokum.poroziteBolgeleri(sim, b.dokum.poroziteEsigi(sim)))
      o.sicakPor = pb->cekme[h->hucre];
  }
  if (const dokum::PoroziteBolgeleri* pb = b.dokum.poroziteBolgeleri(sim, b.dokum.poroziteEsigi(sim))) {
    o.porozite = pb->ortalamaYuzde;
    o.niyamaAlti = pb->niyamaAltiHucre;
    const std::vector<uint8_t> gruplar = dokum::gatingHucreleri(k, s->kurulum);
    const dokum::KatilasmaSonuc& ks = s->katilasma;
    for (uint32_t h = 0; h < k.hucreSayisi(); ++h)
      if (k.iceriMi(h) && !gruplar[h] && (ks.sdas.size() != k.hucreSayisi() || ks.sdas[h] > 0.0) &&
          ks.niyama[h] < s->etkinNiyamaEsigi())
        ++(s->dolum.varisZamani[h] < 0.0 ? o.niyamaAltiBos : o.niyamaAltiDolu);
  }
  // The fast filling of the same set-up.
  s->sphDolum = false;
  if (b.dokum.dolumBaslat(sim)) {
    b.bekle();
    s = b.dokum.simulasyon(sim);
    o.hizliEksik = s->dolum.eksikDolum;
    o.hizliErisim = s->dolum.erisimSinirli;
    o.hizliSeviye = s->dolum.erisimSeviyesi;
    const dokum::VoxelKafes& hk = s->kafes;
    for (uint32_t z = 0; z < hk.nz; ++z)
      for (uint32_t y = 0; y < hk.ny; ++y)
        for (uint32_t x = 0; x < hk.nx; ++x)
          o.hizliUstDolu += hk.metalMi(hk.indeks(x, y, z)) &&
                            s->dolum.varisZamani[hk.indeks(x, y, z)] >= 0.0 &&
                            hk.hucreMerkezi(x, y, z).z > o.seviye;
    if (const dokum::SicakNokta* h = b.dokum.sicakNokta(sim)) o.hizliBeslenmiyor = h->beslenmiyor;
    for (const DolumSatiri& l : dolumSatirlari(*s, b.dokum.havaAnalizi(sim)))
      o.hizliSatirlar.push_back(l.metin);
  }
  return o;
}

std::string rapor(const Olcum& o) {
  std::string r = fmt::format(
      "{}: tahmin {:.0f} adim {:.3g} is {:.2f} s bitis {} gecis {:.2f} | kosu {} adim {:.3g} is {:.2f} s "
      "bitis {} "
      "gecis {:.2f} ({:.1f} s CPU) "
      "| adim x{:.2f} is x{:.2f} | teslim {:.4f} / {:.4f} kg, ulasilir {:.4f} (pay {:.3f}) teslimEksik {} "
      "misrun {} "
      "| alt kuru {}/{} ust islak {}/{} dolmayan {} ulasilamaz {} | enerji {:.3f} hiz {:.3f} / sinir {:.3f} "
      "dilim "
      "{:.3f} giris {:.3f} seviye {:.1f} | sicak beslenmiyor {} grup {} cekme {:.2f} porozite {:.3f} "
      "hizliEksik {} | sicak z {:.1f} islak {} cekme@ {:.2f} hizliBeslenmiyor {} | niyama alti {} (dolu {}, "
      "bos {})",
      o.ad, o.tAdim, o.tIs, o.tZaman, o.tBitis, o.tGecis, o.adim, o.is, o.zaman, o.bitis, o.gecis, o.cpu,
      o.adim ? o.tAdim / double(o.adim) : 0.0, o.is > 0 ? o.tIs / o.is : 0.0, o.kutle, o.dokulen, o.ulasilir,
      o.ulasilir > 0 ? o.kutle / o.ulasilir : 0.0, o.teslimEksik, o.eksikDolum, o.altKuru, o.altHucre,
      o.ustIslak, o.ustHucre, o.dolmayan, o.ulasilamaz, o.enerji, o.hiz, o.sinir, o.dilim, o.girisHizi,
      o.seviye, o.sicakBeslenmiyor, o.sicakGrup, o.sicakCekme, o.porozite, o.hizliEksik, o.sicakZ,
      o.sicakIslak, o.sicakPor, o.hizliBeslenmiyor, o.niyamaAlti, o.niyamaAltiDolu, o.niyamaAltiBos);
  r += fmt::format(" | hizli erisim {} seviye {:.2f} ustte dolu {}", o.hizliErisim, o.hizliSeviye,
                   o.hizliUstDolu);
  if (!o.kafes.empty()) r += "\n  " + o.kafes;
  if (!o.kararsizlik.empty()) r += "\n  KARARSIZ: " + o.kararsizlik;
  if (!o.bildirim.empty()) r += "\n  bildirim: " + o.bildirim;
  for (const std::string& l : o.satirlar) r += "\n  sph:   " + l;
  for (const std::string& l : o.hizliSatirlar) r += "\n  hizli: " + l;
  return r;
}

using Kur = std::function<VarlikId(Belge&, DokumSimulasyonu*&)>;

VarlikId simulasyon(Belge& b, VarlikId govde, uint32_t cozunurluk, DokumSimulasyonu*& s) {
  if (govde == VARLIK_YOK) return VARLIK_YOK;
  const VarlikId sim = b.dokum.simulasyonOlustur(govde);
  s = b.dokum.simulasyon(sim);
  s->cozunurluk = cozunurluk;
  s->sphDolum = true;
  return sim;
}

// The set-ups, `c` cells on the longest axis (the long bar twice that, the small part 40).
std::vector<std::pair<std::string, Kur>> kurulumlar(int c) {
  std::vector<std::pair<std::string, Kur>> v;
  // A T-bracket: a flange 80 × 40 × 6 and a web 6 × 40 × 50 on it, fed on the web's side at its
  // mid-height.
  v.push_back({"T-dirsek yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.boolean(b.kutu(80, 40, 6, {0, 0, 3}), b.kutu(6, 40, 50, {0, 0, 31}),
                                              dugum_tip::Birlesim);
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 12.0;
                 return girisSec(b, *s, 0, {3, 0, 31}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A flange ring Ø100 × 10 with a hub Ø50 × 30 and a bore Ø30, fed from below into the flange.
  v.push_back({"flans alttan", [c](Belge& b, DokumSimulasyonu*& s) {
                 VarlikId g = b.boolean(b.silindir(50, 10, {0, 0, 5}), b.silindir(25, 30, {0, 0, 25}),
                                        dugum_tip::Birlesim);
                 g = b.boolean(g, b.silindir(15, 50, {0, 0, 20}), dugum_tip::Cikarma);
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 12.0;
                 return girisSec(b, *s, 0, {37, 0, 0}, {0, 0, -1}) ? sim : VARLIK_YOK;
               }});
  // A tall thin wall 80 × 4 × 100 fed on its broad side at mid-height.
  v.push_back({"ince duvar yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(80, 4, 100, {0, 0, 50});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 return girisSec(b, *s, 0, {0, 2, 50}, {0, 1, 0}) ? sim : VARLIK_YOK;
               }});
  // A block 60 × 40 × 30 fed near its top through an inlet pointing 30° below level.
  v.push_back({"30 derece asagi", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(60, 40, 30, {0, 0, 15});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 if (!girisSec(b, *s, 0, {30, 0, 22}, {1, 0, 0})) return VARLIK_YOK;
                 s->kurulum.girisler[0].yon = {-float(std::cos(M_PI / 6)), 0.0f, -0.5f};
                 return sim;
               }});
  // A plate 100 × 60 × 10 with a feeder Ø30 × 40 on it: one inlet over the feeder pouring down, one
  // on the plate's side.
  v.push_back({"iki giris ust+yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(100, 60, 10, {0, 0, 5});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 const Vec3<double> taban{-25, 0, 10};
                 besleyiciEkle(b, *s, 30, 40, &taban);
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 14.0;
                 s->kurulum.girisler[0].konum = {-25.0f, 0.0f, 45.0f};
                 girisEkle(b, *s);
                 s->kurulum.girisler[1].cap = 8.0;
                 return girisSec(b, *s, 1, {50, 0, 4}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A box 70 × 40 × 25 fed from below through an inlet that opens 0.3 s late.
  v.push_back({"gecikmeli alttan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(70, 40, 25, {0, 0, 12.5});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 12.0;
                 s->kurulum.girisler[0].gecikme = 0.3;
                 return girisSec(b, *s, 0, {-20, 0, 0}, {0, 0, -1}) ? sim : VARLIK_YOK;
               }});
  // Grey iron in a steel mould: a cylinder Ø60 × 40 fed on its side low down.
  v.push_back({"GG25 kokil yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.silindir(30, 40, {0, 0, 20});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 s->alasim = dokum::alasimGG25();
                 s->kalip = dokum::kalipCelikKokil();
                 s->fdm.dokumSicakligi = 1380.0;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 return girisSec(b, *s, 0, {30, 0, 8}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A small part 30 × 20 × 15 at a fine lattice, fed on its end.
  v.push_back({"kucuk ince", [](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(30, 20, 15, {0, 0, 7.5});
                 const VarlikId sim = simulasyon(b, g, 40, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 6.0;
                 return girisSec(b, *s, 0, {15, 0, 5}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A long bar 300 × 30 × 15 fed from below at one end.
  v.push_back({"uzun alttan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(300, 30, 15, {0, 0, 7.5});
                 const VarlikId sim = simulasyon(b, g, 2 * c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 12.0;
                 return girisSec(b, *s, 0, {-130, 0, 0}, {0, 0, -1}) ? sim : VARLIK_YOK;
               }});
  // A plate 120 × 60 × 8 with a boss Ø30 × 30, a runner along the plate's top into the boss, fed
  // at the runner's far end from its side.
  v.push_back({"yolluk plaka boss", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.boolean(b.kutu(120, 60, 8, {0, 0, 4}), b.silindir(15, 30, {35, 0, 23}),
                                              dugum_tip::Birlesim);
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 yollukEkle(b, *s, 100.0, {{-55, 0, 8}, {20, 0, 8}});
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 // The runner's end face at x = -55: its normal along -x.
                 return girisSec(b, *s, 0, {-55, 0, 8}, {-1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A block 50 × 30 × 30 fed low on its side through a narrow Ø4 inlet: a fast jet at the far wall.
  v.push_back({"dar hizli yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(50, 30, 30, {0, 0, 15});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 4.0;
                 return girisSec(b, *s, 0, {25, 0, 5}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A column 20 × 20 × 80 fed from below through a narrow Ø5 inlet: a fountain up the column.
  v.push_back({"sutun dar alttan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(20, 20, 80, {0, 0, 40});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 5.0;
                 return girisSec(b, *s, 0, {0, 0, 0}, {0, 0, -1}) ? sim : VARLIK_YOK;
               }});
  // A block 80 × 40 × 20 with a feeder Ø30 × 40 on its top, fed low on its side: the feeder stands
  // over the inlet's head.
  v.push_back({"besleyici yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(80, 40, 20, {0, 0, 10});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 const Vec3<double> taban{0, 0, 20};
                 besleyiciEkle(b, *s, 30, 40, &taban);
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 return girisSec(b, *s, 0, {40, 0, 5}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  // A plate 120 × 40 × 10 fed from both ends, level: the fronts meet in its middle.
  v.push_back({"karsilikli iki yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.kutu(120, 40, 10, {0, 0, 5});
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 girisEkle(b, *s);
                 for (dokum::DokumGiris& gg : s->kurulum.girisler) gg.cap = 8.0;
                 return girisSec(b, *s, 0, {60, 0, 5}, {1, 0, 0}) &&
                                girisSec(b, *s, 1, {-60, 0, 5}, {-1, 0, 0})
                            ? sim
                            : VARLIK_YOK;
               }});
  // A U-shaped channel: a base 100 × 20 × 10 with legs 20 × 20 × 60 at its ends, fed up one leg from
  // below.
  v.push_back({"u kanal alttan", [c](Belge& b, DokumSimulasyonu*& s) {
                 VarlikId g = b.boolean(b.kutu(100, 20, 10, {0, 0, 5}), b.kutu(20, 20, 60, {-40, 0, 30}),
                                        dugum_tip::Birlesim);
                 g = b.boolean(g, b.kutu(20, 20, 60, {40, 0, 30}), dugum_tip::Birlesim);
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 return girisSec(b, *s, 0, {-40, 0, 0}, {0, 0, -1}) ? sim : VARLIK_YOK;
               }});
  // A ring Ø80 / Ø50 × 30 fed low on its outer side.
  v.push_back({"halka yan", [c](Belge& b, DokumSimulasyonu*& s) {
                 const VarlikId g = b.boolean(b.silindir(40, 30, {0, 0, 15}), b.silindir(25, 40, {0, 0, 15}),
                                              dugum_tip::Cikarma);
                 const VarlikId sim = simulasyon(b, g, c, s);
                 if (sim == VARLIK_YOK) return sim;
                 girisEkle(b, *s);
                 s->kurulum.girisler[0].cap = 10.0;
                 return girisSec(b, *s, 0, {40, 0, 6}, {1, 0, 0}) ? sim : VARLIK_YOK;
               }});
  return v;
}

// Measures set-ups of kurulumlar() (ZERKA_KURULUM: a part of their names, all without it) at a
// lattice of ZERKA_KURULUM_COZ cells (24 without it) and prints every figure; run by hand with
// --gtest_also_run_disabled_tests.
TEST(YeniKurulumOlcum, DISABLED_Yazdir) {
  const char* secim = std::getenv("ZERKA_KURULUM");
  const char* cozunurluk = std::getenv("ZERKA_KURULUM_COZ");
  for (const auto& [ad, kur] : kurulumlar(cozunurluk ? std::atoi(cozunurluk) : 24)) {
    if (secim && ad.find(secim) == std::string::npos) continue;
    const Olcum o = calistir(ad, kur);
    std::printf("%s\n", rapor(o).c_str());
    std::fflush(stdout);
  }
}

// The verdicts on air a filling's lines give: read from the shape and the inlets, the same for
// every filling of one set-up.
std::vector<std::string> havaSatirlari(const std::vector<std::string>& satirlar) {
  std::vector<std::string> r;
  for (const std::string& s : satirlar)
    if (s.find("Hava kapanı") != std::string::npos || s.find("Kabarcık") != std::string::npos) r.push_back(s);
  return r;
}

// Set-ups no other test has, made and run as the window makes and runs them, on coarse lattices
// (the long axis with the mould's margin over the cells: 4 to 9 mm cells here):
// every run holds the guard and stays under its inlets' head, delivers no more than it pours and
// says what it delivered where it fell short instead of a misrun, its estimate read before it is
// within twice with the right end, and its verdicts agree with the fast filling's. The T-bracket's
// web over its side inlet's head stays empty; the last cell to freeze stood there, so the hot spot
// the window marks and judges held no metal and no pores: "fed", while the fast filling of the
// same set-up called it unfed; and the porosity risk counted those empty cells.
// The estimate had a cavity that fills let its pool settle 0.2 s once full, as a blocked one does,
// though the run ends full at once, and took the narrow tip of the lattice's steps at a curved
// face for the section in front of a side inlet: grey iron in a steel mould fed on its side read
// 1.78× of the run's steps and 2.02× of its work, the full pours from the side 1.4–1.6× (the 30°
// inlet 1.41× / 1.64×, the runner 1.51× / 1.59×); and its pool from a late bottom inlet slowed
// near the level faster than the run's, so it told the end time where the run at 36 cells stands
// blocked. The full pours from the side are held within 1.4×. The estimate had an inlet pointing up
// pour its whole flow into a long bar one cell deep, whose metal can leave the disc only sideways:
// 0.47× of the run's steps and 0.41× of its work.
TEST(YeniKurulumDolumu, PencereninYolundaKorumaVeKararlar) {
  const std::clock_t bas = std::clock();
  // The estimate's solvers' passes a step within `gecisKat` times the run's: the two inlets facing
  // each other fill a section one cell thick whose full, closed pool took 7.4 a step against the
  // 3.0 of a shallow pool the estimate tells (7.75 with their discs, cut by the walls, poured at
  // the inlets' own speed over a longer time).
  const struct {
    const char* ad;
    int cozunurluk;
    double kat = 2.0;       // the estimate within this many times the run's steps and work
    double gecisKat = 1.5;  // its passes a step within this many times the run's
    // The estimate may tell the end time where the run's pool stands at its level before it.
    bool sureOlabilir = false;
    // The run may stand blocked short of full where its inlet feeds a floor one layer of particles
    // deep from below, which starves it: then the estimate (which fills it) is not compared.
    bool aclik = false;
  } satirlar[] = {
      {"T-dirsek yan", 36},          // side inlet on a web, head-limited
      {"30 derece asagi", 24, 1.4},  // side inlet pointing 30° below level
      // Bottom inlet opening late. The box filled with the lattice's metal poured (0.217 kg); with
      // the casting's 0.188 kg in the same time the inlet's head stands under the box's top, and
      // the run's pool stands at it at 1.95 s, while the estimate's pool nears it slower and tells
      // the end time (2.51 s).
      {"gecikmeli alttan", 24, 2.0, 1.5, true},
      {"gecikmeli alttan", 36},  // the same at finer cells: blocked under the head's level
      // Runner along a plate into a boss, fed from its end: the pool closing over the runner and the
      // boss takes 7.4 passes a step at the set-up's speed (0.93 m/s) against the 3.65 the
      // estimate tells it; its work is 0.78 of the run's all the same.
      {"yolluk plaka boss", 24, 1.4, 2.1},
      {"karsilikli iki yan", 36, 2.0, 2.75},  // two side inlets facing each other: their fronts meet
      {"GG25 kokil yan", 24, 1.4},            // grey iron in a steel mould, a cylinder fed on its side
      // A long bar fed up through its floor where it is one cell deep: the inlet gets in about half
      // its flow. Its pool, closed under the mould as it fills, took 5.9 passes a step against the
      // 3.0 of a shallow pool the estimate tells.
      {"uzun alttan", 24, 2.0, 2.5},
      // A U-shaped channel fed up one leg: the pool stands in both legs at the inlet's level, the
      // cells over it out of reach. Standing over the whole base it took 8.8 passes a step against
      // the 5.6 told.
      {"u kanal alttan", 24, 2.0, 1.75},
      {"halka yan", 24, 1.4},  // a ring fed low on its outer side: its two fronts meet opposite it
      // A flange one layer of particles deep fed up through it: it stopped "Dolum kararsız" at step
      // 1255 (1.19 m/s against 1.17), then stood with 21 of its 188 cells under the level dry; then
      // blocked at its level, full. Its pool, closing under the flange, took 10.3 passes a step
      // against the 5.6 told. With the casting's exact metal poured (0.293 kg) its inlet starves
      // in the one-layer floor: blocked at 0.87 of what the flange holds, 40 of its 208 cells dry,
      // a misrun, where it counted full with every cell wet whatever its metal.
      {"flans alttan", 24, 2.0, 2.0, false, true},
  };
  for (const auto& d : satirlar) {
    SCOPED_TRACE(fmt::format("{} {}", d.ad, d.cozunurluk));
    Kur kur;
    for (const auto& [ad, k] : kurulumlar(d.cozunurluk))
      if (ad == d.ad) kur = k;
    ASSERT_TRUE(kur);
    const Olcum o = calistir(d.ad, kur);
    const std::string neden = rapor(o);
    ASSERT_TRUE(o.kuruldu) << neden;
    EXPECT_EQ(o.kararsizlik, "") << neden;
    ASSERT_GT(o.adim, 0u) << neden;
    // The guard and the head.
    EXPECT_LE(o.enerji, 1.05) << neden;
    EXPECT_LE(o.hiz, dokum::SPH_HIZ_KATI * o.sinir) << neden;
    EXPECT_LE(o.dilim, o.hiz) << neden;
    EXPECT_EQ(o.ustIslak, 0u) << neden;
    // What it delivered where it fell short, and the cells under the level it left dry a misrun,
    // always (a run short of metal claimed none).
    EXPECT_LE(o.kutle, o.dokulen * (1.0 + 1e-9)) << neden;
    bool teslim = false, misrun = false;
    for (const std::string& l : o.satirlar) {
      teslim |= l.find(fmt::format("teslim edilen {:.2f} / ", o.kutle)) != std::string::npos;
      misrun |= l.find("Eksik dolum (misrun)") != std::string::npos;
    }
    if (o.teslimEksik && o.eksikDolum) {
      EXPECT_TRUE(teslim) << neden;
    }
    EXPECT_EQ(misrun, o.altKuru > 0) << neden;
    // The estimate read before the run.
    const bool acKaldi = d.aclik && o.bitis == dokum::SPH_BITIS_TIKANDI;
    if (d.sureOlabilir && o.tBitis == dokum::SPH_BITIS_SURE) {
      EXPECT_EQ(o.bitis, dokum::SPH_BITIS_SEVIYEDE) << neden;
    } else if (!acKaldi) {
      EXPECT_EQ(o.tBitis, o.bitis) << neden;
    }
    if (!acKaldi) {
      EXPECT_GT(o.tAdim, double(o.adim) / d.kat) << neden;
      EXPECT_LT(o.tAdim, d.kat * double(o.adim)) << neden;
      EXPECT_GT(o.tIs, o.is / d.kat) << neden;
      EXPECT_LT(o.tIs, d.kat * o.is) << neden;
      EXPECT_GT(o.tGecis, o.gecis / d.gecisKat) << neden;
      EXPECT_LT(o.tGecis, d.gecisKat * o.gecis) << neden;
    }
    // The verdicts: air as the fast filling reads it, the hot spot where metal froze and judged
    // as the fast filling judges it.
    EXPECT_EQ(havaSatirlari(o.satirlar), havaSatirlari(o.hizliSatirlar)) << neden;
    EXPECT_FALSE(havaSatirlari(o.satirlar).empty()) << neden;
    EXPECT_TRUE(o.sicakIslak) << neden;
    // The porosity risk the window counts holds no cell the metal never reached: those hold no
    // pores (the line under the porosity says so).
    EXPECT_EQ(o.niyamaAlti, o.niyamaAltiDolu) << neden;
    EXPECT_EQ(o.sicakBeslenmiyor, o.hizliBeslenmiyor) << neden;
    // The fast filling counts the inlets' head as the particle filling does: the same level, and
    // no metal over it (it filled the T-bracket's web over its side inlet's head, and said "full").
    EXPECT_EQ(o.hizliErisim, o.basmaUstu > 0) << neden;
    if (o.basmaUstu > 0) {
      EXPECT_NEAR(o.hizliSeviye, o.seviye, 1e-6 * std::abs(o.seviye) + 1e-9) << neden;
      EXPECT_EQ(o.hizliUstDolu, 0u) << neden;
      EXPECT_TRUE(o.hizliEksik) << neden;
    }
  }
  std::printf("CPU %.1f s\n", double(std::clock() - bas) / CLOCKS_PER_SEC);
}

}  // namespace
}  // namespace zerka
