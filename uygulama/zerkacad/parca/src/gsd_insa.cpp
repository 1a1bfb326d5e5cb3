/*
 * Turns a GSD element's parameters into a body. Wire types are built straight from stored numbers,
 * while surface types first need profiles, which are made by joining sketch segments into chains
 * and moving them into world space. Failures come back as an invalid body with a text in hata, so
 * callers check the body and then read the text.
 */
#include "zerka/parca/gsd_insa.h"

#include <algorithm>

#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/geometri/gsd_geometri.h"
#include "zerka/parca/gsd_feature.h"

namespace zerka::gsd {

namespace {

// The prefix k names three keys: "a" reads ax, ay and az. A missing coordinate counts as 0.
Vec3<double> nokta(const GsdFeature& f, const std::string& k) {
  return {f.parametre(k + "x", 0.0), f.parametre(k + "y", 0.0), f.parametre(k + "z", 0.0)};
}

int mod(const GsdFeature& f, const char* anahtar) { return modDegeri(f.parametre(anahtar, 0.0)); }

// The builder's body, with the element's text when it fails.
geometri::BrepGovde metinle(geometri::BrepGovde g, const char* metin, std::string& hata) {
  // On success hata is left as it was, so the caller has to pass it in empty.
  if (!g.gecerli()) hata = metin;
  return g;
}

}  // namespace

// The distance must be strictly below the tolerance. Closeness does not carry over: a near b and b
// near c does not put a near c.
bool noktalarCakisik(Vec2<double> a, Vec2<double> b) { return (a - b).uzunluk() < parca::PROFIL_TOLERANSI; }

namespace {

// Grows the chain at its end by the first free segment in list order touching it, until none does
// or the chain returns to its start.
void sonaEkle(const std::vector<parca::Segment>& s, std::vector<char>& alindi, std::vector<Vec2<double>>& z,
              std::vector<parca::ZincirAdimi>& adimlar) {
  for (;;) {
    // With only two points the chain is a single segment, which is not taken as closed here.
    if (z.size() > 2 && noktalarCakisik(z.back(), z.front())) return;
    bool buldu = false;
    for (size_t j = 0; j < s.size() && !buldu; ++j) {
      if (alindi[j]) continue;
      // A segment met at its a end is walked forwards and adds b. Met at its b end it is walked
      // backwards, adds a and is recorded with ters = true.
      if (noktalarCakisik(s[j].a, z.back())) {
        z.push_back(s[j].b);
        adimlar.push_back({j, false});
      } else if (noktalarCakisik(s[j].b, z.back())) {
        z.push_back(s[j].a);
        adimlar.push_back({j, true});
      } else {
        continue;
      }
      // Marking the segment as used keeps it out of later chains and makes the outer loop end.
      alindi[j] = 1;
      buldu = true;
    }
    if (!buldu) return;
  }
}

}  // namespace

// Splits the segments into chains, each segment going to at most one. For A-B, C-B, C-A the first
// chain starts as A, B; the second segment is met at its b end and adds C reversed, the third adds
// A. The points A, B, C, A close, and the repeated A is dropped.
std::vector<Zincir2> zincirleriKur(const std::vector<parca::Segment>& s) {
  std::vector<Zincir2> zincirler;
  std::vector<char> alindi(s.size(), 0);
  for (size_t i = 0; i < s.size(); ++i) {
    if (alindi[i]) continue;
    alindi[i] = 1;
    Zincir2 z;
    z.noktalar = {s[i].a, s[i].b};
    z.adimlar = {{i, false}};
    sonaEkle(s, alindi, z.noktalar, z.adimlar);
    // Four points are three segments. A path out and back over two segments, A, B, A, therefore
    // stays open.
    z.kapali = z.noktalar.size() >= 4 && noktalarCakisik(z.noktalar.back(), z.noktalar.front());
    if (!z.kapali) {
      // Then at its start, keeping the direction of its first segment: the chain is run backwards
      // for that, its steps too.
      auto cevir = [&z] {
        std::reverse(z.noktalar.begin(), z.noktalar.end());
        std::reverse(z.adimlar.begin(), z.adimlar.end());
        for (parca::ZincirAdimi& a : z.adimlar) a.ters = !a.ters;
      };
      // With B-C listed before A-B, the chain B, C cannot grow at C. Turned to C, B it picks up A,
      // and turning it back gives A, B, C with both steps forwards. The second turn also flips the
      // ters marks back.
      cevir();
      sonaEkle(s, alindi, z.noktalar, z.adimlar);
      cevir();
      z.kapali = z.noktalar.size() >= 4 && noktalarCakisik(z.noktalar.back(), z.noktalar.front());
    }
    // A closed chain keeps its start point once, leaving as many points as steps.
    if (z.kapali) z.noktalar.pop_back();
    // A chain whose points all coincide with its first has no extent and is dropped.
    const bool nokta = std::all_of(z.noktalar.begin(), z.noktalar.end(),
                                   [&](const Vec2<double>& p) { return noktalarCakisik(p, z.noktalar[0]); });
    if (!nokta) zincirler.push_back(std::move(z));
  }
  return zincirler;
}

bool gsdProfilCikar(Cekirdek&, Sahne& sahne, VarlikId sketch, std::vector<geometri::YuzeyProfili>& zincirler,
                    Vec3<double>& normal, Vec3<double>& xEkseni, Vec3<double>& yEkseni,
                    Vec3<double>& merkez) {
  // Emptied before the first check, so a false return leaves no chains from an earlier call. The
  // frame outputs are written only on success.
  zincirler.clear();
  auto* s = dynamic_cast<SketchNesnesi*>(nesneBul(sahne.dunya(), sketch));
  if (!s) return false;
  // The sketch's plane is itself a scene node, and its transform places the sketch in the world.
  const Dugum* destek = sahne.dugum(s->duzlem());
  if (!destek) return false;
  const std::vector<parca::Segment> segmentler = parca::eskizSegmentleri(s->eskiz());
  const std::vector<Zincir2> z2 = zincirleriKur(segmentler);
  if (z2.empty()) return false;
  const DonusumBilesen& t = destek->donusum;
  for (const Zincir2& z : z2) {
    geometri::YuzeyProfili p;
    p.kapali = z.kapali;
    // The drawn edges beside the polyline, where the chain turns back into them.
    parca::kenarZinciriKur(s->eskiz(), segmentler, z.noktalar, z.adimlar, z.kapali, t, p.kenarlar);
    for (const Vec2<double>& q : z.noktalar)
      p.noktalar.push_back(t.noktaDonustur(Vec3<double>{q.x, q.y, 0.0}));
    zincirler.push_back(std::move(p));
  }
  // Directions are only rotated. The position is not added to them but handed out separately as
  // merkez.
  normal = t.donus.dondur(Vec3<double>{0.0, 0.0, 1.0});
  xEkseni = t.donus.dondur(Vec3<double>{1.0, 0.0, 0.0});
  yEkseni = t.donus.dondur(Vec3<double>{0.0, 1.0, 0.0});
  merkez = t.konum;
  return true;
}

geometri::BrepGovde gsdGeometriOlustur(Cekirdek& cekirdek, Sahne& sahne, const GsdFeature& f, std::string& hata) {
  const std::string& tip = f.tip();
  if (tip == "nokta") return geometri::noktaOlustur(nokta(f, "p"));
  if (tip == "cizgi") {
    // Mode 0 is two points; a nonzero mode takes the start point, direction and length.
    if (mod(f, "cizgiTip") != 0)
      return metinle(geometri::yonluCizgiOlustur(nokta(f, "a"),
                                                 {f.parametre("dx", 0.0), f.parametre("dy", 0.0), f.parametre("dz", 0.0)},
                                                 f.parametre("uzunluk", 0.0)),
                     "Yön sıfır ya da uzunluk geçersiz", hata);
    return metinle(geometri::cizgiOlustur(nokta(f, "a"), nokta(f, "b")), "Başlangıç ve bitiş çakışık", hata);
  }
  if (tip == "cember") {
    if (mod(f, "cemberTip") != 0)
      return metinle(geometri::ucNoktaCember(nokta(f, "p1"), nokta(f, "p2"), nokta(f, "p3")),
                     "Üç nokta doğrusal ya da çakışık", hata);
    return metinle(geometri::cemberOlustur(nokta(f, "c"),
                                           {f.parametre("nx", 0.0), f.parametre("ny", 0.0), f.parametre("nz", 0.0)},
                                           f.parametre("yaricap", 0.0), f.parametre("aci", 360.0)),
                   "Yarıçap ya da normal geçersiz", hata);
  }
  if (tip == "spline") {
    // The count is held to the eight points the definition table offers: 12 reads s0 to s7, and 1
    // still reads two points.
    const int n = std::clamp(mod(f, "nokta"), 2, 8);
    std::vector<Vec3<double>> noktalar;
    for (int i = 0; i < n; ++i) noktalar.push_back(nokta(f, "s" + std::to_string(i)));
    return metinle(geometri::splineOlustur(noktalar), "Spline kurulamadı (noktaları kontrol edin)", hata);
  }

  // Surfaces: the sketch's outline first, so that an element without a usable sketch says so.
  std::vector<geometri::YuzeyProfili> profil;
  Vec3<double> normal, x, y, merkez;
  if (!gsdProfilCikar(cekirdek, sahne, f.sketch(), profil, normal, x, y, merkez)) {
    hata = "Geçerli bir sketch profili gerekli";
    return {};
  }
  if (tip == "yuzeyExtrude") {
    const Vec3<double> yon = f.parametre("tersYon", 0.0) > 0.5 ? -normal : normal;
    const double mesafe = f.parametre("mesafe", 10.0);
    // The parameter's declared range reaches below zero, so the distance is checked here.
    // Direction is changed by tersYon, not by a negative length.
    if (mesafe <= 1e-6) {
      hata = "Uzatma pozitif olmalı";
      return {};
    }
    return metinle(geometri::yuzeyExtrude(profil, yon, mesafe), "Yüzey oluşturulamadı", hata);
  }
  if (tip == "yuzeyRevolve") {
    // The first three choices are the sketch's own axes through its origin (what stored elements
    // hold), the last three the world's axes through the world origin.
    const int e = mod(f, "eksen");
    // The normal is also the fallback for a value outside 0 to 5, still through the sketch origin.
    // Choice 4 gives the axis (0, 1, 0) through the world origin.
    Vec3<double> eksen = e == 0 ? x : e == 1 ? y : normal;
    Vec3<double> eksenNoktasi = merkez;
    if (e >= 3 && e <= 5) {
      eksen = {e == 3 ? 1.0 : 0.0, e == 4 ? 1.0 : 0.0, e == 5 ? 1.0 : 0.0};
      eksenNoktasi = {0.0, 0.0, 0.0};
    }
    return metinle(geometri::yuzeyRevolve(profil, eksenNoktasi, eksen, f.parametre("aci", 360.0)),
                   "Dönel yüzey oluşturulamadı", hata);
  }
  hata = "Bilinmeyen GSD türü";
  return {};
}

}  // namespace zerka::gsd
