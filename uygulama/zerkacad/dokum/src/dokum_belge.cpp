// Casting simulations in the document file: one field function per record kind names its fields
// in order for both the writer and the reader; the results are checked against their lattice
// before they are taken in.
#include "zerka/dokum/dokum_belge.h"

#include <cmath>
#include <vector>

#include "zerka/belge/dugum.h"
#include "zerka/belge/kayit_alanlari.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/dokum/dokum_sistemi.h"

namespace zerka::dokum {

namespace {

template <typename V, typename T>
void alasimAlanlari(V& v, T& a) {
  v(a.ad)(a.yogunluk)(a.ozgulIsi)(a.iletkenlik)(a.gizliIsi)(a.likidus)(a.solidus)(a.cekme)(a.sdasKatsayisi)(
      a.katiOranModeli)(a.dagilimKatsayisi);
}

template <typename V, typename T>
void kalipAlanlari(V& v, T& k) {
  v(k.ad)(k.yogunluk)(k.ozgulIsi)(k.iletkenlik)(k.baslangicSicakligi)(k.htc)(k.gazGecirgenligi);
}

template <typename V, typename T>
void fdmAlanlari(V& v, T& f) {
  v(f.dokumSicakligi)(f.katiOranSonu)(f.sureSiniri)(f.kararlilikKatsayisi)(f.adimSiniri)(f.zamanaBagliHtc);
}

template <typename V, typename T>
void hizliDolumAlanlari(V& v, T& h) {
  v(h.girisHizi)(h.dokumSicakligi)(h.yercekimi)(h.yukariCeza)(h.cepheSogumasi)(h.sogukBirlesmeFarki)(
      h.sogukBirlesmePayi)(h.atmosferBasinci)(h.havaViskozitesi)(h.kalipKalinligi)(h.azamiTahliyeSuresi);
}

template <typename V, typename T>
void sphAyarAlanlari(V& v, T& s) {
  v(s.partikulYaricapi)(s.kareSayisi)(s.bitisZamani)(s.dokumSicakligi)(s.yercekimi)(s.viskozite)(
      s.dolulukEsigi)(s.azamiPartikul)(s.azamiZamanAdimi)(s.cflKatsayisi)(s.ayrik)(s.deterministik)(
      s.sicaklikIzle)(s.duvarHtc)(s.kalipSicakligi)(s.sogukBirlesmeMarji)(s.weilerViskozitesi)(
      s.basincHataSiniri)(s.basincIterasyonSiniri)(s.diverjansCozucu)(s.diverjansHataSiniri)(
      s.diverjansIterasyonSiniri)(s.kritikHiz)(s.komsuSiniri)(s.yuzeyGerilimi);
}

// The scene markers of the gating elements are not kept: they are drawn anew.
template <typename V, typename T>
void kurulumAlanlari(V& v, T& k) {
  v(k.yercekimiYonu);
  v.kayitListesi(k.girisler, [](auto& a, auto& g) {
    a(g.ad)(g.konum)(g.yon)(g.kutle)(g.sure)(g.gecikme)(g.cap)(g.aktif)(g.kutleOto);
  });
  v.kayitListesi(k.sogutucular, [](auto& a, auto& c) { a(c.ad)(c.konum)(c.yaricap)(c.htc)(c.aktif); });
  v.kayitListesi(k.besleyiciler,
                 [](auto& a, auto& b) { a(b.ad)(b.konum)(b.cap)(b.yukseklik)(b.acik)(b.aktif); });
  v.kayitListesi(k.yolluklar,
                 [](auto& a, auto& y) { a(y.ad)(y.yollukTipi)(y.noktalar)(y.kesitAlani)(y.aktif); });
}

template <typename V, typename T>
void gorunumAlanlari(V& v, T& g) {
  v(g.tur)(g.rampa)(g.otoAralik)(g.aralikMin)(g.aralikMaks)(g.yalnizSinir)(g.kupBoyu)(g.kademeli)(
      g.bantSayisi)(g.kesitEkseni)(g.kesitKonumu);
}

template <typename V, typename T>
void kafesAlanlari(V& v, T& k) {
  v(k.nx)(k.ny)(k.nz)(k.hucreBoyu)(k.birimOlcek)(k.koken)(k.sinirKutusu.min)(k.sinirKutusu.max)(k.hucreTuru)(
      k.sicaklik)(k.entalpi)(k.katiOran);
}

template <typename V, typename T>
void katilasmaAlanlari(V& v, T& k) {
  v(k.katilasmaZamani)(k.niyama)(k.sdas)(k.sonSicaklik)(k.toplamSure)(k.sicakNoktaHucre)(k.sicakNoktaSuresi)(
      k.minNiyama)(k.maksNiyama)(k.esikAltiHucre)(k.gecerli);
}

template <typename V, typename T>
void dolumAlanlari(V& v, T& d) {
  v(d.varisZamani)(d.cepheSicakligi)(d.kaynakGiris)(d.sogukBirlesme)(d.havaKapani)(d.dolumSirasi)(
      d.dolumSuresi)(d.doluHacim)(d.doluHucre)(d.metalHucre)(d.sogukBirlesmeSayisi)(d.havaKapaniSayisi)(
      d.eksikDolum)(d.gecerli)(d.havaBasinci)(d.havaKilitli)(d.kapaliCepSayisi)(d.azamiHavaBasinci);
  // Added later, at the end so that older documents still read: the inlets' reach.
  v(d.erisimSinirli)(d.erisimSeviyesi);
}

template <typename V, typename T>
void sphSonucAlanlari(V& v, T& s) {
  v.altKayit([&](auto& a) { dolumAlanlari(a, s); });
  v.kayitListesi(s.kareler, [](auto& a, auto& k) { a(k.zaman)(k.doluluk)(k.ortalamaSicaklik); });
  v(s.ortalamaHiz)(s.hucreAzamiHiz)(s.isaretliDoluluk)(s.azamiHiz)(s.enDusukCepheSicakligi)(
      s.isaretliPartikul)(s.partikulSayisi)(s.kutle)(s.dokulenKutle)(s.teslimEksik)(s.sinirPartikulSayisi)(
      s.adimSayisi)(s.cozumSuresi)(s.iptal)(s.sphSonucu)(s.bitis)(s.bitisAni)(s.dilimHizi);
  // Added later, at the end so that older documents still read: the energy figures, the inlet
  // speed, the particles on average, the steps taken again and the speed bound.
  v(s.mekanikEnerji)(s.girenEnerji)(s.enerjiOrani)(s.girisHizi)(s.ortalamaPartikul)(s.tekrarlananAdim)(
      s.hizSiniri)(s.kurulumKutlesi);
  // Then the inlets' head and the cavity's metal below and above it.
  v(s.basmaSeviyesi)(s.basmaAltiKutle)(s.basmaUstuHucre)(s.basmaUstuKutle);
  // Then the solvers' passes per step.
  v(s.ortalamaGecis);
  // Then the mass balance "full" reads and the time it was reached.
  v(s.kaviteMetali)(s.kaviteAlir)(s.doluAni);
}

template <typename V, typename T>
void modulAlanlari(V& v, T& m) {
  v(m.modul)(m.hacim)(m.alan)(m.kalinlik)(m.gecerli);
}

// What the casting window keeps per simulation and a reopened document shows again.
struct PencereSecimleri {
  std::string seciliAlanAdi;
  float poroziteEsigi = 0.5f;
  int32_t dolumGorunumKipi = 1;
  int32_t dolumRenkKaynagi = 0;
  bool poroziteIsiHaritasi = false;
};

// One simulation as stored, with the id it had in the saved document.
struct SimulasyonKaydi {
  uint32_t varlik = 0;
  PencereSecimleri pencere;
  // The cast body's own opacity while a result view draws it see-through; -1 when none does.
  float govdeOpakligi = -1.0f;
};

template <typename V, typename S, typename K>
void simulasyonAlanlari(V& v, S& s, K& k) {
  v(k.varlik)(s.adMetni)(s.hedefGovde);
  v.altKayit([&](auto& a) { alasimAlanlari(a, s.alasim); });
  v.altKayit([&](auto& a) { kalipAlanlari(a, s.kalip); });
  v.altKayit([&](auto& a) { fdmAlanlari(a, s.fdm); });
  v(s.cozunurluk)(s.niyamaEsigi)(s.katilasmaBayat);
  v.altKayit([&](auto& a) { hizliDolumAlanlari(a, s.hizliDolum); });
  v(s.girisHucresi)(s.dolumSicakliginiKullan)(s.sphDolum);
  v.altKayit([&](auto& a) { sphAyarAlanlari(a, s.sph); });
  v.altKayit([&](auto& a) { kurulumAlanlari(a, s.kurulum); });
  v.altKayit([&](auto& a) { gorunumAlanlari(a, s.gorunum); });
  v(s.modulCarpani)(s.boyCapOrani)(s.dolumBayat);
  v.altKayit([&](auto& a) { modulAlanlari(a, s.modul); });
  v.altKayit([&](auto& a) {
    auto& p = k.pencere;
    a(p.seciliAlanAdi)(p.poroziteEsigi)(p.dolumGorunumKipi)(p.dolumRenkKaynagi)(p.poroziteIsiHaritasi);
    // Added later, at the end of this record so that older documents still read: whether the
    // Niyama threshold is the alloy's, and the body's own opacity.
    a(s.niyamaEsigiOto)(k.govdeOpakligi);
  });
  v.altKayit([&](auto& a) { kafesAlanlari(a, s.kafes); });
  v.altKayit([&](auto& a) { katilasmaAlanlari(a, s.katilasma); });
  v.altKayit([&](auto& a) { dolumAlanlari(a, s.dolum); });
  v.altKayit([&](auto& a) { sphSonucAlanlari(a, s.sphSonuc); });
}

template <typename T>
bool boyutUyar(const std::vector<T>& v, size_t n) {
  return v.empty() || v.size() == n;
}

bool sonlu(double x) { return std::isfinite(x); }

// Whether the per-cell lists and cell numbers of a filling fit a lattice of n cells.
bool dolumUyar(const DolumSonuc& d, size_t n) {
  if (!boyutUyar(d.varisZamani, n) || !boyutUyar(d.cepheSicakligi, n) || !boyutUyar(d.kaynakGiris, n) ||
      !boyutUyar(d.sogukBirlesme, n) || !boyutUyar(d.havaKapani, n) || !boyutUyar(d.havaBasinci, n) ||
      !boyutUyar(d.havaKilitli, n))
    return false;
  if (d.gecerli && (d.varisZamani.size() != n || d.cepheSicakligi.size() != n)) return false;
  for (uint32_t c : d.dolumSirasi)
    if (c >= n) return false;
  return d.doluHucre <= n && d.metalHucre <= n;
}

// Whether the results fit their lattice and each other; a document's results are taken only then.
bool sonuclarUyar(const DokumSimulasyonu& s) {
  const VoxelKafes& k = s.kafes;
  const uint64_t n64 = uint64_t(k.nx) * k.ny * k.nz;
  if (!k.gecerli()) {
    // No lattice: no result can stand.
    return n64 == 0 && k.hucreTuru.empty() && !s.katilasma.gecerli && !s.dolum.gecerli && !s.sphSonuc.gecerli;
  }
  if (n64 >= (uint64_t(1) << 31) || k.hucreTuru.size() != n64) return false;
  if (!sonlu(k.hucreBoyu) || k.hucreBoyu <= 0.0 || !sonlu(k.birimOlcek) || k.birimOlcek <= 0.0 ||
      !sonlu(k.koken.x) || !sonlu(k.koken.y) || !sonlu(k.koken.z))
    return false;
  const size_t n = size_t(n64);
  for (uint8_t t : k.hucreTuru)
    if (t > HUCRE_KABUK) return false;
  if (!boyutUyar(k.sicaklik, n) || !boyutUyar(k.entalpi, n) || !boyutUyar(k.katiOran, n)) return false;
  const KatilasmaSonuc& ks = s.katilasma;
  if (!boyutUyar(ks.katilasmaZamani, n) || !boyutUyar(ks.niyama, n) || !boyutUyar(ks.sdas, n) ||
      !boyutUyar(ks.sonSicaklik, n))
    return false;
  if (ks.gecerli && (ks.katilasmaZamani.size() != n || ks.niyama.size() != n || ks.sdas.size() != n ||
                     ks.sonSicaklik.size() != n || ks.sicakNoktaHucre >= n))
    return false;
  if (!dolumUyar(s.dolum, n) || !dolumUyar(s.sphSonuc, n)) return false;
  const SphDolumSonuc& sph = s.sphSonuc;
  if (!boyutUyar(sph.ortalamaHiz, n) || !boyutUyar(sph.hucreAzamiHiz, n) ||
      !boyutUyar(sph.isaretliDoluluk, n))
    return false;
  for (const SphDolumKaresi& kare : sph.kareler)
    if (!boyutUyar(kare.doluluk, n)) return false;
  return true;
}

// Values the window and the views index or divide by, brought back into their ranges.
void ayarlariSinirla(DokumSimulasyonu& s) {
  const DokumSimulasyonu v(VARLIK_YOK);
  s.cozunurluk = cozunurlukSinirla(double(s.cozunurluk));
  SonucGorunumAyar& g = s.gorunum;
  if (g.tur != 0 && g.tur != 5 && g.tur != 6 && g.tur != 7) g.tur = 0;
  if (g.rampa > 2) g.rampa = v.gorunum.rampa;
  if (g.kesitEkseni < -1 || g.kesitEkseni > 2) g.kesitEkseni = -1;
  if (!(g.kesitKonumu >= 0.0f && g.kesitKonumu <= 1.0f)) g.kesitKonumu = 1.0f;
  if (!(g.kupBoyu >= 0.2f && g.kupBoyu <= 1.0f)) g.kupBoyu = 1.0f;
  if (g.bantSayisi < 2 || g.bantSayisi > 256) g.bantSayisi = v.gorunum.bantSayisi;
  if (s.sph.kareSayisi < 1 || s.sph.kareSayisi > 100000) s.sph.kareSayisi = v.sph.kareSayisi;
  if (s.alasim.katiOranModeli > 2) s.alasim.katiOranModeli = 0;
}

class DokumBelgeEki : public io::BelgeEki {
 public:
  explicit DokumBelgeEki(DokumSistemi* s) : sistem_(s) { sistem_->sahne->belgeEkiKaydet(this); }
  ~DokumBelgeEki() override { sistem_->sahne->belgeEkiBirak(this); }

  void belgeyeYaz(io::ZerkaBelge& belge) override {
    if (sistem_->simulasyonlar().empty()) return;
    belge.ekler.push_back({DKSM_ETIKETI, dokumKayitlariYaz(*sistem_)});
  }

  size_t belgedenUygula(const io::HazirYukleme& hazir) override {
    size_t atlanan = 0;
    for (const io::EkChunk& c : hazir.ekler)
      if (c.etiket == DKSM_ETIKETI) atlanan += dokumKayitlariOku(*sistem_, c.yuk, hazir);
    return atlanan;
  }

 private:
  DokumSistemi* sistem_;
};

}  // namespace

std::string dokumKayitlariYaz(DokumSistemi& sistem) {
  io::Yazici y;
  y.yaz<uint16_t>(DKSM_SURUMU);
  io::KayitYazici v(y);
  std::vector<const DokumSimulasyonu*> simler;
  for (VarlikId id : sistem.simulasyonlar())
    if (const DokumSimulasyonu* s = sistem.simulasyon(id)) simler.push_back(s);
  // The root record: the casting group, then one record per simulation.
  v.altKayit([&](auto& a) {
    a(uint32_t(sistem.grupVarligi));
    a.kayitListesi(simler, [&](auto& b, const DokumSimulasyonu* s) {
      SimulasyonKaydi k;
      k.varlik = s->varlik();
      const auto it = sistem.pencereDurumlari.find(s->varlik());
      if (it != sistem.pencereDurumlari.end()) {
        const DokumPencereDurumu& p = it->second;
        k.pencere = {p.seciliAlanAdi, p.poroziteEsigi, p.dolumGorunumKipi, p.dolumRenkKaynagi,
                     p.poroziteIsiHaritasi};
      }
      // The body is saved see-through while a view shows: its own opacity goes with the casting.
      if (const auto o = sistem.govdeOpakliklari.find(s->varlik()); o != sistem.govdeOpakliklari.end())
        k.govdeOpakligi = o->second;
      simulasyonAlanlari(b, *s, k);
    });
  });
  return std::move(y.tampon);
}

size_t dokumKayitlariOku(DokumSistemi& sistem, const std::string& yuk, const io::HazirYukleme& hazir) {
  io::Okuyucu o(yuk);
  const uint16_t surum = o.oku<uint16_t>();
  if (o.kesik || surum == 0 || surum > DKSM_SURUMU) {
    gunlukUyari(".zerkacad: döküm kayıtları okunamadı (sürüm {})", surum);
    return 1;
  }
  io::KayitOkuyucu kok(o);
  if (kok.kesik) {
    gunlukUyari(".zerkacad: döküm kayıtları kesik");
    return 1;
  }
  uint32_t grup = 0;
  kok(grup);
  // The saved casting group came back as a group: the simulations go into it.
  if (const VarlikId g = grup ? hazir.esle(grup) : VARLIK_YOK; g != VARLIK_YOK) {
    Dunya& dunya = sistem.cekirdek->dunya();
    if (sistem.grupVarligi == VARLIK_YOK || !dunya.yasiyor(sistem.grupVarligi)) sistem.grupVarligi = g;
  }
  size_t atlanan = 0;
  // Each simulation is its own record: a damaged one is left out and the others still load.
  kok.herKayit([&](io::KayitOkuyucu& a) {
    Dunya& dunya = sistem.cekirdek->dunya();
    const VarlikId id = sistem.simulasyonOlustur(VARLIK_YOK);
    DokumSimulasyonu* s = sistem.simulasyon(id);
    SimulasyonKaydi k;
    // A document from before the automatic threshold keeps the threshold it stored.
    s->niyamaEsigiOto = false;
    simulasyonAlanlari(a, *s, k);
    if (a.kesik) {
      gunlukUyari(".zerkacad: döküm simülasyonu kesik, atlandı ({})", s->ad());
      sistem.simulasyonSil(id);
      ++atlanan;
      return;
    }
    s->kafes.nesil = yeniKafesNesli();  // cells read from the document: a layout of their own
    // The saved simulation's entity came back as a plain group of its name: it is this one now.
    if (const VarlikId eski = k.varlik ? hazir.esle(k.varlik) : VARLIK_YOK;
        eski != VARLIK_YOK && eski != sistem.grupVarligi && dunya.yasiyor(eski) && !sistem.sahne->dugum(eski))
      sistem.sahne->sil(eski);
    s->hedefGovde = s->hedefGovde ? hazir.esle(s->hedefGovde) : VARLIK_YOK;
    // The views that made the body see-through are not drawn again: it gets its opacity back.
    if (std::isfinite(k.govdeOpakligi) && k.govdeOpakligi >= 0.0f && k.govdeOpakligi <= 1.0f)
      if (Dugum* g = DokumSistemi::dokumGovdesi(*sistem.sahne, s->hedefGovde)) g->saydamlik = k.govdeOpakligi;
    if (AdBilesen* ad = dunya.bul<AdBilesen>(id)) ad->ad = s->ad();
    ayarlariSinirla(*s);
    if (!sonuclarUyar(*s)) {
      gunlukUyari(".zerkacad: döküm sonuçları kafesine uymuyor, sonuçsuz yüklendi ({})", s->ad());
      s->kafes = VoxelKafes{};
      s->katilasma = KatilasmaSonuc{};
      s->dolum = DolumSonuc{};
      s->sphSonuc = SphDolumSonuc{};
      s->modul = ModulAnalizi{};
      s->besleyiciModulu = ModulAnalizi{};
      s->yollukModulu = ModulAnalizi{};
      s->modulImzasi = 0;
      s->katilasmaBayat = s->dolumBayat = true;
      ++atlanan;
    }
    DokumPencereDurumu& p = sistem.pencereDurumu(id);
    p.seciliAlanAdi = k.pencere.seciliAlanAdi;
    if (std::isfinite(k.pencere.poroziteEsigi)) p.poroziteEsigi = k.pencere.poroziteEsigi;
    if (k.pencere.dolumGorunumKipi >= 0 && k.pencere.dolumGorunumKipi <= 2)
      p.dolumGorunumKipi = k.pencere.dolumGorunumKipi;
    if (k.pencere.dolumRenkKaynagi >= 0 && k.pencere.dolumRenkKaynagi <= 1)
      p.dolumRenkKaynagi = k.pencere.dolumRenkKaynagi;
    p.poroziteIsiHaritasi = k.pencere.poroziteIsiHaritasi;
    sistem.yuklenenSonuclariKaydet(id);
    sistem.yollukGorunumleriKur(id);
  });
  if (kok.kesik) {
    gunlukUyari(".zerkacad: döküm kayıtları kesik");
    ++atlanan;
  }
  return atlanan;
}

std::unique_ptr<io::BelgeEki> dokumBelgeEkiKur(DokumSistemi* sistem) {
  return std::make_unique<DokumBelgeEki>(sistem);
}

}  // namespace zerka::dokum
