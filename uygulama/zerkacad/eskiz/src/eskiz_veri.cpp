/*
 * Keeps a sketch as one flat array of numbers plus two tables that refer to it: geometry records
 * hold indices into the array, and constraints hold geometry ids. Adding a shape appends its
 * numbers first and its record after, so a solve moves shapes by rewriting the array alone. coz
 * hands all three to the solver, puts the old numbers back when the result conflicts or flattens a
 * shape, and then looks for the constraints to blame by solving trial copies. The text functions
 * near the end describe constraints, and olcuDegeriAyarla changes one dimension and solves again.
 */
#include "zerka/eskiz/eskiz_veri.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace zerka::eskiz {

// The table is indexed by the type number, so its order has to follow the constraint types. A
// number past the end gives an empty string instead of a read outside the table.
const char* kisitAdi(uint32_t tip) {
  static const char* const adlar[] = {"Çakışık",      "Nokta Üzerinde", "Yatay",   "Dikey",    "Paralel",
                                      "Dik",          "Teğet",          "Eşit",    "Simetrik", "Mesafe",
                                      "Yatay Mesafe", "Dikey Mesafe",   "Yarıçap", "Çap",      "Açı"};
  return tip < sizeof(adlar) / sizeof(adlar[0]) ? adlar[tip] : "";
}

// Returns null when the geometry has no such point. A geometry without a start point answers the
// start role with its centre, so a circle can be named by role Baslangic too. The pointer leads
// into the record itself and lives only as long as that record stays in place.
const IndisCifti* EskizGeometri::nokta(int rol) const {
  switch (rol) {
    case Baslangic:
      if (baslangic.gecerli()) return &baslangic;
      return merkez.gecerli() ? &merkez : nullptr;
    case Bitis:
      return bitis.gecerli() ? &bitis : nullptr;
    case Merkez:
      return merkez.gecerli() ? &merkez : nullptr;
    default:
      return nullptr;
  }
}

// The returned index is what geometry records store, so entries must keep their positions:
// removing one from the middle would shift the meaning of every later index.
int EskizVeri::parametreEkle(double deger) {
  parametreler_.push_back(deger);
  return static_cast<int>(parametreler_.size()) - 1;
}

IndisCifti EskizVeri::noktaParametreleri(double x, double y) {
  IndisCifti p;
  p.x = parametreEkle(x);
  p.y = parametreEkle(y);
  return p;
}

// Overwrites whatever id the record came with. The id comes from a counter and not from the table
// position, so it still finds the same geometry after others are erased.
uint32_t EskizVeri::geometriEkle(EskizGeometri g) {
  g.id = static_cast<uint32_t>(sonrakiGeometriId_++);
  geometriler_.push_back(g);
  return g.id;
}

uint32_t EskizVeri::noktaEkle(double x, double y) {
  EskizGeometri g;
  g.tip = Nokta;
  g.baslangic = noktaParametreleri(x, y);
  return geometriEkle(g);
}

uint32_t EskizVeri::cizgiEkle(double x1, double y1, double x2, double y2) {
  EskizGeometri g;
  g.tip = Cizgi;
  g.baslangic = noktaParametreleri(x1, y1);
  g.bitis = noktaParametreleri(x2, y2);
  return geometriEkle(g);
}

uint32_t EskizVeri::daireEkle(double cx, double cy, double r) {
  EskizGeometri g;
  g.tip = Daire;
  g.merkez = noktaParametreleri(cx, cy);
  g.yaricap = parametreEkle(r);
  return geometriEkle(g);
}

// An arc stores its ends as points beside the angles they follow from, nine numbers in all, so
// constraints can hold an end like any other point. With centre (0,0), radius 2 and angles 0 and
// pi/2, the ends are stored as (2,0) and (0,2).
uint32_t EskizVeri::yayEkle(double cx, double cy, double r, double a0, double a1) {
  EskizGeometri g;
  g.tip = Yay;
  g.merkez = noktaParametreleri(cx, cy);
  g.yaricap = parametreEkle(r);
  g.baslangicAci = parametreEkle(a0);
  g.bitisAci = parametreEkle(a1);
  g.baslangic = noktaParametreleri(cx + r * std::cos(a0), cy + r * std::sin(a0));
  g.bitis = noktaParametreleri(cx + r * std::cos(a1), cy + r * std::sin(a1));
  return geometriEkle(g);
}

uint32_t EskizVeri::elipsEkle(double cx, double cy, double r1, double r2, double donme) {
  EskizGeometri g;
  g.tip = Elips;
  g.merkez = noktaParametreleri(cx, cy);
  g.yaricap = parametreEkle(r1);
  g.yaricap2 = parametreEkle(r2);
  g.donme = parametreEkle(donme);
  return geometriEkle(g);
}

uint32_t EskizVeri::kisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar, double deger) {
  return kisitEkle(tip, std::move(elemanlar), {}, deger);
}

uint32_t EskizVeri::kisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar, std::vector<int> roller,
                              double deger) {
  // Checked before anything changes: a refused constraint leaves the sketch as it was.
  if (!std::isfinite(deger))
    throw std::invalid_argument(std::string("Kısıt değeri sayı değil: ") + kisitAdi(tip));
  // This loop has to come before the horizontal and vertical check below, which uses the result of
  // geometriBul without testing it for null.
  for (uint32_t id : elemanlar)
    if (!geometriBul(id))
      throw std::invalid_argument("Kısıt olmayan bir geometriyi gösteriyor (id " + std::to_string(id) + ")");
  if ((tip == Yaricap || tip == Cap) && !(deger > 0.0))
    throw std::invalid_argument(std::string(kisitAdi(tip)) + " sıfırdan büyük olmalı");
  // Horizontal and vertical hold one line, or one or two points: a further element would be left
  // unsolved, and a whole line beside another element would stand for its start point alone.
  if (tip == Yatay || tip == Dikey) {
    const bool cizgiVar = std::any_of(elemanlar.begin(), elemanlar.end(), [&](uint32_t id) {
      return geometriBul(id)->tip == Cizgi;
    });
    // Two elements including a line pass only with roles, which pick a point on each. A single
    // line needs no roles, while two lines without roles are refused.
    if (elemanlar.empty() || elemanlar.size() > 2 || (elemanlar.size() == 2 && roller.empty() && cizgiVar))
      throw std::invalid_argument(std::string(kisitAdi(tip)) + " bir çizgiye ya da bir veya iki noktaya uygulanır");
  }
  EskizKisit k;
  k.tip = tip;
  k.elemanlar = std::move(elemanlar);
  k.roller = std::move(roller);
  k.deger = deger;
  // The counter moves on only after the checks, so a refused constraint uses up no id.
  k.id = static_cast<uint32_t>(sonrakiKisitId_++);
  kisitlar_.push_back(std::move(k));
  return kisitlar_.back().id;
}

// The constraints that name the geometry go with it, so none is left pointing at a missing id. Its
// numbers stay in parametreler_, which keeps the indices held by other records valid. An id not in
// the table changes nothing.
void EskizVeri::geometriSil(uint32_t id) {
  kisitlariSil([id](const EskizKisit& k) {
    return std::find(k.elemanlar.begin(), k.elemanlar.end(), id) != k.elemanlar.end();
  });
  auto it = std::find_if(geometriler_.begin(), geometriler_.end(),
                         [id](const EskizGeometri& g) { return g.id == id; });
  if (it != geometriler_.end()) geometriler_.erase(it);
}

void EskizVeri::kisitSil(uint32_t kisitId) {
  auto it = std::find_if(kisitlar_.begin(), kisitlar_.end(),
                         [kisitId](const EskizKisit& k) { return k.id == kisitId; });
  if (it != kisitlar_.end()) kisitlar_.erase(it);
}

// The pointer leads into the vector, so adding or deleting geometry can invalidate it. Keep the id
// across such calls and look it up again.
EskizGeometri* EskizVeri::geometriBul(uint32_t id) {
  for (EskizGeometri& g : geometriler_)
    if (g.id == id) return &g;
  return nullptr;
}

// The cast only shares the search, which writes nothing, and the result is const again for the
// caller.
const EskizGeometri* EskizVeri::geometriBul(uint32_t id) const {
  return const_cast<EskizVeri*>(this)->geometriBul(id);
}

const EskizKisit* EskizVeri::kisitBul(uint32_t kisitId) const {
  for (const EskizKisit& k : kisitlar_)
    if (k.id == kisitId) return &k;
  return nullptr;
}

const IndisCifti* EskizVeri::noktaIndisi(const EskizGeometri& g, int rol) const { return g.nokta(rol); }

// A missing geometry or role reads as 0.0, which a caller cannot tell from a point that really
// lies at zero.
double EskizVeri::noktaX(uint32_t id, int rol) const {
  const EskizGeometri* g = geometriBul(id);
  const IndisCifti* c = g ? g->nokta(rol) : nullptr;
  return c ? parametreOku(c->x) : 0.0;
}

double EskizVeri::noktaY(uint32_t id, int rol) const {
  const EskizGeometri* g = geometriBul(id);
  const IndisCifti* c = g ? g->nokta(rol) : nullptr;
  return c ? parametreOku(c->y) : 0.0;
}

double EskizVeri::parametreOku(int indis) const {
  return indis >= 0 && static_cast<size_t>(indis) < parametreler_.size() ? parametreler_[indis] : 0.0;
}

// Each index is checked on its own, so one coordinate can be written while the other is ignored.
// No solve follows; that is up to the caller.
void EskizVeri::noktaAyarla(int xIndis, int yIndis, double x, double y) {
  const int n = static_cast<int>(parametreler_.size());
  if (xIndis >= 0 && xIndis < n) parametreler_[xIndis] = x;
  if (yIndis >= 0 && yIndis < n) parametreler_[yIndis] = y;
}

void EskizVeri::yapiAyarla(uint32_t id, int yapi) {
  if (EskizGeometri* g = geometriBul(id)) g->yapi = static_cast<uint32_t>(yapi);
}

void EskizVeri::kisitSurucuAyarla(uint32_t kisitId, bool surucu) {
  for (EskizKisit& k : kisitlar_)
    if (k.id == kisitId) {
      k.surucu = surucu ? 1 : 0;
      return;
    }
}

// Only references that explicitly name the end point move to yeniId; those to the start, the
// centre or the whole geometry stay. Constraints keep their ids, values and places in the table.
// yeniId is not looked up here, so it must already name a geometry.
void EskizVeri::bitisKisitlariniTasi(uint32_t eskiId, uint32_t yeniId) {
  for (EskizKisit& k : kisitlar_)
    for (size_t i = 0; i < k.elemanlar.size(); ++i)
      if (k.elemanlar[i] == eskiId && i < k.roller.size() && k.roller[i] == Bitis) k.elemanlar[i] = yeniId;
}

// One matching element removes the whole constraint. An element without a role entry never
// matches, so constraints on the geometry as a whole stay.
void EskizVeri::noktaKisitlariniSil(uint32_t id, int rol) {
  kisitlariSil([id, rol](const EskizKisit& k) {
    for (size_t i = 0; i < k.elemanlar.size() && i < k.roller.size(); ++i)
      if (k.elemanlar[i] == id && k.roller[i] == rol) return true;
    return false;
  });
}

// Measures through the constraint equations themselves: a temporary constraint, its value left at
// the default, is evaluated at the current numbers and its first residual is returned. Nothing is
// stored or solved, and no residual gives 0.0.
double EskizVeri::olcuDegeri(uint32_t tip, const std::vector<uint32_t>& elemanlar,
                             const std::vector<int>& roller) const {
  EskizKisit k;
  k.tip = tip;
  k.elemanlar = elemanlar;
  k.roller = roller;
  std::vector<double> r;
  artiklariHesapla(parametreler_, geometriler_, {k}, r);
  return r.empty() ? 0.0 : r[0];
}

namespace {

// A line's length or a circle's radius; -1 for kinds without a size.
double boyut(const std::vector<double>& p, const EskizGeometri& g) {
  // Bounded like parametreOku, but on a given array, so the same geometry can be measured before
  // and after a solve.
  auto oku = [&p](int i) { return i >= 0 && static_cast<size_t>(i) < p.size() ? p[i] : 0.0; };
  if (g.tip == Cizgi)
    return std::hypot(oku(g.bitis.x) - oku(g.baslangic.x), oku(g.bitis.y) - oku(g.baslangic.y));
  if (g.tip == Daire || g.tip == Yay) return std::fabs(oku(g.yaricap));
  return -1.0;
}

// Some line or circle had a size before the solve and has none after it.
bool geometriCoktu(const std::vector<double>& once, const std::vector<double>& sonra,
                   const std::vector<EskizGeometri>& geometriler) {
  for (const EskizGeometri& g : geometriler) {
    const double a = boyut(once, g), b = boyut(sonra, g);
    // The limit grows with the old size but never drops below 1e-7: a line of length 100 counts as
    // collapsed at 1e-5, one of length 0.5 at 1e-7. Shapes that were already tiny, and kinds whose
    // size is -1, fail the first test and are skipped.
    if (a > 1e-6 && b <= 1e-7 * std::max(1.0, a)) return true;
  }
  return false;
}

}  // namespace

CozumSonucu EskizVeri::coz() {
  // The solver works directly on parametreler_, so the copy is the only way back.
  std::vector<double> once = parametreler_;
  sonSonuc_ = cozucu_.coz(parametreler_, geometriler_, kisitlar_);
  if (sonSonuc_.durum == Celiskili || geometriCoktu(once, parametreler_, geometriler_)) {
    // The old numbers must return before the search below, because each of its tries starts from
    // parametreler_. A collapsed shape is then reported as a conflict, whatever status the solver
    // gave.
    parametreler_.swap(once);
    sonSonuc_.durum = Celiskili;
    std::vector<uint32_t> kaynaklar = celiskiKaynaklari();
    // An empty search result leaves the solver's own list standing.
    if (!kaynaklar.empty()) sonSonuc_.sorunluKisitlar = std::move(kaynaklar);
  }
  return sonSonuc_;
}

std::vector<uint32_t> EskizVeri::celiskiKaynaklari() const {
  // Constraints are added at the end, so the newest ones brought the conflict in: they are laid
  // aside, newest first, until the rest solves; then each laid-aside one that the rest takes back
  // without a conflict is restored. What stays aside is to blame. Each try is a solve, so the
  // tries are bounded.
  std::vector<EskizKisit> deneme = kisitlar_;
  std::vector<double> p;
  int kalan = 96;
  auto cozulur = [&] {
    --kalan;
    // Each try starts from the sketch's current numbers, so a failed one does not disturb the
    // next. Failing to converge counts as failure here, as does a collapsed shape.
    p = parametreler_;
    const CozumSonucu s = cozucu_.coz(p, geometriler_, deneme);
    return s.durum != Celiskili && s.durum != Yakinsamadi && !geometriCoktu(parametreler_, p, geometriler_);
  };
  std::vector<size_t> kenarda;
  bool cozuldu = false;
  for (size_t i = deneme.size(); i-- > 0 && kalan > 0;) {
    // A constraint that is not driving is neither laid aside nor blamed.
    if (!deneme[i].surucu) continue;
    deneme[i].surucu = 0;
    kenarda.push_back(i);
    if ((cozuldu = cozulur())) break;
  }
  // Either the tries ran out or no choice of constraints helped, so there is nobody to name.
  if (!cozuldu) return {};
  std::vector<uint32_t> sorumlu;
  // Suppose constraints 1 to 4 are driving and 2 and 3 clash. Laying 4 aside does not help, laying
  // 3 aside as well does; 4 then goes back without trouble, 3 does not, and only 3 is blamed. Once
  // the tries are used up, the rest are blamed untested.
  for (size_t i : kenarda) {
    deneme[i].surucu = 1;
    if (kalan > 0 && cozulur()) continue;
    deneme[i].surucu = 0;
    sorumlu.push_back(deneme[i].id);
  }
  // They were collected newest first; sorting puts them in table order.
  std::sort(sorumlu.begin(), sorumlu.end(),
            [this](uint32_t a, uint32_t b) { return kisitSirasi(a) < kisitSirasi(b); });
  return sorumlu;
}

size_t EskizVeri::kisitSirasi(uint32_t kisitId) const {
  for (size_t i = 0; i < kisitlar_.size(); ++i)
    if (kisitlar_[i].id == kisitId) return i;
  return kisitlar_.size();
}

// The namespace is spelled out because this member hides the free function of the same name.
bool EskizVeri::kisitBagimsizMi(const EskizKisit& k) const {
  return eskiz::kisitBagimsizMi(parametreler_, geometriler_, kisitlar_, k);
}

// Returns 0 without adding anything when an element is missing or the constraint would not be
// independent. Values and element counts are still checked by kisitEkle, which throws, so a caller
// has to expect both outcomes.
uint32_t EskizVeri::bagimsizsaKisitEkle(uint32_t tip, std::vector<uint32_t> elemanlar,
                                        std::vector<int> roller, double deger) {
  EskizKisit k;
  k.tip = tip;
  k.elemanlar = elemanlar;
  k.roller = roller;
  k.deger = deger;
  for (uint32_t id : k.elemanlar)
    if (!geometriBul(id)) return 0;
  if (!kisitBagimsizMi(k)) return 0;
  return kisitEkle(tip, std::move(elemanlar), std::move(roller), deger);
}

// Only types from Mesafe to Aci carry a value, which relies on their numbers being consecutive.
// Angles are kept in radians and shown in degrees: pi/2 prints as 90.0°.
std::string kisitTanimi(const EskizKisit& k) {
  std::string t = kisitAdi(k.tip);
  if (k.tip < Mesafe || k.tip > Aci) return t;
  char deger[48];
  if (k.tip == Aci)
    std::snprintf(deger, sizeof deger, " %.1f°", k.deger * 180.0 / kPi);
  else
    std::snprintf(deger, sizeof deger, " %.2f", k.deger);
  return t + deger;
}

std::string kisitTanimi(const EskizVeri& e, const EskizKisit& k) {
  static const char* const turler[] = {"Nokta", "Çizgi", "Daire", "Yay", "Elips"};
  static const char* const roller[] = {" başı", " sonu", " merkezi"};
  std::string t = kisitTanimi(k);
  std::string ogeler;
  for (size_t i = 0; i < k.elemanlar.size(); ++i) {
    const EskizGeometri* g = e.geometriBul(k.elemanlar[i]);
    std::string ad = g && g->tip < 5 ? turler[g->tip] : "Geometri";
    ad += " #" + std::to_string(k.elemanlar[i]);
    // A point named by its role, on a geometry that has more than one.
    const int rol = k.rol(i);
    // A circle is named by its centre for any role, matching nokta, which answers its start role
    // with the centre.
    if (g && i < k.roller.size() && g->tip != Nokta && rol >= 0 && rol <= Merkez)
      ad += roller[g->tip == Daire ? Merkez : rol];
    ogeler += (ogeler.empty() ? "" : ", ") + ad;
  }
  // One point alone is held against the sketch's own axes or origin.
  const EskizGeometri* ilk = k.elemanlar.empty() ? nullptr : e.geometriBul(k.elemanlar[0]);
  // A lone point held horizontal is level with the origin and so lies on the X axis; a vertical
  // distance is measured from that same axis.
  if (k.elemanlar.size() == 1 && ilk && !tekCizgiKisiti(k, ilk->tip == Cizgi) && !(k.tip >= Yaricap && k.tip <= Cap) &&
      k.tip != Esit && k.tip != Paralel && k.tip != Dik && k.tip != Aci)
    ogeler += k.tip == Yatay || k.tip == DikeyMesafe   ? ", X ekseni"
              : k.tip == Dikey || k.tip == YatayMesafe ? ", Y ekseni"
                                                       : ", orijin";
  return ogeler.empty() ? t : t + " · " + ogeler;
}

// Ids whose constraint has since been deleted are passed over, so the text can be empty even when
// the list is not.
std::string sorunluKisitlarTanimi(const EskizVeri& e) {
  std::string t;
  for (uint32_t id : e.sonSonuc().sorunluKisitlar)
    if (const EskizKisit* k = e.kisitBul(id)) t += (t.empty() ? "" : "; ") + kisitTanimi(e, *k);
  return t;
}

// All checks come before the write, so a refused value leaves the constraint and the sketch
// untouched.
CozumSonucu EskizVeri::olcuDegeriAyarla(uint32_t kisitId, double deger) {
  EskizKisit* k = nullptr;
  for (EskizKisit& x : kisitlar_)
    if (x.id == kisitId) {
      k = &x;
      break;
    }
  if (!k) throw std::invalid_argument("Kısıt bulunamadı (id " + std::to_string(kisitId) + ")");
  if (k->tip < Mesafe || k->tip > Aci)
    throw std::invalid_argument(std::string(kisitAdi(k->tip)) + " değer almaz");
  if (!std::isfinite(deger))
    throw std::invalid_argument(std::string("Kısıt değeri sayı değil: ") + kisitAdi(k->tip));
  if ((k->tip == Yaricap || k->tip == Cap) && !(deger > 0.0))
    throw std::invalid_argument(std::string(kisitAdi(k->tip)) + " sıfırdan büyük olmalı");
  // Horizontal and vertical distances and angles may be negative; only the plain distance may not.
  if (k->tip == Mesafe && deger < 0.0) throw std::invalid_argument("Mesafe negatif olamaz");
  k->deger = deger;
  coz();
  // A value the sketch cannot take: the changed dimension is the one to blame.
  if (sonSonuc_.durum == Celiskili) sonSonuc_.sorunluKisitlar = {kisitId};
  return sonSonuc_;
}

}  // namespace zerka::eskiz
