// Result views of the casting system: filling, solidification, named result fields and the
// built-in volume views, as scene nodes over a see-through cast body.
#include <algorithm>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/hacim_gorunum.h"
#include "zerka/dokum/izo_yuzey.h"
#include "zerka/dokum/sonuc_alanlari.h"

namespace zerka {

using dokum::DokumSimulasyonu;
using dokum::GorunumAgi;

namespace {

constexpr Vec3<float> YUZEY_RENGI{0.95f, 0.45f, 0.1f};
constexpr Vec3<float> KUP_RENGI{0.6f, 0.6f, 0.6f};

// The options every surface view starts from, with the ramp and bands of the view settings.
dokum::IzoAyar izoAyari(const dokum::SonucGorunumAyar& g) {
  // Ramp and banding come from the view settings; the other options keep the defaults of IzoAyar
  // until the caller sets its own colour range.
  dokum::IzoAyar a;
  a.rampa = g.rampa;
  a.bantli = g.kademeli ? 1 : 0;
  a.bantSayisi = g.bantSayisi;
  return a;
}

}  // namespace

VarlikId DokumSistemi::grupVarligiAl() {
  // The group is made on first need, and made again when its entity no longer lives, so an id kept
  // from a deleted group is not used as a parent.
  if (grupVarligi == VARLIK_YOK || !cekirdek->dunya().yasiyor(grupVarligi))
    grupVarligi = sahne->grupEkle("Döküm Simülasyonları", VARLIK_YOK);
  return grupVarligi;
}

uint8_t DokumSistemi::gorunumBayragi(VarlikId sim) const {
  auto it = gorunumBayraklari.find(sim);
  // No entry reads as 0, which matches the setter below: it erases an entry as soon as its last
  // bit goes.
  return it == gorunumBayraklari.end() ? 0 : it->second;
}

// Each view holds one bit of the simulation's flags: 1 filling, 2 solidification, 8 the cell heat
// map. The body stays see-through while at least one bit is set and gets its own opacity back when
// the last one is cleared.
void DokumSistemi::gorunumBayragiAyarla(VarlikId sim, bool acik, uint8_t maske) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  uint8_t b = gorunumBayragi(sim);
  // With bits 1 and 2 set (3), clearing 1 leaves 3 & ~1 = 2, so the body stays see-through for the
  // solidification view.
  b = acik ? uint8_t(b | maske) : uint8_t(b & ~maske);
  if (b == 0)
    gorunumBayraklari.erase(sim);
  else
    gorunumBayraklari[sim] = b;
  Dugum* govde = dokumGovdesi(*sahne, s->hedefGovde);
  if (!govde) return;
  if (b != 0) {
    // try_emplace keeps the first opacity stored. With a body at 1.0, the first view stores 1.0
    // and sets 0.15; a plain assignment by a second view would store 0.15 and the real value would
    // be lost.
    govdeOpakliklari.try_emplace(sim, govde->saydamlik);
    // The heat map's cubes cross the body's surface (see isiHaritasiDugumuYaz): under it the body
    // keeps only its edges, its faces at the faintest opacity the renderer draws.
    govde->saydamlik = (b & 8) ? ISI_HARITASI_GOVDE_OPAKLIGI : 0.15f;
  } else if (auto it = govdeOpakliklari.find(sim); it != govdeOpakliklari.end()) {
    govde->saydamlik = it->second;
    // The entry is dropped once used, so the next view stores the opacity the body has by then.
    govdeOpakliklari.erase(it);
  }
}

DonusumBilesen DokumSistemi::govdeDonusumu(const DokumSimulasyonu& s) {
  if (const Dugum* g = dokumGovdesi(*sahne, s.hedefGovde)) return g->donusum;
  return {};
}

// Writes a mesh into the view's node. With yerinde set, an existing node is updated and keeps its
// id; when there is none, or the scene refuses the update, the node is deleted and added anew, and
// dugum receives the new id.
void DokumSistemi::gorunumDugumuYaz(VarlikId& dugum, const DokumSimulasyonu& s, const std::string& ad,
                                    Vec3<float> renk, const geometri::UcgenAgi& ag, bool yerinde,
                                    float saydamlik) {
  // The mesh is built from the lattice alone, so the node takes over the cast body's transform to
  // lie on it.
  const DonusumBilesen donusum = govdeDonusumu(s);
  if (yerinde && dugum != VARLIK_YOK && sahne->agGovdesiGuncelle(dugum, ag, {}, {})) {
    Dugum* d = sahne->dugum(dugum);
    d->ad = ad;
    d->donusum = donusum;
    d->saydamlik = saydamlik;
    return;
  }
  dugumSil(dugum);
  const VarlikId id = sahne->agGovdesiEkle(ad, grupVarligiAl(), renk, ag, {}, {});
  Dugum* d = sahne->dugum(id);
  d->donusum = donusum;
  d->saydamlik = saydamlik;
  d->dinamik = yerinde;
  dugum = id;
}

// Takes down the views whose bits are not in kalan, so that one view shows at a time. Window state
// is reset only for a view that had a node; otherwise its playback would run on for a surface that
// is gone.
void DokumSistemi::ortusenGorunumleriKaldir(VarlikId sim, uint8_t kalan) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  DokumPencereDurumu& p = pencereDurumu(sim);
  if (!(kalan & 1) && s->dolumDugumu != VARLIK_YOK) {
    dolumDugumunuKaldir(sim);
    p.dolumOynatma.oynuyor = false;
  }
  if (!(kalan & 2) && s->katilasmaDugumu != VARLIK_YOK) {
    katilasmaDugumunuKaldir(sim);
    p.cepheGosterilir = false;
    p.cepheOynatma.oynuyor = false;
  }
  if (!(kalan & 8) && s->alanDugumu != VARLIK_YOK) {
    isiHaritasiDugumunuKaldir(sim);
    p.seciliAlanAdi.clear();
    p.esikTaramasi = false;
    p.esikOynatma.oynuyor = false;
    // Type 0 makes isiHaritasiKur remove the map instead of building it, so a later refresh does
    // not bring it back.
    s->gorunum.tur = 0;
  }
}

// kip 0 draws arrival-time cubes; the other modes draw a surface, with 2 changing only the node's
// name. renkKaynagi 1 colours by arrival time, other values by front temperature.
void DokumSistemi::dolumGorunumuKur(VarlikId sim, double zaman, uint8_t kip, uint8_t renkKaynagi) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->dolum.gecerli || !s->kafes.gecerli()) return;
  ortusenGorunumleriKaldir(sim, 1);
  const dokum::DolumSonuc& d = s->dolum;
  if (kip == 0) {
    // The cubes do without a see-through body, so bit 1 is released here, while the surface path
    // sets it at its end.
    gorunumBayragiAyarla(sim, false, 1);
    const GorunumAgi ag = dokum::dolumKupleriKur(s->kafes, d, s->gorunum, zaman);
    if (!ag.gecerli) return dolumDugumunuKaldir(sim);
    s->dolumAralikMin = ag.renkMin;
    s->dolumAralikMaks = ag.renkMax;
    gorunumDugumuYaz(s->dolumDugumu, *s, "Dolum Varış-Zamanı", KUP_RENGI, ag, true);
    return;
  }
  if (d.varisZamani.size() != s->kafes.hucreSayisi()) return;
  // The arrival field is built once per simulation and reused at each time step of a playback. It
  // is refilled only while empty, so new filling results need this entry cleared or the old front
  // is drawn.
  std::vector<double>& varis = varisAlanlari[sim];
  if (varis.empty()) varis = dokum::varisZamaniAlani(s->kafes, d.varisZamani);
  // A negative time stands for the end of filling.
  if (zaman < 0.0) zaman = d.dolumSuresi;

  dokum::IzoAyar ayar = izoAyari(s->gorunum);
  // The range is fixed for the whole filling, so a colour means the same value at every time
  // shown.
  ayar.sabitAralik = 1;
  std::vector<double> cephe;
  const std::vector<double>* renkAlani = nullptr;
  if (renkKaynagi == 1) {
    ayar.altSinir = 0.0f;
    ayar.ustSinir = float(std::max(d.dolumSuresi, 1e-9));
    renkAlani = &varis;
  } else {
    const double katiAlt = s->alasim.solidus - 50.0;
    ayar.altSinir = float(katiAlt);
    // The range is at least one degree wide: solidus 550 and pouring at 700 give 500 to 700, but
    // pouring at 480 gives 500 to 501 rather than a reversed range.
    ayar.ustSinir = float(std::max(s->fdm.dokumSicakligi, katiAlt + 1.0));
    if (d.cepheSicakligi.size() == s->kafes.hucreSayisi()) renkAlani = &d.cepheSicakligi;
  }

  // Stored SPH frames give the fill level of the frame at the time; else the arrival field.
  const std::vector<dokum::SphDolumKaresi>& kareler = s->sphSonuc.kareler;
  GorunumAgi ag;
  if (!kareler.empty() && kareler.front().doluluk.size() == s->kafes.hucreSayisi()) {
    // Takes the first frame at or after the time, which relies on frames in ascending time. With
    // frames at 0, 0.5 and 1.0, time 0.6 picks 1.0; a time past the end keeps the last one.
    const dokum::SphDolumKaresi* kare = &kareler.back();
    if (zaman >= 0.0)
      for (const auto& k : kareler)
        if (k.zaman >= zaman) {
          kare = &k;
          break;
        }
    std::vector<double> doluluk(kare->doluluk.size());
    for (size_t c = 0; c < doluluk.size(); ++c) doluluk[c] = kare->doluluk[c] / 255.0;
    // Fill level rises where metal is, while arrival time is lower where metal came first, so the
    // filled side of the threshold is switched for this field.
    ayar.altiDolu = 0;
    // A level of 0.25 lies between stored bytes 63 (0.247) and 64 (0.251).
    ag = dokum::izoYuzeyCikar(s->kafes, doluluk, 0.25f, ayar, renkAlani);
  } else {
    ag = dokum::izoYuzeyCikar(s->kafes, varis, float(zaman), ayar, renkAlani);
  }
  if (!ag.gecerli) return dolumDugumunuKaldir(sim);
  s->dolumAralikMin = ag.renkMin;
  s->dolumAralikMaks = ag.renkMax;
  gorunumDugumuYaz(s->dolumDugumu, *s, kip == 2 ? "Malzeme İzi" : "Sıvı Yüzeyi", YUZEY_RENGI, ag, true);
  gorunumBayragiAyarla(sim, true, 1);
}

void DokumSistemi::dolumDugumunuKaldir(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  dugumSil(s->dolumDugumu);
  // Without a filling surface the body need not stay see-through for it.
  gorunumBayragiAyarla(sim, false, 1);
}

// Draws either the cells still liquid at the time, as cubes, or the solidification front as a
// surface through the cells' solidification times.
void DokumSistemi::katilasmaGorunumuKur(VarlikId sim, double zaman, bool siviBolgeler) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->katilasma.gecerli || !s->kafes.gecerli() ||
      s->katilasma.katilasmaZamani.size() != s->kafes.hucreSayisi())
    return;
  ortusenGorunumleriKaldir(sim, 2);
  GorunumAgi ag;
  const char* ad;
  if (siviBolgeler) {
    const std::vector<dokum::SonucAlani>* alanlar = sonucAlanlari(sim);
    if (!alanlar) return;
    const dokum::SonucAlani* f = dokum::sonucAlaniBul(*alanlar, "Katılaşma Süresi");
    if (!f || f->degerler.size() != s->kafes.hucreSayisi()) return;
    // Works on a copy: the fixed range from 0 to the total time must not overwrite the user's view
    // settings.
    dokum::SonucGorunumAyar g = s->gorunum;
    g.otoAralik = false;
    g.aralikMin = 0.0f;
    g.aralikMaks = float(std::max(s->katilasma.toplamSure, 1e-9));
    ag = dokum::alanKupleriKur(s->kafes, f->degerler, g, float(zaman));
    ad = "Sıvı Bölgeler";
  } else {
    dokum::IzoAyar ayar = izoAyari(s->gorunum);
    ayar.sabitAralik = 1;
    const double katiAlt = s->alasim.solidus - 50.0;
    ayar.altSinir = float(katiAlt);
    ayar.ustSinir = float(std::max(s->fdm.dokumSicakligi, katiAlt + 1.0));
    // Without a temperature for each cell the surface is built with no colour field.
    const std::vector<double>* renk =
        s->kafes.sicaklik.size() == s->kafes.hucreSayisi() ? &s->kafes.sicaklik : nullptr;
    ag = dokum::izoYuzeyCikar(s->kafes, s->katilasma.katilasmaZamani, float(zaman), ayar, renk);
    ad = "Katılaşma Cephesi";
  }
  if (!ag.gecerli) return katilasmaDugumunuKaldir(sim);
  gorunumDugumuYaz(s->katilasmaDugumu, *s, ad, YUZEY_RENGI, ag, true);
  gorunumBayragiAyarla(sim, true, 2);
}

void DokumSistemi::katilasmaDugumunuKaldir(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  dugumSil(s->katilasmaDugumu);
  gorunumBayragiAyarla(sim, false, 2);
}

// Returns the named fields of a simulation, computed on the first request and then cached. The
// pointer leads into the cache, so it must not be kept past the removal of the entry.
const std::vector<dokum::SonucAlani>* DokumSistemi::sonucAlanlari(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->kafes.gecerli() || (!s->katilasma.gecerli && !s->dolum.gecerli)) return nullptr;
  auto it = sonucAlanlariOnbellegi.find(sim);
  if (it == sonucAlanlariOnbellegi.end()) {
    dokum::SonucAlaniParametreleri p;
    // The simulation's own limit can only lower the default front speed limit, and a limit of zero
    // or less is ignored.
    if (const double v = dokum::cepheHiziSiniri(*s); v > 0.0)
      p.cepheHiziSiniri = std::min(p.cepheHiziSiniri, v);
    // The entry stays even when its fields are not ready, so later calls return null without
    // computing again until it is erased.
    it = sonucAlanlariOnbellegi
             .emplace(sim, dokum::sonucAlanlariOlustur(s->kafes, s->katilasma,
                                                       s->dolum.gecerli ? &s->dolum : nullptr, s->alasim, p))
             .first;
  }
  return it->second.hazir ? &it->second.alanlar : nullptr;
}

void DokumSistemi::sonucAlaniGoster(VarlikId sim, const std::string& ad, float esik) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  const std::vector<dokum::SonucAlani>* alanlar = sonucAlanlari(sim);
  const dokum::SonucAlani* f = alanlar ? dokum::sonucAlaniBul(*alanlar, ad) : nullptr;
  if (!f || f->degerler.size() != s->kafes.hucreSayisi()) return isiHaritasiDugumunuKaldir(sim);
  dokum::SonucGorunumAyar g = s->gorunum;
  // An automatic range is replaced by the field's own limits and then switched off, so the cubes
  // are coloured by exactly these two numbers.
  if (g.otoAralik) {
    g.aralikMin = f->aralikMin;
    g.aralikMaks = f->aralikMaks;
    g.otoAralik = false;
  }
  const GorunumAgi ag = dokum::alanKupleriKur(s->kafes, f->degerler, g, esik);
  if (!ag.gecerli) return isiHaritasiDugumunuKaldir(sim);
  isiHaritasiDugumuYaz(*s, ag);
}

// Builds the map for the chosen type: 0 none, 5 and 6 from the air analysis, 7 porosity, others
// the solidification cubes. The analyses are only looked up here, so they must have been run
// before; without one the map is removed.
void DokumSistemi::isiHaritasiKur(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  const uint8_t tur = s->gorunum.tur;
  if (tur == 0) return isiHaritasiDugumunuKaldir(sim);
  if (!s->kafes.gecerli()) return;
  GorunumAgi ag;
  if (tur == 5 || tur == 6) {
    auto it = havaAnalizleri.find(sim);
    if (it == havaAnalizleri.end() || !it->second.gecerli) return isiHaritasiDugumunuKaldir(sim);
    ag = dokum::alanKupleriKur(s->kafes, tur == 5 ? it->second.sonHava : it->second.kabarcikRiski, s->gorunum,
                               0.0f);
  } else if (tur == 7) {
    auto it = poroziteAnalizleri.find(sim);
    if (it == poroziteAnalizleri.end() || !it->second.bolgeler.gecerli) return isiHaritasiDugumunuKaldir(sim);
    dokum::SonucGorunumAyar g = s->gorunum;
    g.otoAralik = false;
    // Porosity is coloured on a fixed scale of 0 to 10, whatever range the view settings hold.
    g.aralikMin = 0.0f;
    g.aralikMaks = 10.0f;
    ag = dokum::alanKupleriKur(s->kafes, it->second.bolgeler.porozite, g, poroziteEsigi(sim));
  } else {
    if (!s->katilasma.gecerli) return;
    ag = dokum::katilasmaKupleriKur(s->kafes, s->katilasma, s->gorunum);
  }
  if (!ag.gecerli) return isiHaritasiDugumunuKaldir(sim);
  isiHaritasiDugumuYaz(*s, ag);
}

void DokumSistemi::isiHaritasiDugumuYaz(DokumSimulasyonu& s, const GorunumAgi& ag) {
  s.alanAralikMin = ag.renkMin;
  s.alanAralikMaks = ag.renkMax;
  s.alanElemanSayisi = ag.elemanSayisi;
  // The old map goes first, which clears bit 8 and, if no other view holds the body, restores its
  // opacity. Bit 8 is set again only after the new node is in place, so the opacity stored then is
  // the body's own.
  isiHaritasiDugumunuKaldir(s.varlik());
  ortusenGorunumleriKaldir(s.varlik(), 8);
  gorunumDugumuYaz(s.alanDugumu, s, "Döküm Isı-Haritası", KUP_RENGI, ag, false);
  // The cubes are the lattice's cells, whose centres lie inside the body: on a curved wall the
  // body's surface runs in front of their steps and behind their corners, so its faces would cut
  // stripes across the map (opaque ones in the body's colour, see-through ones as a tint). While
  // the map shows they are all but hidden.
  gorunumBayragiAyarla(s.varlik(), true, 8);
}

void DokumSistemi::isiHaritasiDugumunuKaldir(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  dugumSil(s->alanDugumu);
  gorunumBayragiAyarla(sim, false, 8);
}

}  // namespace zerka
