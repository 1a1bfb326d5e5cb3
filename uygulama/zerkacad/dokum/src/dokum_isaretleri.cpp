// Markers of the casting system: the hot spot, the feeder suggestion, the visuals of the gating
// elements, the vent suggestions and the porosity bubbles and regions.
#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "zerka/belge/dugum.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/besleme_kesiti.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/hava_porozite.h"
#include "zerka/dokum/izo_yuzey.h"
#include "zerka/dokum/kesin_moduller.h"
#include "zerka/dokum/sonuc_alanlari.h"
#include "zerka/dokum/yolluk_tasarimi.h"

namespace zerka {

using dokum::DokumSimulasyonu;

namespace {

// Unit "up" of a set-up: against the pouring direction, +z when that is degenerate.
Vec3<double> yukariYon(const dokum::DokumKurulum& k) {
  const Vec3<double> g{k.yercekimiYonu.x, k.yercekimiYonu.y, k.yercekimiYonu.z};
  const double l2 = g.x * g.x + g.y * g.y + g.z * g.z;
  // The test is on the squared length, so a vector shorter than 1e-4 counts as having no direction
  // and is not divided by. Otherwise one factor both normalizes and flips: (0, 0, -2) has l2 = 4,
  // factor -0.5, and gives (0, 0, 1).
  return l2 > 1e-8 ? g * (-1.0 / std::sqrt(l2)) : Vec3<double>{0, 0, 1};
}

// Segments are stored as separate vertex pairs, not as a strip, so corners shared by two edges are
// pushed twice. The box grows with both ends, which keeps the bounds handed to the scene in step
// with the lines.
void cizgiEkle(std::vector<geometri::CizgiKosesi>& c, SinirKutusu& kutu, Vec3<float> a, Vec3<float> b) {
  c.push_back({a, 0});
  c.push_back({b, 0});
  kutu.genislet(a);
  kutu.genislet(b);
}

}  // namespace

// `h` is half the edge length. `dugum` is read and written: a live node is redrawn in place,
// otherwise the new node's id is stored in it. On a redraw `ad` and `renk` are not used, so the
// node's first name and colour are not changed here.
void DokumSistemi::kutuCerceveKur(VarlikId& dugum, const std::string& ad, Vec3<float> c, float h,
                                  Vec3<float> renk) {
  Vec3<float> k[8];
  for (int i = 0; i < 8; ++i) {
    // Corners 0 to 3 run round the lower face as (-,-), (+,-), (+,+), (-,+), and 4 to 7 repeat
    // that order above them. The edge table depends on this numbering.
    const float x = (i == 1 || i == 2 || i == 5 || i == 6) ? h : -h;
    const float y = (i == 2 || i == 3 || i == 6 || i == 7) ? h : -h;
    k[i] = {c.x + x, c.y + y, c.z + (i < 4 ? -h : h)};
  }
  // Four edges of the lower ring, four of the upper ring, then the uprights joining corner i to i
  // + 4.
  static constexpr int KENAR[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                       {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  std::vector<geometri::CizgiKosesi> cizgiler;
  SinirKutusu kutu;
  for (const auto& e : KENAR) cizgiEkle(cizgiler, kutu, k[e[0]], k[e[1]]);
  // An id alone is not enough, since its node may have left the scene in the meantime; the lookup
  // makes such a stale id lead to a new node.
  if (dugum != VARLIK_YOK && sahne->dugum(dugum)) {
    sahne->cizgiDugumuGuncelle(dugum, std::move(cizgiler), kutu);
    return;
  }
  dugum = sahne->cizgiDugumuEkle(ad, grupVarligiAl(), renk, std::move(cizgiler), kutu);
}

// The pointer leads into the cached analysis, so use it before that entry is recomputed or erased
// by poroziteKapat. Null means there is no analysis or no valid hot spot in it.
const dokum::SicakNokta* DokumSistemi::sicakNokta(VarlikId sim) {
  // Called for its side effect: it fills or refreshes the cache entry. A non-null answer
  // guarantees that the entry exists, so the operator[] below does not create a blank one.
  if (!poroziteBolgeleri(sim, poroziteEsigi(sim))) return nullptr;
  const dokum::SicakNokta& h = poroziteAnalizleri[sim].sicakNokta;
  return h.gecerli ? &h : nullptr;
}

void DokumSistemi::sicakNoktaGoster(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->katilasma.gecerli || !s->kafes.gecerli()) return;
  const Dugum* govde = dokumGovdesi(*sahne, s->hedefGovde);
  const dokum::SicakNokta* h = sicakNokta(sim);
  if (!govde || !h) return;
  const DonusumBilesen donusum = govde->donusum;
  const Vec3<double> p = donusum.noktaDonustur(h->merkez);
  // Half the box's edge is one and a half cells, turned from metres into millimetres: a 4 mm cell
  // gives 1.5 * 0.004 / 0.001 = 6, a box 12 mm across.
  const float yari = float(1.5 * s->kafes.hucreBoyuM() / 0.001);
  kutuCerceveKur(s->sicakNoktaDugumu, "Hot-Spot", {float(p.x), float(p.y), float(p.z)}, yari,
                 {1.0f, 0.35f, 0.1f});
}

void DokumSistemi::besleyiciOnerisiKur(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->katilasma.gecerli || !s->kafes.gecerli()) return;
  // Laying out a lattice clears the moduli, so they are brought up to date before `s->modul` is
  // read for the sizing below.
  modulleriGuncelle(sim);
  const dokum::SicakNokta* h = sicakNokta(sim);
  const Vec3<double> sicak = h ? h->merkez : Vec3<double>{};
  // Sized on the section the hot spot lies in, standing on the part's top over it; without that
  // section (no part cell), on the part's modulus at the hot spot.
  const Dugum* govde = dokumGovdesi(*sahne, s->hedefGovde);
  const dokum::UcgenCorbasi yuzey =
      govde && govde->govde ? dokum::parcaYuzeyi(*govde->govde) : dokum::UcgenCorbasi{};
  const geometri::BrepGovde* kesin = govde && govde->govde && govde->govde->gecerli() ? govde->govde.get() : nullptr;
  s->besleyiciOnerisi = dokum::kesitIcinBesleyiciOner(dokum::kesitKafesi(*s, kesin), s->kurulum, sicak,
                                                      yuzey.koseler.empty() ? nullptr : &yuzey, s->modulCarpani,
                                                      s->boyCapOrani, s->alasim.cekme, s->modul.kalinlik);
  if (!s->besleyiciOnerisi.var)
    s->besleyiciOnerisi = dokum::besleyiciOner(s->modul, sicak, s->modulCarpani, s->boyCapOrani);
  // It stands on the exact face over the section, not on the lattice's top cell.
  if (s->besleyiciOnerisi.var && govde && govde->govde && govde->govde->gecerli()) {
    // A reference into the stored suggestion: the seated position replaces the computed one there,
    // so besleyiciOnerisiniKabulEt later adds the feeder where the ghost was drawn.
    Vec3<double>& k = s->besleyiciOnerisi.konum;
    const Vec3<float> p =
        dokum::yuzeyeOturt(*govde->govde, {float(k.x), float(k.y), float(k.z)}, s->kurulum.yercekimiYonu);
    k = {p.x, p.y, p.z};
  }
  const dokum::BesleyiciOnerisi& o = s->besleyiciOnerisi;
  const Vec3<double> merkez = o.konum;
  // With nothing to suggest, the ghost of an earlier suggestion is taken down instead of being
  // left on show.
  if (!o.var) return besleyiciOnerisiniKaldir(sim);
  // The feeder stands against the pouring direction, on a circle across it.
  const Vec3<double> yukari = yukariYon(s->kurulum);
  Vec3<double> u, v;
  dokum::dikEksenler(yukari, u, v);
  const DonusumBilesen donusum = govdeDonusumu(*s);
  Vec3<float> alt[16], ust[16];
  for (int i = 0; i < 16; ++i) {
    const double a = 2.0 * std::numbers::pi * i / 16.0;
    // `cap` is a diameter, hence the half: 40 puts the points on a radius of 20, one every 22.5
    // degrees.
    const Vec3<double> p = merkez + (u * std::cos(a) + v * std::sin(a)) * (0.5 * o.cap);
    // The height is added in the body's own coordinates and only then transformed, so the ghost
    // turns and moves together with the body.
    const Vec3<double> pa = donusum.noktaDonustur(p), pu = donusum.noktaDonustur(p + yukari * o.boy);
    alt[i] = {float(pa.x), float(pa.y), float(pa.z)};
    ust[i] = {float(pu.x), float(pu.y), float(pu.z)};
  }
  std::vector<geometri::CizgiKosesi> cizgiler;
  SinirKutusu kutu;
  for (int i = 0; i < 16; ++i) {
    // The modulo closes the ring: point 15 joins back to point 0.
    cizgiEkle(cizgiler, kutu, alt[i], alt[(i + 1) % 16]);
    cizgiEkle(cizgiler, kutu, ust[i], ust[(i + 1) % 16]);
    // Every second point gets an upright, so the ghost has 16 + 16 + 8 = 40 segments.
    if (i % 2 == 0) cizgiEkle(cizgiler, kutu, alt[i], ust[i]);
  }
  if (s->besleyiciOneriDugumu != VARLIK_YOK && sahne->dugum(s->besleyiciOneriDugumu)) {
    sahne->cizgiDugumuGuncelle(s->besleyiciOneriDugumu, std::move(cizgiler), kutu);
    return;
  }
  s->besleyiciOneriDugumu = sahne->cizgiDugumuEkle("Besleyici (öneri)", grupVarligiAl(), {1.0f, 0.55f, 0.15f},
                                                   std::move(cizgiler), kutu);
}

// Only the drawn ghost goes; the stored suggestion stays and could still be accepted. A caller
// that wants both gone clears `besleyiciOnerisi` itself, as the acceptance does.
void DokumSistemi::besleyiciOnerisiniKaldir(VarlikId sim) {
  if (DokumSimulasyonu* s = simulasyon(sim)) dugumSil(s->besleyiciOneriDugumu);
}

bool DokumSistemi::besleyiciOnerisiniKabulEt(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->besleyiciOnerisi.var) return false;
  // The suggestion becomes a feeder of the set-up (saved with it, drawn as the set-up's feeders
  // are); the ghost and the suggestion go, so it is added once.
  const dokum::BesleyiciOnerisi& o = s->besleyiciOnerisi;
  dokum::DokumBesleyici b;
  b.konum = {float(o.konum.x), float(o.konum.y), float(o.konum.z)};
  b.cap = o.cap;
  b.yukseklik = o.boy;
  s->kurulum.besleyiciler.push_back(b);
  // `o` refers to this very member, so its position and sizes have to be copied into `b` before
  // this reset. The reset is also what makes a second acceptance return false.
  s->besleyiciOnerisi = dokum::BesleyiciOnerisi{};
  besleyiciOnerisiniKaldir(sim);
  // Both results were computed without this feeder, so the filling and the solidification are each
  // marked stale.
  s->katilasmaBayat = true;
  s->dolumBayat = true;
  yollukGorunumleriKur(sim);
  return true;
}

// Rebuilds every marker from the set-up as it stands and writes the node ids back into its
// elements. Call it after an element is added, edited or switched on or off.
void DokumSistemi::yollukGorunumleriKur(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  dokum::DokumKurulum& k = s->kurulum;
  const Vec3<double> yukari = yukariYon(k);
  const Vec3<float> yukariF{float(yukari.x), float(yukari.y), float(yukari.z)};
  auto yaz = [&](uint32_t& dugum, const std::string& ad, Vec3<float> renk, const geometri::UcgenAgi& ag) {
    // The old node is deleted before the mesh is checked, so an element that was switched off, and
    // hence has an empty mesh, loses its marker.
    dugumSil(dugum);
    if (ag.kosesler.empty() || !ag.sinir.gecerli()) return;
    VarlikId id = VARLIK_YOK;
    gorunumDugumuYaz(id, *s, ad, renk, ag, false, 0.45f);
    dugum = id;
  };
  // The counter also advances for inactive elements, because the name is formatted either way:
  // with inlet 2 off, the next one is still number 3, the number girdiHatasi would give it in its
  // message.
  int n = 0;
  for (dokum::DokumGiris& g : k.girisler) {
    constexpr Vec3<float> renk{0.2f, 0.8f, 1.0f};
    Vec3<float> yon = g.yon;
    // An inlet without a usable direction is drawn pouring along gravity, the opposite of up.
    if (yon.x * yon.x + yon.y * yon.y + yon.z * yon.z <= 1e-8f) yon = yukariF * -1.0f;
    // One meaning for the diameter: the funnel's open end is the inlet's diameter across.
    const geometri::UcgenAgi ag =
        g.aktif ? dokum::girisHunisiAgi(g.konum, yon, float(g.cap), float(2.0 * g.cap), renk)
                : geometri::UcgenAgi{};
    yaz(g.isaretVarlik, fmt::format("Giriş {} ⌀{:.0f}", ++n, g.cap), renk, ag);
  }
  n = 0;
  for (dokum::DokumSogutucu& c : k.sogutucular) {
    constexpr Vec3<float> renk{0.25f, 0.45f, 1.0f};
    const geometri::UcgenAgi ag =
        c.aktif ? dokum::kureAgi(c.konum, float(c.yaricap), renk) : geometri::UcgenAgi{};
    yaz(c.isaretVarlik, fmt::format("Soğutucu {} r{:.0f}", ++n, c.yaricap), renk, ag);
  }
  n = 0;
  for (dokum::DokumBesleyici& b : k.besleyiciler) {
    constexpr Vec3<float> renk{1.0f, 0.55f, 0.15f};
    const geometri::UcgenAgi ag =
        b.aktif ? dokum::silindirAgi(b.konum, yukariF, float(b.cap), float(b.yukseklik), renk)
                : geometri::UcgenAgi{};
    yaz(b.isaretVarlik, fmt::format("Besleyici {} ⌀{:.0f}×{:.0f}", ++n, b.cap, b.yukseklik), renk, ag);
  }
  n = 0;
  for (dokum::DokumYolluk& y : k.yolluklar) {
    constexpr Vec3<float> renk{0.95f, 0.8f, 0.25f};
    // The radius of the circle with the runner's section area: 314 gives about 10. Areas under 1
    // are drawn as 1, a radius of about 0.56, so a zero or negative area still has a tube.
    const float r = float(std::sqrt(std::max(y.kesitAlani, 1.0) / std::numbers::pi));
    // A path needs two points to have a length; with fewer, the mesh stays empty and no marker is
    // made.
    const geometri::UcgenAgi ag =
        y.aktif && y.noktalar.size() >= 2 ? dokum::yollukAgi(y.noktalar, r, renk) : geometri::UcgenAgi{};
    yaz(y.isaretVarlik, fmt::format("Yolluk {}", ++n), renk, ag);
  }
}

void DokumSistemi::yollukGorunumleriniKaldir(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  for (auto& g : s->kurulum.girisler) dugumSil(g.isaretVarlik);
  for (auto& g : s->kurulum.sogutucular) dugumSil(g.isaretVarlik);
  for (auto& g : s->kurulum.besleyiciler) dugumSil(g.isaretVarlik);
  for (auto& g : s->kurulum.yolluklar) dugumSil(g.isaretVarlik);
}

}  // namespace zerka

// Air analysis, vents and porosity.
namespace zerka {

// Computed on the first request and kept per simulation. A hit is returned without comparing any
// input, so code that replaces the filling, the alloy or the inlets has to drop the entry to get a
// new analysis. An invalid result is kept too and answers null.
const dokum::HavaAnalizi* DokumSistemi::havaAnalizi(VarlikId sim) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->dolum.gecerli || !s->kafes.gecerli()) return nullptr;
  auto it = havaAnalizleri.find(sim);
  if (it == havaAnalizleri.end()) {
    // The inlets' automatic mass is the casting's exact metal: measured before it is read, so the
    // first frame after a document opens reads the same inlets as the frames after it.
    modulleriGuncelle(sim);
    dokum::HavaAyar ayar;
    // Fronts are judged against the alloy's own critical speed (1 m/s for iron, 0.5 else).
    ayar.kritikHiz = s->alasim.campbellKritikHiz();
    ayar.cepheHiziSiniri = dokum::cepheHiziSiniri(*s);
    // The bubble risk reads the shape and the inlets as they pour, whichever filling ran.
    ayar.girisler = dokum::havaGirisleri(*s);
    const Vec3<float>& g = dokum::sonucunKurulumu(*s).yercekimiYonu;
    const double l2 = double(g.x) * g.x + double(g.y) * g.y + double(g.z) * g.z;
    // This is the pouring direction itself, not its opposite as in yukariYon, so the fallback is
    // -z.
    ayar.yercekimiYonu =
        l2 > 1e-8 ? Vec3<double>{g.x, g.y, g.z} * (1.0 / std::sqrt(l2)) : Vec3<double>{0, 0, -1};
    it = havaAnalizleri.emplace(sim, dokum::havaAnaliziHesapla(s->kafes, s->dolum, ayar)).first;
  }
  return it->second.gecerli ? &it->second : nullptr;
}

void DokumSistemi::ventDugumleriniKaldir(VarlikId sim) {
  auto it = ventDugumleri.find(sim);
  if (it == ventDugumleri.end()) return;
  // The ids are moved out and the map entry erased before any node is deleted, so the map does not
  // hold ids of deleted nodes.
  std::vector<VarlikId> liste = std::move(it->second);
  ventDugumleri.erase(it);
  for (VarlikId& v : liste) dugumSil(v);
}

void DokumSistemi::ventOnerisiKur(VarlikId sim) {
  // The old markers go before the checks, so a simulation that has no vents any more shows none.
  ventDugumleriniKaldir(sim);
  DokumSimulasyonu* s = simulasyon(sim);
  const dokum::HavaAnalizi* h = havaAnalizi(sim);
  if (!s || !h || h->ventNoktalari.empty()) return;
  // The cell pitch in model units is read off two neighbouring cell centres, which needs two cells
  // along x; a pitch of 4 gives a radius of 4.8. A lattice one cell wide takes the fixed 2.
  const float r = s->kafes.nx >= 2
                      ? float(1.2 * (s->kafes.hucreMerkezi(1, 0, 0).x - s->kafes.hucreMerkezi(0, 0, 0).x))
                      : 2.0f;
  std::vector<VarlikId>& liste = ventDugumleri[sim];
  int n = 0;
  for (const Vec3<float>& p : h->ventNoktalari) {
    constexpr Vec3<float> renk{0.55f, 0.85f, 1.0f};
    VarlikId id = VARLIK_YOK;
    gorunumDugumuYaz(id, *s, fmt::format("Vent Önerisi {}", ++n), renk, dokum::kureAgi(p, r, renk), false,
                     0.45f);
    liste.push_back(id);
  }
}

// Returns the regions at threshold `esik`, from the cache where threshold, set-up signature and
// Niyama threshold all match. The fields themselves are not part of that key: after a new
// solidification or filling, the entry has to be erased for the regions to follow.
const dokum::PoroziteBolgeleri* DokumSistemi::poroziteBolgeleri(VarlikId sim, float esik) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s || !s->katilasma.gecerli || !s->kafes.gecerli()) return nullptr;
  auto it = poroziteAnalizleri.find(sim);
  // The feeders and runners counted apart are those of the set-up the results were made with: a
  // set-up changed since leaves the results as they were.
  const dokum::DokumKurulum& sonucKurulumu = dokum::sonucunKurulumu(*s);
  const uint64_t kurulum = dokum::kurulumImzasi(sonucKurulumu);
  const double niyamaEsigi = s->etkinNiyamaEsigi();
  if (it == poroziteAnalizleri.end() || std::fabs(it->second.esik - esik) > 1e-6f ||
      it->second.kurulum != kurulum || it->second.niyamaEsigi != niyamaEsigi) {
    dokum::PoroziteAyar ayar;
    ayar.esik = esik;
    ayar.niyamaEsigi = niyamaEsigi;
    // Without a valid filling the analysis still runs, on the solidification alone, with null in
    // place of the air data.
    const dokum::HavaAnalizi* hava = s->dolum.gecerli ? havaAnalizi(sim) : nullptr;
    dokum::PoroziteAnalizi a;
    const std::vector<uint8_t> gruplar = dokum::gatingHucreleri(s->kafes, sonucKurulumu);
    a.bolgeler = dokum::poroziteBolgeleriBul(s->kafes, s->katilasma, hava, s->alasim, ayar, &gruplar);
    a.esik = esik;
    a.kurulum = kurulum;
    a.niyamaEsigi = niyamaEsigi;
    // The hot spot search reads the regions just found, so it has to follow them. Both take the
    // same `gruplar`, so they agree on which cells belong to feeders and runners.
    a.sicakNokta =
        dokum::sicakNoktaBul(s->kafes, s->katilasma, gruplar, &a.bolgeler, hava ? &hava->dolmayan : nullptr);
    it = poroziteAnalizleri.insert_or_assign(sim, std::move(a)).first;
  }
  return it->second.bolgeler.gecerli ? &it->second.bolgeler : nullptr;
}

void DokumSistemi::poroziteBaloncuklariKur(VarlikId sim, bool acik, float esik) {
  // Used both for switching off and before a redraw, so a simulation has at most one bubble node.
  auto sil = [&] {
    if (auto it = baloncukDugumleri.find(sim); it != baloncukDugumleri.end()) {
      VarlikId d = it->second;
      baloncukDugumleri.erase(it);
      dugumSil(d);
    }
  };
  if (!acik) {
    sil();
    gorunumBayragiAyarla(sim, false, 4);
    return;
  }
  DokumSimulasyonu* s = simulasyon(sim);
  const dokum::PoroziteBolgeleri* p = poroziteBolgeleri(sim, esik);
  if (!s || !p) return;
  const std::vector<double> alan(p->porozite.begin(), p->porozite.end());
  dokum::IzoAyar ayar;
  ayar.altiDolu = 0;
  ayar.renk = {0.95f, 0.3f, 0.3f};
  const dokum::GorunumAgi ag = dokum::izoYuzeyCikar(s->kafes, alan, esik, ayar);
  // The old bubbles are removed only once the new surface has been extracted. If that surface is
  // not valid, for instance, none are left on show.
  sil();
  if (!ag.gecerli) return;
  VarlikId id = VARLIK_YOK;
  gorunumDugumuYaz(id, *s, "Porozite Baloncukları", {0.95f, 0.35f, 0.35f}, ag, true);
  baloncukDugumleri[sim] = id;
  gorunumBayragiAyarla(sim, true, 4);
}

// `indeks` counts from 0 in the list poroziteBolgeleri gives at the simulation's own threshold;
// one outside the list is ignored.
void DokumSistemi::poroziteBolgesiGoster(VarlikId sim, int indeks) {
  DokumSimulasyonu* s = simulasyon(sim);
  if (!s) return;
  const dokum::PoroziteBolgeleri* p = poroziteBolgeleri(sim, poroziteEsigi(sim));
  if (!p || indeks < 0 || indeks >= int(p->bolgeler.size())) return;
  const dokum::PoroziteBolgesi& b = p->bolgeler[size_t(indeks)];
  const Vec3<double> c = govdeDonusumu(*s).noktaDonustur(Vec3<double>{b.merkez.x, b.merkez.y, b.merkez.z});
  // The radius of a sphere of the region's volume, enlarged 1.6 times, but at least one cell edge
  // in millimetres so that a tiny region stays visible. A volume of 4189 has radius 10 and gives
  // 16.
  const double yari = std::max(1.6 * std::cbrt(0.75 * b.hacim / 3.14159265), s->kafes.hucreBoyuM() / 0.001);
  // A reference into the map, so kutuCerceveKur stores the node's id there directly. Each
  // simulation keeps one box, which moves to whichever region is picked next.
  VarlikId& dugum = bolgeDugumleri[sim];
  kutuCerceveKur(dugum, "Porozite Bölgesi", {float(c.x), float(c.y), float(c.z)}, float(yari),
                 {1.0f, 0.25f, 0.55f});
  // The callback is optional. It gets the region's centre in scene coordinates and a distance
  // scaled to the box, 64 for a half edge of 16.
  if (odakla) odakla(c, 4.0 * yari);
}

void DokumSistemi::poroziteKapat(VarlikId sim) {
  // The threshold is not read when switching off, so the 0 has no effect.
  poroziteBaloncuklariKur(sim, false, 0.0f);
  if (auto it = bolgeDugumleri.find(sim); it != bolgeDugumleri.end()) {
    VarlikId d = it->second;
    bolgeDugumleri.erase(it);
    dugumSil(d);
  }
  // Dropping the analysis ends the life of pointers that sicakNokta and poroziteBolgeleri returned
  // for this simulation; the next request computes it afresh.
  poroziteAnalizleri.erase(sim);
}

}  // namespace zerka
