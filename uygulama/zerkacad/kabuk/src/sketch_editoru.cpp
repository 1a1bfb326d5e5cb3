/*
 * Draws the sketches of the scene as an overlay and turns clicks, double clicks and area picks in
 * the edited sketch into selection, tool points or edits. sketchEditoruCiz runs first: it rebuilds
 * the label boxes, the snapped cursor and the hover fields in SketchDurumu, and the click
 * functions and olcuAlaniCiz then read these, so a click acts on what was last drawn. Sketch
 * coordinates reach the screen through Eslem while drawing, and through a view matrix in the area
 * pick. Geometry and constraints live in EskizVeri; the tool, its clicked points and the
 * selections live in SketchDurumu.
 */
#include "zerka/kabuk/sketch_editoru.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "zerka/baglam/sketch_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/alan_secim.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/eskiz/eskiz_veri.h"
#include "zerka/kabuk/sketch_komutlari.h"
#include "zerka/pencereler/eskiz/sketch_degerleri.h"
#include "zerka/pencereler/eskiz/sketcher_paneli.h"

namespace zerka {

namespace {

using eskiz::EskizGeometri;
using eskiz::EskizVeri;
namespace gt = eskiz;

constexpr double PI = std::numbers::pi;
constexpr double IKI_PI = 2.0 * std::numbers::pi;

// Serves both as a point and as a vector in the sketch's plane. Screen positions use ImVec2
// instead, so the compiler catches a mix-up of the two spaces.
struct Nokta2 {
  double x = 0.0, y = 0.0;
};

// Sketch colours.
const ImU32 TAM_RENK = IM_COL32(90, 220, 110, 255);
const ImU32 AZ_RENK = IM_COL32(235, 235, 240, 255);
const ImU32 ASIRI_RENK = IM_COL32(200, 110, 240, 255);
const ImU32 HATA_RENK = IM_COL32(240, 90, 90, 255);
// The colours of sketches that are not being edited have a lower alpha, so that what lies behind
// them shines through and the edited sketch stands out.
const ImU32 DIGER_RENK = IM_COL32(120, 130, 150, 170);
const ImU32 YAPI_RENK = IM_COL32(136, 144, 168, 220);
const ImU32 DIGER_YAPI_RENK = IM_COL32(110, 118, 138, 150);
const ImU32 SECILI_RENK = IM_COL32(255, 167, 38, 255);
const ImU32 IMLEC_RENK = IM_COL32(80, 220, 255, 255);
const ImU32 TUTAMAC_RENK = IM_COL32(245, 220, 120, 255);
const ImU32 IZGARA_RENK = IM_COL32(90, 96, 112, 90);
const ImU32 IZGARA_EKSEN_RENK = IM_COL32(120, 128, 150, 150);
const ImU32 KISIT_SURUCU_RENK = IM_COL32(52, 211, 153, 255);
const ImU32 REFERANS_RENK = IM_COL32(120, 200, 235, 235);
const ImU32 OLCU_SURUCU_RENK = IM_COL32(255, 214, 120, 255);
const ImU32 SECILI_ETIKET_DOLGU = IM_COL32(255, 140, 60, 70);
const ImU32 SECILI_ETIKET_KENAR = IM_COL32(255, 160, 80, 235);
const ImU32 SECILI_ETIKET_YAZI = IM_COL32(255, 190, 120, 255);
// Tool feedback.
const ImU32 ONIZLEME_RENK = IM_COL32(120, 220, 255, 210);
const ImU32 YAKALAMA_RENK = IM_COL32(255, 167, 38, 255);
const ImU32 YATAY_KILAVUZ_RENK = IM_COL32(120, 220, 255, 190);
const ImU32 DIKEY_KILAVUZ_RENK = IM_COL32(235, 235, 240, 190);
// The sketch's own origin and axes, pickable while it is edited.
const ImU32 X_EKSEN_RENK = IM_COL32(225, 95, 95, 200);
const ImU32 Y_EKSEN_RENK = IM_COL32(95, 205, 115, 200);
const ImU32 ORIJIN_RENK = IM_COL32(235, 235, 240, 255);
// The dark band under the sketch's curves, and how much wider than the curve it is.
const ImU32 HALE_RENK = IM_COL32(16, 18, 26, 200);
constexpr float HALE_PAYI = 2.4f;

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -90° gives -90° and then 270°. The sweeps of the three-point arc rely on a result that is not
// negative.
double aci2PiAraligi(double a) {
  a = std::fmod(a, IKI_PI);
  if (a < 0.0) a += IKI_PI;
  return a;
}

// The sketch-to-screen mapping of one sketch.
struct Eslem {
  // Held by reference, so an Eslem must not outlive the drawing context it was made from;
  // sketchEditoruCiz makes one on the stack for each sketch it draws. When the mapping returns
  // false the screen point must not be used, which is why the callers test the result before
  // drawing.
  const SketchCizimBaglami& c;
  const Dugum* destek;
  bool operator()(double u, double v, ImVec2& s) const {
    if (!c.eskizdenDunyaya || !c.dunyadanEkrana) return false;
    return c.dunyadanEkrana(c.eskizdenDunyaya(destek, u, v), s);
  }
};

bool seciliMi(const std::vector<uint32_t>& secim, uint32_t id) {
  return std::find(secim.begin(), secim.end(), id) != secim.end();
}

// 7 px dashes and gaps; a remainder shorter than a dash is left out.
void kesikliCizgi(ImDrawList* l, ImVec2 a, ImVec2 b, ImU32 renk, float kalinlik) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float L = std::sqrt(dx * dx + dy * dy);
  // Keeps the divisions by L below away from zero when both ends fall on the same pixel.
  if (L < 0.001f) return;
  // Counts whole 7 px pieces, of which the even ones are drawn. For L = 38 that is n = 5: dashes
  // at 0-7, 14-21 and 28-35, and the last 3 px stay blank. A line shorter than 7 px gives n = 0
  // and draws nothing.
  const int n = static_cast<int>(L / 7.0f);
  for (int i = 0; i < n; i += 2) {
    const float t0 = 7.0f * i / L, t1 = std::min(7.0f * (i + 1) / L, 1.0f);
    l->AddLine(ImVec2(a.x + dx * t0, a.y + dy * t0), ImVec2(a.x + dx * t1, a.y + dy * t1), renk, kalinlik);
  }
}

// The default takes in the conflicting state as well as any state without a case of its own, so an
// unknown state shows as an error rather than as a sound sketch.
ImU32 durumRengi(uint32_t durum) {
  switch (durum) {
    case gt::TamBelirli:
      return TAM_RENK;
    case gt::AzBelirli:
      return AZ_RENK;
    case gt::AsiriBelirli:
      return ASIRI_RENK;
    default:
      return HATA_RENK;
  }
}

// Points (steps + 1) on the circle from a0 to a1 in equal steps; a point that cannot be mapped
// breaks the curve.
void yayCiz(ImDrawList* l, const Eslem& m, Nokta2 o, double r, double a0, double a1, int adim, ImU32 renk,
            float kalinlik) {
  ImVec2 onceki;
  bool oncekiVar = false;
  for (int i = 0; i <= adim; ++i) {
    // The product with the double comes before the division, so i / adim is never an integer
    // division. The loop includes i = adim and so ends on a1; over a full turn this closes the
    // circle on its starting point.
    const double a = a0 + (a1 - a0) * i / adim;
    ImVec2 s;
    const bool var = m(o.x + r * std::cos(a), o.y + r * std::sin(a), s);
    if (var && oncekiVar) l->AddLine(onceki, s, renk, kalinlik);
    // Stored even when the mapping failed; oncekiVar then keeps the next step from drawing a
    // segment from this point.
    onceki = s;
    oncekiVar = var;
  }
}

void onizlemeCizgisi(ImDrawList* l, const Eslem& m, Nokta2 a, Nokta2 b) {
  ImVec2 sa, sb;
  // Both ends must be mapped: a line with one end that has no screen position is left out whole,
  // not clipped.
  if (m(a.x, a.y, sa) && m(b.x, b.y, sb)) l->AddLine(sa, sb, ONIZLEME_RENK, 1.4f);
}

void onizlemeYayi(ImDrawList* l, const Eslem& m, Nokta2 o, double r, double a0, double a1) {
  if (r < 1e-9) return;
  yayCiz(l, m, o, r, a0, a1, 48, ONIZLEME_RENK, 1.4f);
}

void tutamac(ImDrawList* l, const Eslem& m, Nokta2 p) {
  ImVec2 s;
  if (m(p.x, p.y, s)) l->AddCircle(s, 5.0f, ONIZLEME_RENK, 12, 1.6f);
}

// Gives the vector from a to b, not a distance; the distance is uzunluk(uzaklik(a, b)).
Nokta2 uzaklik(Nokta2 a, Nokta2 b) { return {b.x - a.x, b.y - a.y}; }
double uzunluk(Nokta2 a) { return std::hypot(a.x, a.y); }
// The direction from a to b in radians, between -π and π, so the order of the arguments matters:
// swapping them turns the result by half a turn.
double aciOf(Nokta2 a, Nokta2 b) { return std::atan2(b.y - a.y, b.x - a.x); }

// Anchor of a constraint glyph: a line's midpoint, a circle's or arc's centre, else the point.
bool kisitCapasi(const EskizVeri& e, const Eslem& m, uint32_t id, ImVec2& s) {
  // The second argument of noktaX and noktaY is a role: here 0 and 1 are the ends of a line and 2
  // is the centre of a circle or arc. An id that is no longer in the sketch gives false, so its
  // glyph is skipped.
  const EskizGeometri* g = e.geometriBul(id);
  if (!g) return false;
  if (g->tip == gt::Cizgi)
    return m(0.5 * (e.noktaX(id, 0) + e.noktaX(id, 1)), 0.5 * (e.noktaY(id, 0) + e.noktaY(id, 1)), s);
  if (g->tip == gt::Daire || g->tip == gt::Yay) return m(e.noktaX(id, 2), e.noktaY(id, 2), s);
  return m(e.noktaX(id, 0), e.noktaY(id, 0), s);
}

// The start and end angles of an arc, the end past the start; a whole circle runs from 0 to 2π.
void yayAcilari(const EskizVeri& e, const EskizGeometri& g, double& a0, double& a1) {
  // The full turn is set first and remains the result for anything that is not an arc, and for an
  // arc with a negative angle index, which stands for a missing parameter.
  a0 = 0.0;
  a1 = IKI_PI;
  if (g.tip != gt::Yay || g.baslangicAci < 0 || g.bitisAci < 0) return;
  a0 = e.parametreOku(g.baslangicAci);
  // The stored end may be smaller than the start when the arc crosses 0°. An arc from 300° to 30°
  // comes back as 300° to 390°, so stepping from a0 to a1 passes through 0° instead of running
  // backwards over 150°.
  a1 = e.parametreOku(g.bitisAci);
  while (a1 < a0) a1 += IKI_PI;
}

// Anchor of a radius or diameter label: on its curve, halfway along an arc and at 45° on a
// circle, so that the labels of concentric circles and arcs stand apart, each by its own curve.
bool yaricapCapasi(const EskizVeri& e, const Eslem& m, uint32_t id, ImVec2& s) {
  const EskizGeometri* g = e.geometriBul(id);
  // Without a usable radius the label falls back to the ordinary glyph anchor, which also returns
  // false for an id that is not found.
  if (!g || (g->tip != gt::Daire && g->tip != gt::Yay) || g->yaricap < 0) return kisitCapasi(e, m, id, s);
  double a0 = 0.0, a1 = 0.0;
  yayAcilari(e, *g, a0, a1);
  // The arc from 300° to 390° gets its label at 345°. An arc that covers a full turn, within 1e-9,
  // is treated like a circle and labelled at 45°, since the middle of such an arc would depend on
  // where it happens to start.
  const double a = g->tip == gt::Yay && a1 - a0 < IKI_PI - 1e-9 ? 0.5 * (a0 + a1) : 0.25 * PI;
  const double r = e.parametreOku(g->yaricap);
  return m(e.noktaX(id, 2) + r * std::cos(a), e.noktaY(id, 2) + r * std::sin(a), s);
}

void kisitEtiketi(SketchDurumu& s, ImDrawList* l, uint32_t kisit, const char* metin, ImVec2 capa,
                  ImU32 renk, bool sorunlu) {
  // The text starts 5 px right of the anchor and 6 px above it, and the box adds a margin of 2 px
  // at the sides and 1 px above and below. The same box is drawn and later hit, so a change here
  // moves both.
  const ImVec2 p(capa.x + 5.0f, capa.y - 6.0f);
  const ImVec2 boyut = ImGui::CalcTextSize(metin);
  const ImVec2 a(p.x - 2.0f, p.y - 1.0f), b(p.x + boyut.x + 2.0f, p.y + boyut.y + 1.0f);
  // A selected label uses its own text colour and ignores renk; the red frame of a blamed
  // constraint is still added below, so both states show at once.
  if (seciliMi(s.seciliKisitlar, kisit)) {
    l->AddRectFilled(a, b, SECILI_ETIKET_DOLGU, 3.0f);
    l->AddRect(a, b, SECILI_ETIKET_KENAR, 3.0f, 0, 1.0f);
    l->AddText(p, SECILI_ETIKET_YAZI, metin);
  } else {
    // On the dark band the curves have: a light value reads on a light face as on the dark view.
    l->AddRectFilled(a, b, HALE_RENK, 3.0f);
    l->AddText(p, renk, metin);
  }
  // The constraint that makes the sketch conflicting or over-determined: red, framed in red.
  if (sorunlu) l->AddRect(a, b, HATA_RENK, 3.0f, 0, 1.5f);
  // Kept in screen coordinates and in drawing order. secimTiklamasi and sketchCiftTiklamasi stop
  // at the first box that contains the mouse, so where labels overlap the one drawn first gets the
  // click.
  s.etiketKutulari.push_back({kisit, a.x, a.y, b.x, b.y});
}

// The constraints the last solve blames for a conflict or redundancy; none when the sketch is sound.
std::vector<uint32_t> sorunluKisitlar(const EskizVeri& e) {
  // The list from the last solve is passed on in these two states alone; in every other state
  // nothing is painted as blamed.
  if (e.durum() != gt::Celiskili && e.durum() != gt::AsiriBelirli) return {};
  return e.sonSonuc().sorunluKisitlar;
}

// The geometry those constraints hold, drawn red with them.
std::vector<uint32_t> sorunluGeometriler(const EskizVeri& e) {
  // An element shared by two blamed constraints appears twice, which does no harm because the list
  // is used for membership tests and an emptiness test.
  std::vector<uint32_t> idler;
  for (const uint32_t id : sorunluKisitlar(e))
    if (const gt::EskizKisit* k = e.kisitBul(id))
      idler.insert(idler.end(), k->elemanlar.begin(), k->elemanlar.end());
  return idler;
}

void kisitlariCiz(SketchDurumu& s, ImDrawList* l, const EskizVeri& e, const Eslem& m) {
  const std::vector<uint32_t> sorunlu = sorunluKisitlar(e);
  std::map<uint32_t, int> sira;  // glyphs so far per first element
  for (const gt::EskizKisit& k : e.kisitlar()) {
    if (k.elemanlar.empty()) continue;
    ImVec2 capa;
    const bool yaricap = k.tip == gt::Yaricap || k.tip == gt::Cap;
    // A constraint whose anchor cannot be found or mapped gets neither a label nor a box, so it
    // cannot be clicked in this frame. Passing this test also proves that the first element
    // exists, which the unchecked geometriBul(...)->tip below depends on.
    if (!(yaricap ? yaricapCapasi(e, m, k.elemanlar[0], capa) : kisitCapasi(e, m, k.elemanlar[0], capa)))
      continue;
    // A distance between two lines stands between them, apart from the glyphs on either line.
    const EskizGeometri* g1 = k.elemanlar.size() > 1 ? e.geometriBul(k.elemanlar[1]) : nullptr;
    ImVec2 ikinci;
    if (gt::cizgiAraligiKisiti(k, e.geometriBul(k.elemanlar[0])->tip == gt::Cizgi,
                               g1 && g1->tip == gt::Cizgi) &&
        kisitCapasi(e, m, k.elemanlar[1], ikinci)) {
      // Halfway on screen between the anchors of the two lines, which are their midpoints. Such a
      // label does not advance the counter in sira, so it leaves no gap among the glyphs of its
      // first line.
      capa = ImVec2(0.5f * (capa.x + ikinci.x), 0.5f * (capa.y + ikinci.y));
    } else {
      // Glyphs that share a first element form rows of three, stacked upwards. The counter starts
      // at 0: the first three sit at x + 0, 12 and 24, and the fourth has n = 3, so 3 % 3 = 0 and
      // 3 / 3 = 1 put it 12 px above the first. The integer division is intended.
      const int n = sira[k.elemanlar[0]]++;
      capa.x += static_cast<float>(n % 3) * 12.0f;
      capa.y -= static_cast<float>(n / 3) * 12.0f;
    }
    const bool surucu = k.surucu != 0;
    const ImU32 glif = surucu ? KISIT_SURUCU_RENK : REFERANS_RENK;
    const ImU32 olcu = surucu ? OLCU_SURUCU_RENK : REFERANS_RENK;
    // snprintf cuts a longer text to fit and still terminates it, so a huge dimension value cannot
    // run past the buffer.
    char metin[48];
    ImU32 renk = glif;
    switch (k.tip) {
      case gt::Cakisik:
        std::snprintf(metin, sizeof metin, "◇");
        break;
      case gt::NoktaUzerinde:
        std::snprintf(metin, sizeof metin, "○");
        break;
      case gt::Yatay:
        std::snprintf(metin, sizeof metin, "H");
        break;
      case gt::Dikey:
        std::snprintf(metin, sizeof metin, "V");
        break;
      case gt::Paralel:
        std::snprintf(metin, sizeof metin, "∥");
        break;
      case gt::Dik:
        std::snprintf(metin, sizeof metin, "⊥");
        break;
      case gt::Teget:
        std::snprintf(metin, sizeof metin, "T");
        break;
      case gt::Esit:
        std::snprintf(metin, sizeof metin, "=");
        break;
      case gt::Simetrik:
        std::snprintf(metin, sizeof metin, "↔");
        break;
      case gt::Mesafe:
      case gt::YatayMesafe:
      case gt::DikeyMesafe:
        std::snprintf(metin, sizeof metin, "%.2f", k.deger);
        renk = olcu;
        break;
      case gt::Yaricap:
        std::snprintf(metin, sizeof metin, "R%.2f", k.deger);
        renk = olcu;
        break;
      case gt::Cap:
        std::snprintf(metin, sizeof metin, "Ø%.2f", k.deger);
        renk = olcu;
        break;
      case gt::Aci:
        // Angles are stored in radians and shown in degrees: a value of about 1.5708 reads 90.0°.
        std::snprintf(metin, sizeof metin, "%.1f°", k.deger * 180.0 / PI);
        renk = olcu;
        break;
      default:
        // Goes on with the next constraint, not just out of the switch; metin has not been filled
        // here and must not reach kisitEtiketi.
        continue;
    }
    const bool kotu = seciliMi(sorunlu, k.id);
    kisitEtiketi(s, l, k.id, metin, capa, kotu ? HATA_RENK : renk, kotu);
  }
}

void geometriCiz(const SketchDurumu& s, ImDrawList* l, const EskizVeri& e, const Eslem& m, bool duzenlenen,
                 ImU32 normal, ImU32 yapi) {
  // The elements of the constraints to blame are red in the edited sketch, like their labels; the
  // rest is drawn as an under-determined sketch, so that what is to blame stands out.
  const std::vector<uint32_t> sorunlu = duzenlenen ? sorunluGeometriler(e) : std::vector<uint32_t>{};
  if (!sorunlu.empty()) normal = AZ_RENK;
  // Two passes: a dark band under every curve first, so that light sketch colours read on a light
  // body as well as on the dark background; then the curves and their handles.
  for (int gecis = 0; gecis < 2; ++gecis) {
    // The bands of the whole sketch are drawn before any curve, so a band cannot cover a
    // neighbouring curve. A normal curve is 1.6 wide and its band 1.6 + 2.4 = 4.0, which leaves
    // 1.2 px on either side; highlighted curves use 2.6 and 5.0.
    const bool hale = gecis == 0;
    for (const EskizGeometri& g : e.geometriler()) {
      const bool secili = duzenlenen && seciliMi(s.seciliGeometriler, g.id);
      const bool imlecte = duzenlenen && !secili && g.id == s.uzerindekiGeometri;
      // The first match wins: selected, under the cursor, blamed, then construction or normal. A
      // blamed element therefore loses its red while it is selected or hovered, but keeps the
      // greater width.
      const ImU32 asil = secili                    ? SECILI_RENK
                         : imlecte                 ? IMLEC_RENK
                         : seciliMi(sorunlu, g.id) ? HATA_RENK
                                                   : (g.yapi != 0 ? yapi : normal);
      const ImU32 renk = hale ? HALE_RENK : asil;
      const float kalinlik =
          (secili || imlecte || seciliMi(sorunlu, g.id) ? 2.6f : 1.6f) + (hale ? HALE_PAYI : 0.0f);
      if (g.tip == gt::Cizgi) {
        ImVec2 a, b;
        if (!m(e.noktaX(g.id, 0), e.noktaY(g.id, 0), a) || !m(e.noktaX(g.id, 1), e.noktaY(g.id, 1), b))
          continue;
        // Construction lines are dashed in the band pass too. The dashes depend on the end points
        // alone, so the band breaks at the same places as the line above it.
        if (g.yapi != 0) {
          kesikliCizgi(l, a, b, renk, kalinlik);
        } else {
          l->AddLine(a, b, renk, kalinlik);
        }
        if (duzenlenen && !hale) {
          l->AddCircleFilled(a, 3.0f, TUTAMAC_RENK);
          l->AddCircleFilled(b, 3.0f, TUTAMAC_RENK);
        }
      } else if (g.tip == gt::Daire || g.tip == gt::Yay) {
        const Nokta2 o{e.noktaX(g.id, 2), e.noktaY(g.id, 2)};
        const double r = e.parametreOku(g.yaricap);
        double a0, a1;
        yayAcilari(e, g, a0, a1);
        // The 40 steps match those in sketchUzakligi and gorunumSekli, so that hovering and area
        // picking test the same polyline that is seen. Change the three together.
        yayCiz(l, m, o, r, a0, a1, 40, renk, kalinlik);
        ImVec2 c;
        if (duzenlenen && !hale && m(o.x, o.y, c)) l->AddCircleFilled(c, 3.0f, TUTAMAC_RENK);
      } else {
        ImVec2 p;
        if (!m(e.noktaX(g.id, 0), e.noktaY(g.id, 0), p)) continue;
        if (hale) {
          l->AddCircle(p, 6.0f, renk, 0, 1.4f + HALE_PAYI);
          continue;
        }
        l->AddCircleFilled(p, 3.5f, secili ? SECILI_RENK : (duzenlenen ? TUTAMAC_RENK : renk));
        l->AddCircle(p, 6.0f, renk, 0, 1.4f);
      }
    }
  }
}

// One shape of an edit tool's preview in sketch coordinates: a line (a to b), a circle or arc
// (centre a, radius, angles) or a point (a).
struct OnizlemeParcasi {
  uint32_t tip = 0;
  Nokta2 a, b;
  double r = 0.0, a0 = 0.0, a1 = 0.0;
};

// FNV-1a over bytes, to tell whether anything a preview depends on changed.
uint64_t karistir(uint64_t h, const void* veri, size_t n) {
  // The running hash goes in and comes out, so calls can be chained over several fields; n = 0
  // leaves it unchanged. The multiplication wraps modulo 2^64, which is defined for unsigned
  // values.
  const auto* p = static_cast<const unsigned char*>(veri);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Whatever duzenlemeUygula comes to read in addition has to be mixed in here as well, otherwise
// duzenlemeParcalari goes on returning the shapes of an older state.
uint64_t onizlemeAnahtari(const SketchDurumu& s, const EskizVeri& e) {
  uint64_t h = 1469598103934665603ull;
  // The pointer value itself is hashed, so switching to another sketch changes the key even if
  // both have equal contents.
  const EskizVeri* adres = &e;
  h = karistir(h, &adres, sizeof adres);
  h = karistir(h, s.arac.data(), s.arac.size());
  h = karistir(h, s.degerMetinleri, sizeof s.degerMetinleri);
  h = karistir(h, s.seciliGeometriler.data(), s.seciliGeometriler.size() * sizeof(uint32_t));
  h = karistir(h, &s.referansNokta, sizeof s.referansNokta);
  h = karistir(h, e.parametreler().data(), e.parametreler().size() * sizeof(double));
  h = karistir(h, e.geometriler().data(), e.geometriler().size() * sizeof(EskizGeometri));
  for (const gt::EskizKisit& k : e.kisitlar()) {
    h = karistir(h, &k.tip, sizeof k.tip);
    h = karistir(h, &k.id, sizeof k.id);
    h = karistir(h, k.elemanlar.data(), k.elemanlar.size() * sizeof(uint32_t));
    h = karistir(h, k.roller.data(), k.roller.size() * sizeof(int));
  }
  return h;
}

// The shapes an edit tool would move or make: the tool applied to a copy of the sketch with the
// same values the toolbar's "Uygula" applies. Copying and applying cost more than drawing on a
// large sketch, so the shapes are kept until something they depend on changes.
const std::vector<OnizlemeParcasi>& duzenlemeParcalari(const SketchDurumu& s, const EskizVeri& e) {
  // There is one cache for the whole program, holding the shapes of the latest key. The returned
  // reference points into it, so the next call with another key replaces what the caller sees.
  static uint64_t sonAnahtar = 0;
  static std::vector<OnizlemeParcasi> parcalar;
  const uint64_t anahtar = onizlemeAnahtari(s, e);
  if (anahtar == sonAnahtar) return parcalar;
  // Stored before the tool is tried, so a tool that cannot be applied leaves an empty list under
  // this key and is not tried again on every frame.
  sonAnahtar = anahtar;
  parcalar.clear();
  // The tool works on a copy because it changes the geometry it is given; the preview must leave
  // the user's sketch as it is.
  EskizVeri kopya = e;
  const DuzenlemeSonucu r = duzenlemeUygula(s, kopya);
  if (!r.uygulandi) return parcalar;
  for (const uint32_t id : r.degisenler) {
    const EskizGeometri* g = kopya.geometriBul(id);
    // An id reported as changed need not be present in the copy after the edit; such an id has no
    // shape to show.
    if (!g) continue;
    OnizlemeParcasi p;
    p.tip = g->tip;
    if (g->tip == gt::Cizgi) {
      p.a = {kopya.noktaX(id, 0), kopya.noktaY(id, 0)};
      p.b = {kopya.noktaX(id, 1), kopya.noktaY(id, 1)};
    } else if (g->tip == gt::Daire || g->tip == gt::Yay) {
      p.a = {kopya.noktaX(id, 2), kopya.noktaY(id, 2)};
      p.r = kopya.parametreOku(g->yaricap);
      p.a1 = IKI_PI;
      if (g->tip == gt::Yay && g->baslangicAci >= 0 && g->bitisAci >= 0) {
        p.a0 = kopya.parametreOku(g->baslangicAci);
        p.a1 = kopya.parametreOku(g->bitisAci);
        while (p.a1 < p.a0) p.a1 += IKI_PI;
      }
    } else {
      p.a = {kopya.noktaX(id, 0), kopya.noktaY(id, 0)};
    }
    parcalar.push_back(p);
  }
  return parcalar;
}

void duzenlemeOnizleme(const SketchDurumu& s, ImDrawList* l, const EskizVeri& e, const Eslem& m) {
  // Tested first, so that no hash is computed and no copy made while the tool still lacks its
  // input.
  if (!duzenlemeHazir(s)) return;
  for (const OnizlemeParcasi& p : duzenlemeParcalari(s, e)) {
    if (p.tip == gt::Cizgi)
      onizlemeCizgisi(l, m, p.a, p.b);
    else if (p.tip == gt::Daire || p.tip == gt::Yay)
      onizlemeYayi(l, m, p.a, p.r, p.a0, p.a1);
    else
      tutamac(l, m, p.a);
  }
}

// The shape the next click of a drawing tool would make, from the clicked points to the cursor.
void sekilOnizleme(const std::string& a, const std::vector<std::pair<double, double>>& n, Nokta2 C,
                   int32_t kenarSayisi, ImDrawList* l, const Eslem& m) {
  // The list of points must not be empty, since back() and n[0] are read at once.
  // aracGeriBildirimi ensures this: it calls with at least one clicked point, and on the path that
  // removes the last point it has checked that two or more are needed.
  const Nokta2 P{n.back().first, n.back().second};
  const Nokta2 P0{n[0].first, n[0].second};
  auto tutamaclar = [&] {
    for (const auto& q : n) tutamac(l, m, {q.first, q.second});
  };
  if (a == "daire") {
    onizlemeYayi(l, m, P, uzunluk(uzaklik(P, C)), 0.0, IKI_PI);
  } else if (a == "dikdortgen") {
    // The last click and the cursor are opposite corners. The fifth entry repeats the first, so
    // four segments from k[i] to k[i + 1] close the outline.
    const Nokta2 k[5] = {{P.x, P.y}, {C.x, P.y}, {C.x, C.y}, {P.x, C.y}, {P.x, P.y}};
    for (int i = 0; i < 4; ++i) onizlemeCizgisi(l, m, k[i], k[i + 1]);
  } else if (a == "merkezliDikdortgen") {
    // Half the width and half the height, with the clicked point as the centre. The absolute
    // values make the result the same whichever corner the cursor is dragged to.
    const double hw = std::fabs(C.x - P.x), hh = std::fabs(C.y - P.y);
    const Nokta2 k[5] = {{P.x - hw, P.y - hh},
                         {P.x + hw, P.y - hh},
                         {P.x + hw, P.y + hh},
                         {P.x - hw, P.y + hh},
                         {P.x - hw, P.y - hh}};
    for (int i = 0; i < 4; ++i) onizlemeCizgisi(l, m, k[i], k[i + 1]);
  } else if (a == "cokgen") {
    // The polygon is built with its first corner straight below the centre, whatever the cursor.
    const double r = uzunluk(uzaklik(P, C));
    const int kenar = std::clamp(kenarSayisi, 3, 20);
    const double fi = -PI / 2;
    for (int k = 0; k < kenar; ++k) {
      // Each side runs from corner k to corner k + 1, and the last one ends a full turn after the
      // start. With four sides the corners lie at -90°, 0°, 90° and 180°.
      const double b0 = fi + IKI_PI * k / kenar, b1 = fi + IKI_PI * (k + 1) / kenar;
      onizlemeCizgisi(l, m, {P.x + r * std::cos(b0), P.y + r * std::sin(b0)},
                      {P.x + r * std::cos(b1), P.y + r * std::sin(b1)});
    }
  } else if (a == "daire3" || a == "yay3") {
    if (n.size() == 1) {
      onizlemeCizgisi(l, m, P0, C);
    } else {
      const Nokta2 P1{n[1].first, n[1].second};
      // Four times the signed area of the triangle P0, P1, C, so it is close to zero when the
      // points lie on one line and no circle exists. For (1, 0), (0, 1) and (-1, 0) it is 2 * (1 +
      // 0 + 1) = 4, and the formula below gives the centre (0, 0) and the radius 1.
      const double D = 2.0 * (P0.x * (P1.y - C.y) + P1.x * (C.y - P0.y) + C.x * (P0.y - P1.y));
      if (std::fabs(D) > 1e-9) {
        const double s0 = P0.x * P0.x + P0.y * P0.y, s1 = P1.x * P1.x + P1.y * P1.y,
                     sc = C.x * C.x + C.y * C.y;
        const Nokta2 O{(s0 * (P1.y - C.y) + s1 * (C.y - P0.y) + sc * (P0.y - P1.y)) / D,
                       (s0 * (C.x - P1.x) + s1 * (P0.x - C.x) + sc * (P1.x - P0.x)) / D};
        const double ro = uzunluk(uzaklik(O, P0));
        if (a == "daire3") {
          onizlemeYayi(l, m, O, ro, 0.0, IKI_PI);
        } else {
          double a0 = aciOf(O, P0), a1 = aciOf(O, P1);
          const double am = aciOf(O, C);
          // The first two clicks are the ends of the arc and the cursor is a point it must pass
          // through. If the sweep from a0 reaches a1 before the cursor, the ends are swapped. With
          // ends at 0° and 90° and the cursor at 180°, 90 < 180 swaps them, and the arc then runs
          // from 90° over 270° to 360°, through the cursor.
          if (aci2PiAraligi(a1 - a0) < aci2PiAraligi(am - a0)) std::swap(a0, a1);
          onizlemeYayi(l, m, O, ro, a0, a0 + aci2PiAraligi(a1 - a0));
        }
      } else {
        onizlemeCizgisi(l, m, P1, C);
      }
    }
    tutamaclar();
  } else if (a == "elips") {
    if (n.size() == 1) {
      onizlemeCizgisi(l, m, P0, C);
    } else {
      const Nokta2 P1{n[1].first, n[1].second};
      const double ea = uzunluk(uzaklik(P0, P1)), teta = aciOf(P0, P1);
      // The distance of the cursor from the line through the first axis; its position along that
      // line does not count. With the centre (0, 0), the axis end (4, 0) and the cursor at (1, 2),
      // ea is 4 and eb is 2. The axis points at P1, hence the rotation by teta in the loop below.
      const double eb = std::fabs(-(C.x - P0.x) * std::sin(teta) + (C.y - P0.y) * std::cos(teta));
      if (ea > 1e-6 && eb > 1e-6) {
        ImVec2 onceki;
        bool oncekiVar = false;
        for (int i = 0; i <= 64; ++i) {
          const double t = IKI_PI * i / 64;
          const double x = P0.x + ea * std::cos(t) * std::cos(teta) - eb * std::sin(t) * std::sin(teta);
          const double y = P0.y + ea * std::cos(t) * std::sin(teta) + eb * std::sin(t) * std::cos(teta);
          ImVec2 q;
          const bool var = m(x, y, q);
          if (var && oncekiVar) l->AddLine(onceki, q, ONIZLEME_RENK, 1.4f);
          onceki = q;
          oncekiVar = var;
        }
      }
    }
    tutamaclar();
  } else if (a == "slot") {
    if (n.size() == 1) {
      onizlemeCizgisi(l, m, P0, C);
    } else {
      const Nokta2 P1{n[1].first, n[1].second};
      const double r = uzunluk(uzaklik(P1, C)), L = uzunluk(uzaklik(P0, P1));
      if (L > 1e-6 && r > 1e-6) {
        // The normal of the centre line, scaled to the radius. For P0 = (0, 0), P1 = (10, 0) and
        // the cursor at (10, 3), r is 3 and nv is (0, 3), so the straight edges lie at y = 3 and y
        // = -3. The half circles turn outwards: -90° to 90° at P1 and 90° to 270° at P0.
        const Nokta2 nv{-(P1.y - P0.y) / L * r, (P1.x - P0.x) / L * r};
        onizlemeCizgisi(l, m, {P0.x + nv.x, P0.y + nv.y}, {P1.x + nv.x, P1.y + nv.y});
        onizlemeCizgisi(l, m, {P0.x - nv.x, P0.y - nv.y}, {P1.x - nv.x, P1.y - nv.y});
        const double teta = aciOf(P0, P1);
        onizlemeYayi(l, m, P1, r, teta - PI / 2, teta + PI / 2);
        onizlemeYayi(l, m, P0, r, teta + PI / 2, teta + 3 * PI / 2);
      }
    }
    tutamaclar();
  } else {
    // Tools without a branch above get a straight line from the last click to the cursor.
    onizlemeCizgisi(l, m, P, C);
  }
}

// Marker of where and why the cursor snaps, with the dashed guide of an alignment.
void yakalamaIsareti(const SketchDurumu& s, ImDrawList* l, const Eslem& m) {
  const gt::SketchYakalamaSonucu& y = s.yakalama;
  // Two values mean that there is nothing to mark: 0, which imlecVeIzgara sets before it looks for
  // the cursor, and YakalamaYok.
  if (y.tip == 0 || y.tip == gt::YakalamaYok) return;
  ImVec2 M;
  if (!m(y.x, y.y, M)) return;
  const ImU32 r = YAKALAMA_RENK;
  const float c = 5.0f;
  switch (y.tip) {
    case gt::UcNokta:
      l->AddRect(ImVec2(M.x - c, M.y - c), ImVec2(M.x + c, M.y + c), r, 0.0f, 0, 2.0f);
      break;
    case gt::MerkezNokta:
      l->AddCircle(M, c, r, 16, 2.0f);
      break;
    case gt::OrtaNokta:
      l->AddTriangle(ImVec2(M.x, M.y - c), ImVec2(M.x - c, M.y + c), ImVec2(M.x + c, M.y + c), r, 2.0f);
      break;
    case gt::CeyrekNokta:
      l->AddQuad(ImVec2(M.x, M.y - c), ImVec2(M.x + c, M.y), ImVec2(M.x, M.y + c), ImVec2(M.x - c, M.y), r,
                 2.0f);
      break;
    case gt::IzgaraNoktasi:
      l->AddLine(ImVec2(M.x - c, M.y), ImVec2(M.x + c, M.y), r, 1.6f);
      l->AddLine(ImVec2(M.x, M.y - c), ImVec2(M.x, M.y + c), r, 1.6f);
      break;
    default: {
      const float k = y.tip == gt::Kesisim ? 2.0f : 1.6f;
      l->AddLine(ImVec2(M.x - c, M.y - c), ImVec2(M.x + c, M.y + c), r, k);
      l->AddLine(ImVec2(M.x + c, M.y - c), ImVec2(M.x - c, M.y + c), r, k);
      break;
    }
  }
  // The guide runs from the reference point to the marker. When both alignments hold, one line is
  // drawn, in the colour of the horizontal one.
  ImVec2 R;
  if ((y.yatayHizali || y.dikeyHizali) && m(y.refX, y.refY, R))
    kesikliCizgi(l, R, M, y.yatayHizali ? YATAY_KILAVUZ_RENK : DIKEY_KILAVUZ_RENK, 1.4f);
}

void aracGeriBildirimi(UygulamaBaglam& b, const SketchDurumu& s, ImDrawList* l, const EskizVeri& e,
                       const Eslem& m, bool uzerinde) {
  const bool duzen = b.duzenlemeAraciMi && b.duzenlemeAraciMi(s.arac);
  if (!s.arac.empty() && !duzen && !s.noktalar.empty()) {
    if (cizimDegeriVar(s)) {
      // Typed values complete the shape: the preview is the points the toolbar would append.
      const CizimTamamlama c = cizimTamamla(s, uzerinde, s.yakalama.x, s.yakalama.y);
      // The clicked points followed by those the typed values yield. If a tool needs three points
      // and one was clicked, two more complete it; the last of the three then takes the place of
      // the cursor in sekilOnizleme.
      std::vector<std::pair<double, double>> tum = s.noktalar;
      tum.insert(tum.end(), c.noktalar.begin(), c.noktalar.end());
      const size_t gereken = gerekenNoktaSayisi(s.arac);
      if (!c.hata && !c.noktalar.empty() && tum.size() >= gereken && gereken >= 2) {
        tum.resize(gereken);
        const Nokta2 son{tum.back().first, tum.back().second};
        tum.pop_back();
        sekilOnizleme(s.arac, tum, son, s.cokgenKenar, l, m);
      } else if (!c.hata && uzerinde) {
        // The typed values do not complete the shape yet, so it is drawn to the snapped cursor
        // from the points known so far. When they are in error nothing is drawn.
        sekilOnizleme(s.arac, tum, {s.yakalama.x, s.yakalama.y}, s.cokgenKenar, l, m);
      }
    } else if (uzerinde) {
      sekilOnizleme(s.arac, s.noktalar, {s.yakalama.x, s.yakalama.y}, s.cokgenKenar, l, m);
    }
  }
  if (duzen) duzenlemeOnizleme(s, l, e, m);
  if (uzerinde) yakalamaIsareti(s, l, m);
}

float noktaParcaUzakligi(ImVec2 p, ImVec2 a, ImVec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  // The position of the foot of the perpendicular along the segment, clamped to its ends. From
  // (13, 4) to the segment (0, 0)-(10, 0) t is 1.3, clamped to 1, and the distance is 5. A segment
  // of almost no length is treated as the point a, which avoids a division by zero.
  float t = l2 > 1e-6f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Screen distance from p to the drawing of a sketch, as geometriCiz draws it.
float sketchUzakligi(const EskizVeri& e, const Eslem& m, ImVec2 p) {
  // Remains the result when nothing could be mapped; it is far above the hover limit in
  // sketchEditoruCiz, so such a sketch is not hovered.
  float enAz = 1e9f;
  for (const EskizGeometri& g : e.geometriler()) {
    if (g.tip == gt::Cizgi) {
      ImVec2 a, b;
      if (m(e.noktaX(g.id, 0), e.noktaY(g.id, 0), a) && m(e.noktaX(g.id, 1), e.noktaY(g.id, 1), b))
        enAz = std::min(enAz, noktaParcaUzakligi(p, a, b));
    } else if (g.tip == gt::Daire || g.tip == gt::Yay) {
      const Nokta2 o{e.noktaX(g.id, 2), e.noktaY(g.id, 2)};
      const double r = e.parametreOku(g.yaricap);
      double a0, a1;
      yayAcilari(e, g, a0, a1);
      ImVec2 onceki;
      bool oncekiVar = false;
      for (int i = 0; i <= 40; ++i) {
        const double a = a0 + (a1 - a0) * i / 40;
        ImVec2 q;
        const bool var = m(o.x + r * std::cos(a), o.y + r * std::sin(a), q);
        if (var && oncekiVar) enAz = std::min(enAz, noktaParcaUzakligi(p, onceki, q));
        onceki = q;
        oncekiVar = var;
      }
    } else {
      ImVec2 q;
      if (m(e.noktaX(g.id, 0), e.noktaY(g.id, 0), q)) enAz = std::min(enAz, std::hypot(q.x - p.x, q.y - p.y));
    }
  }
  return enAz;
}

// Snap radius of 11 screen pixels, the grid and the cursor of the edited sketch.
void imlecVeIzgara(UygulamaBaglam& b, SketchDurumu& s, const SketchCizimBaglami& c, ImDrawList* l,
                   EskizVeri& e, const Eslem& m, const Dugum* destek) {
  // Measures how many pixels one sketch unit takes, at the origin and along the first axis. At 50
  // px per unit the snap radius is 11 / 50 = 0.22 units and pikselBoyu is 0.02. When either point
  // cannot be mapped, both values keep what an earlier frame set.
  ImVec2 s0, s1;
  if (m(0.0, 0.0, s0) && m(1.0, 0.0, s1)) {
    const double d = std::hypot(s1.x - s0.x, s1.y - s0.y);
    s.yakalamaAyari.yakalamaYaricapi = d > 0.001 ? 11.0 / d : 0.4;
    if (d > 1e-9) s.pikselBoyu = 1.0 / d;
  }
  s.yakalamaAyari.izgaraAraligi = s.izgaraAraligi;
  s.yakalamaAyari.izgaraYakala = s.izgaraYakala;
  const double a = s.izgaraAraligi;
  if (s.izgaraGoster && s.izgaraAraligi > 0.001f) {  // compared as stored: 0.001f itself draws none
    for (int i = -20; i <= 20; ++i) {
      const ImU32 renk = i == 0 ? IZGARA_EKSEN_RENK : IZGARA_RENK;
      ImVec2 p, q;
      if (m(i * a, -20 * a, p) && m(i * a, 20 * a, q)) l->AddLine(p, q, renk, 1.0f);
      if (m(-20 * a, i * a, p) && m(20 * a, i * a, q)) l->AddLine(p, q, renk, 1.0f);
    }
  }
  // Cleared before the early returns below, so that a cursor outside the view leaves no snap or
  // highlight from the previous frame behind.
  s.yakalama = gt::SketchYakalamaSonucu{};
  s.yakalama.tip = 0;
  s.uzerindekiGeometri = 0;
  s.uzerindekiNokta = {};
  if (!c.gorunumUzerinde || !c.arayuzGirdisi || !c.ekrandanEskize) return;
  const ImVec2 fare = c.arayuzGirdisi->MousePos;
  double u = 0.0, v = 0.0;
  // The mouse position counts from the window's origin, while ekrandanEskize is given one relative
  // to the view's corner.
  if (!c.ekrandanEskize(destek, fare.x - c.gorunumX, fare.y - c.gorunumY, u, v)) return;
  if (s.noktalar.empty()) {
    s.yakalama = s.yakalamaAyari.yakala(e, u, v);
  } else {
    const double sx = s.noktalar.back().first, sy = s.noktalar.back().second;
    s.yakalama = s.yakalamaAyari.yakala(e, u, v, &sx, &sy);
  }
  const bool duzen = b.duzenlemeAraciMi && b.duzenlemeAraciMi(s.arac);
  if (s.arac.empty()) {
    // What a click would pick: a point, a geometry, the origin or an axis.
    const EskizSecimi secim = eskizSec(e, u, v, secimYaricapi(s));
    s.uzerindekiGeometri = secim.geometri;
    s.uzerindekiNokta = secim.nokta;
  } else if (duzen && c.geometriSec) {
    s.uzerindekiGeometri = c.geometriSec(e, u, v);
  }
}

// The sketch's origin and axes under its geometry, across the view; highlighted when a click would
// pick them or they are picked.
void orijinVeEksenler(const SketchDurumu& s, ImDrawList* l, const Eslem& m) {
  auto durumu = [&](int32_t rol, ImU32 renk) {
    // The origin and the axes belong to no geometry; they are told apart by id 0 together with
    // their role.
    const EskizNoktaSecimi n{0, rol};
    if (std::find(s.seciliNoktalar.begin(), s.seciliNoktalar.end(), n) != s.seciliNoktalar.end())
      return SECILI_RENK;
    return s.uzerindekiNokta == n ? IMLEC_RENK : renk;
  };
  // Half the length of the axes in sketch units: 20 grid steps or 3000 pixels' worth, whichever is
  // longer. With a grid of 5 and pikselBoyu 0.02 it is max(100, 60) = 100; zoomed out to 0.1 it is
  // 300. It uses the scale set by imlecVeIzgara, which must therefore run first.
  const double boy = std::max(20.0 * s.izgaraAraligi, 3000.0 * s.pikselBoyu);
  ImVec2 a, b;
  for (int32_t rol : {ESKIZ_X_EKSENI, ESKIZ_Y_EKSENI}) {
    const bool x = rol == ESKIZ_X_EKSENI;
    const ImU32 renk = durumu(rol, x ? X_EKSEN_RENK : Y_EKSEN_RENK);
    // The highlight is recognised by its colour, so the resting colours of the axes must differ
    // from SECILI_RENK and IMLEC_RENK.
    const float kalinlik = renk == SECILI_RENK || renk == IMLEC_RENK ? 2.4f : 1.2f;
    if (m(x ? -boy : 0.0, x ? 0.0 : -boy, a) && m(x ? boy : 0.0, x ? 0.0 : boy, b)) l->AddLine(a, b, renk, kalinlik);
  }
  if (m(0.0, 0.0, a)) {
    const ImU32 renk = durumu(ESKIZ_ORIJIN, ORIJIN_RENK);
    l->AddCircleFilled(a, renk == ORIJIN_RENK ? 3.5f : 5.0f, renk);
    l->AddCircle(a, 7.0f, renk, 0, 1.4f);
  }
}

// Picked points and the point a click would pick, over the geometry.
void noktaSecimleri(const SketchDurumu& s, ImDrawList* l, const EskizVeri& e, const Eslem& m) {
  ImVec2 p;
  // The origin and the axes are left out: they have no geometry to read coordinates from, and
  // orijinVeEksenler has already highlighted them.
  for (const EskizNoktaSecimi& n : s.seciliNoktalar)
    if (!n.referans() && n.gecerli() && m(e.noktaX(n.geometri, n.rol), e.noktaY(n.geometri, n.rol), p)) {
      l->AddCircleFilled(p, 5.5f, HALE_RENK);
      l->AddCircleFilled(p, 4.5f, SECILI_RENK);
    }
  const EskizNoktaSecimi& n = s.uzerindekiNokta;
  if (!n.referans() && n.gecerli() && m(e.noktaX(n.geometri, n.rol), e.noktaY(n.geometri, n.rol), p))
    l->AddCircle(p, 7.0f, IMLEC_RENK, 0, 2.0f);
}

void mesajVer(UygulamaBaglam& b, std::string m) {
  if (b.mesajGoster) b.mesajGoster(std::move(m));
}

// Adds the id when absent, removes it when present.
void degistir(std::vector<uint32_t>& liste, uint32_t id) {
  const auto it = std::find(liste.begin(), liste.end(), id);
  if (it != liste.end()) {
    liste.erase(it);
  } else {
    liste.push_back(id);
  }
}

void duzenlemeTiklamasi(UygulamaBaglam& b, SketchDurumu& s, EskizVeri& e, double u, double v, bool ctrl) {
  const std::string& a = s.arac;
  // Id 0 stands for no element, whether the cursor is over nothing or the callback is not set; the
  // branches below test for it before they edit.
  auto sec = [&] { return b.enYakinOge ? b.enYakinOge(e, u, v) : 0u; };
  if (a == "trim" || a == "uzat" || a == "kapat" || a == "hizlikirp") {
    const uint32_t id = sec();
    if (id == 0) return mesajVer(b, "İmleç altında geometri yok");
    bool oldu = false;
    if (a == "trim") {
      oldu = e.kirp(id, u, v);
    } else if (a == "uzat") {
      oldu = e.uzat(id, u, v);
    } else if (a == "hizlikirp") {
      oldu = e.hizliKirp(id, u, v);
    } else {
      oldu = e.kapat(id);
    }
    // A refused edit returns before the solve. After a successful one the geometry has changed, so
    // the constraints are solved again before the next drawing.
    if (!oldu) return mesajVer(b, "İşlem uygulanamadı (kesişim/uygun uç yok)");
    e.coz();
    return mesajVer(b, "Uygulandı — devam edebilirsiniz");
  }
  if (a == "bol") {
    const uint32_t id = sec();
    if (id == 0) return mesajVer(b, "İmleç altında geometri yok");
    if (e.bol(id, u, v) == 0) return mesajVer(b, "Bölünemedi");
    e.coz();
    return mesajVer(b, "Bölündü");
  }
  if (a == "fillet" || a == "pah") {
    const uint32_t id = sec();
    if (id == 0) return;
    // Clicking the same line again does not remove it, unlike in the other selecting tools. The
    // step moves on to 1 once two elements are held.
    if (!seciliMi(s.seciliGeometriler, id)) s.seciliGeometriler.push_back(id);
    if (s.seciliGeometriler.size() < 2) return mesajVer(b, "1 çizgi seçildi — 2. çizgiyi seçin");
    s.adim = 1;
    return;
  }
  const bool ayna = a == "ayna" || a == "simetri";
  const bool tasima = a == "otele" || a == "dondur" || a == "olcekle" || a == "ofset";
  // The steps at 1 are tested before the selecting step further down, whose condition also holds
  // at step 1. Here the click names the mirror axis, the operation runs and the tool ends.
  if (ayna && s.adim == 1) {
    const uint32_t eksen = sec();
    if (eksen == 0) return;
    const bool kopya = s.aynaKopya;
    if (kopya) {
      e.aynaKopyala(s.seciliGeometriler, eksen);
    } else {
      e.simetriTasi(s.seciliGeometriler, eksen);
    }
    e.coz();
    s.seciliGeometriler.clear();
    s.adim = 0;
    // The name a refers to this string and is empty from here on; ayna and tasima were worked out
    // beforehand for that reason.
    s.arac.clear();
    return mesajVer(b, kopya ? "Aynalandı (kopya)" : "Simetri taşındı");
  }
  if (tasima && s.adim == 1) {
    // The click just records the reference point; the geometry stays as it is until a value is
    // entered.
    s.referansNokta = {u, v};
    return mesajVer(b, "Referans alındı — değer girin (Enter)");
  }
  if (ayna || tasima) {
    const uint32_t id = sec();
    if (id == 0) return;
    // The click toggles the element. With Ctrl the tool goes on collecting; without it
    // duzenlemeAdimi is called once the element has been toggled.
    degistir(s.seciliGeometriler, id);
    if (ctrl) {
      return mesajVer(b, std::to_string(s.seciliGeometriler.size()) +
                             (ayna ? " eleman — Ctrl'süz tıkla: eksen seç" : " eleman seçildi (Ctrl)"));
    }
    if (b.duzenlemeAdimi) b.duzenlemeAdimi();
  }
}

// No tool: a click selects constraint labels and sketch geometry.
void secimTiklamasi(UygulamaBaglam& b, SketchDurumu& s, EskizVeri& e, double u, double v, ImVec2 fare,
                    bool ctrl) {
  // Labels are tested before geometry because they are drawn over it. The test uses the mouse
  // position on screen, while the geometry below is tested in sketch coordinates.
  for (const KisitEtiketKutusu& k : s.etiketKutulari) {
    if (fare.x < k.x0 || fare.x > k.x1 || fare.y < k.y0 || fare.y > k.y1) continue;
    const auto it = std::find(s.seciliKisitlar.begin(), s.seciliKisitlar.end(), k.kisit);
    if (it != s.seciliKisitlar.end()) {
      s.seciliKisitlar.erase(it);
    } else {
      if (!ctrl) {
        s.seciliGeometriler.clear();
        s.seciliKisitlar.clear();
        s.seciliNoktalar.clear();
      }
      s.seciliKisitlar.push_back(k.kisit);
    }
    return;
  }
  const EskizSecimi secim = eskizSec(e, u, v, secimYaricapi(s));
  if (secim.nokta.gecerli()) {
    // A point, the origin or an axis: a further element of a constraint on points.
    const auto it = std::find(s.seciliNoktalar.begin(), s.seciliNoktalar.end(), secim.nokta);
    // A click on a point that is already selected removes that one alone and keeps the rest, with
    // or without Ctrl. A new point replaces the selection unless Ctrl is held.
    if (it != s.seciliNoktalar.end()) {
      s.seciliNoktalar.erase(it);
    } else {
      if (!ctrl) {
        s.seciliGeometriler.clear();
        s.seciliKisitlar.clear();
        s.seciliNoktalar.clear();
      }
      s.seciliNoktalar.push_back(secim.nokta);
    }
    if (b.sketchSecimBildir) b.sketchSecimBildir();
    return;
  }
  const uint32_t id = secim.geometri;
  if (id != 0) {
    if (!ctrl) s.seciliKisitlar.clear();
    const auto it = std::find(s.seciliGeometriler.begin(), s.seciliGeometriler.end(), id);
    if (it != s.seciliGeometriler.end()) {
      s.seciliGeometriler.erase(it);
    } else {
      if (!ctrl) s.seciliGeometriler.clear(), s.seciliNoktalar.clear();
      s.seciliGeometriler.push_back(id);
    }
    if (b.sketchSecimBildir) b.sketchSecimBildir();
    return;
  }
  // A click on empty space clears the selection, but with Ctrl held it is kept, so a missed click
  // while collecting elements loses nothing.
  if (ctrl) return;
  s.seciliKisitlar.clear();
  // The selection callback runs just when geometry or points were really dropped, so repeated
  // clicks on empty space report no change.
  if (!s.seciliGeometriler.empty() || !s.seciliNoktalar.empty()) {
    s.seciliGeometriler.clear();
    s.seciliNoktalar.clear();
    if (b.sketchSecimBildir) b.sketchSecimBildir();
  }
}

}  // namespace

void sketchEditoruCiz(UygulamaBaglam& b, const SketchCizimBaglami& c) {
  if (!b.sketchDurumu || !b.sahne || !b.cekirdek) return;
  SketchDurumu& s = *b.sketchDurumu;
  // Cleared before any early exit of the loop, so boxes of labels that are no longer drawn cannot
  // be clicked.
  s.etiketKutulari.clear();
  s.imlecAltindakiSketch = 0;
  // The hover limit in pixels, lowered to the distance of the nearest sketch so far. With
  // distances 5, 3 and 3 the third sketch is taken, because an equal distance replaces the earlier
  // one.
  float enYakinSketch = 6.0f;
  const bool sketcher = b.cekirdek->workbenchler().aktif() == "sketcher";
  Sahne& sahne = *b.sahne;
  for (const Dugum& n : sahne.dugumler()) {
    // The sketch being edited shows even when it is hidden: editing what one cannot see is blind.
    if (n.tip != dugum_tip::Sketch) continue;
    if (!sahne.gorunurMu(n.varlik) && !(sketcher && n.varlik == s.duzenlenenSketch)) continue;
    auto* sketch = dynamic_cast<SketchNesnesi*>(nesneBul(b.cekirdek->dunya(), n.varlik));
    if (!sketch) continue;
    const Dugum* destek = sahne.dugum(sketch->duzlem());
    if (!destek) continue;
    EskizVeri& e = sketch->eskiz();
    const bool duzenlenen = sketcher && n.varlik == s.duzenlenenSketch;
    const Eslem m{c, destek};
    ImDrawList* l = c.cizimListesi;
    if (duzenlenen) {
      // Comes before the other drawing of this sketch: it sets the scale, the snap and the hover
      // fields they read, and the grid has to lie under the curves.
      imlecVeIzgara(b, s, c, l, e, m, destek);
      orijinVeEksenler(s, l, m);
    }
    // A sketch selected in the tree or the view is drawn in the selection colour.
    const bool secili = !duzenlenen && sahne.seciliMi(n.varlik);
    geometriCiz(s, l, e, m, duzenlenen,
                duzenlenen ? durumRengi(e.durum()) : (secili ? SECILI_RENK : DIGER_RENK),
                duzenlenen ? YAPI_RENK : DIGER_YAPI_RENK);
    if (!duzenlenen) {
      if (c.gorunumUzerinde && c.arayuzGirdisi) {
        const float uzaklik = sketchUzakligi(e, m, c.arayuzGirdisi->MousePos);
        if (uzaklik <= enYakinSketch) {
          enYakinSketch = uzaklik;
          s.imlecAltindakiSketch = n.varlik;
        }
      }
      continue;
    }
    noktaSecimleri(s, l, e, m);
    kisitlariCiz(s, l, e, m);
    aracGeriBildirimi(b, s, l, e, m, c.gorunumUzerinde);
  }
}

void sketchTiklamasi(UygulamaBaglam& b, ImVec2 imlec, ImVec2 fare, bool ctrl) {
  SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
  if (!sketch || !b.sketchDurumu || !b.sahne) return;
  SketchDurumu& s = *b.sketchDurumu;
  const Dugum* destek = b.sahne->dugum(sketch->duzlem());
  EskizVeri& e = sketch->eskiz();
  double u = 0.0, v = 0.0;
  if (!destek || !b.ekrandanDuzleme || !b.ekrandanDuzleme(destek, imlec.x, imlec.y, u, v)) return;
  // Selection takes the cursor's true position rather than the snapped one, so that the grid
  // cannot pull a click away from what is under the mouse.
  if (s.arac.empty()) return secimTiklamasi(b, s, e, u, v, fare, ctrl);
  // Tools take the snapped point; a cursor off the plane this frame leaves kind 0.
  if (s.yakalama.tip != 0 && s.yakalama.tip != eskiz::YakalamaYok) {
    u = s.yakalama.x;
    v = s.yakalama.y;
  }
  if (b.duzenlemeAraciMi && b.duzenlemeAraciMi(s.arac)) {
    // What the edit tool does with the click is one undo step.
    if (!b.cekirdek) return duzenlemeTiklamasi(b, s, e, u, v, ctrl);
    // The edit has to go to the sketch data handed to the lambda and not to e, since eskizDuzenle
    // is what makes the change one undo step.
    eskizDuzenle(*b.cekirdek, sketch->varlik(), "Sketch Düzenleme",
                 [&](EskizVeri& veri) { duzenlemeTiklamasi(b, s, veri, u, v, ctrl); });
    return;
  }
  // A drawing tool gathers points until the needed number is reached; cizimiIsle then turns them
  // into geometry. The new point is added before the count is compared.
  s.noktalar.push_back({u, v});
  if (b.gerekenNoktaSayisi && s.noktalar.size() >= b.gerekenNoktaSayisi() && b.cizimiIsle) b.cizimiIsle(e);
}

bool sketchCiftTiklamasi(UygulamaBaglam& b, ImVec2 fare) {
  SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
  if (!sketch || !b.sketchDurumu) return false;
  SketchDurumu& s = *b.sketchDurumu;
  for (const KisitEtiketKutusu& k : s.etiketKutulari) {
    if (fare.x < k.x0 || fare.x > k.x1 || fare.y < k.y0 || fare.y > k.y1) continue;
    const gt::EskizKisit* kisit = sketch->eskiz().kisitBul(k.kisit);
    // The first box under the mouse decides. A label without a dimension value leaves the double
    // click unhandled, so the caller can still use it.
    if (!kisit || !boyutsalMi(kisit->tip)) return false;
    if (!kisit->surucu) {
      mesajVer(b, "Referans ölçü sürülmez — önce SÜR yapın");
      return true;
    }
    s.olcuDuzenKisiti = k.kisit;
    // Marks the first drawing of the field; olcuAlaniCiz uses it to place the window by the label
    // and bring it to the front, and then clears it.
    s.olcuDuzenYeni = true;
    return true;
  }
  return false;
}

void olcuAlaniCiz(UygulamaBaglam& b) {
  if (!b.sketchDurumu || b.sketchDurumu->olcuDuzenKisiti == 0) return;
  SketchDurumu& s = *b.sketchDurumu;
  SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
  const gt::EskizKisit* kisit = sketch ? sketch->eskiz().kisitBul(s.olcuDuzenKisiti) : nullptr;
  const KisitEtiketKutusu* kutu = nullptr;
  // The pointer goes into etiketKutulari, so the list must not change until the window's position
  // has been set.
  for (const KisitEtiketKutusu& k : s.etiketKutulari)
    if (k.kisit == s.olcuDuzenKisiti) kutu = &k;
  // Editing ends when the constraint has gone or its label was not drawn, since the field would
  // have nothing to stand by.
  if (!kisit || !kutu) {
    s.olcuDuzenKisiti = 0;
    return;
  }
  // A small window just below the label, in front of the view, with the value ready to type over.
  ImGui::SetNextWindowPos(ImVec2(kutu->x0, kutu->y1 + 4.0f),
                          s.olcuDuzenYeni ? ImGuiCond_Always : ImGuiCond_Appearing);
  ImGui::SetNextWindowBgAlpha(1.0f);
  bool acik = true;
  const ImGuiWindowFlags bayrak =
      ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (ImGui::Begin("Ölçü Değeri###sketchOlcu", &acik, bayrak)) {
    if (s.olcuDuzenYeni) ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::Text("%s", gt::kisitAdi(kisit->tip));
    ImGui::SameLine();
    const uint32_t id = s.olcuDuzenKisiti;
    double v = 0.0;
    const int sonuc = olcuAlani("##olcuDegeri", kisit->tip, kisit->deger, 110.0f, s.olcuDuzenYeni, v);
    if (kisit->tip == gt::Aci) {
      ImGui::SameLine(0.0f, 2.0f);
      ImGui::TextUnformatted("°");
    }
    if (sonuc > 0) {
      // Enter: the value is set and the sketch follows; a refused value keeps the field open.
      if (olcuUygula(b, *sketch, id, v)) acik = false;
    } else if (sonuc < 0) {
      mesajVer(b, "Ölçü için bir sayı girin");
    } else if (!s.olcuDuzenYeni && ImGui::IsItemDeactivated()) {
      acik = false;  // Escape or a click elsewhere
    }
    // Cleared inside the window's body, so the first-time steps wait for a frame in which the body
    // is really drawn.
    s.olcuDuzenYeni = false;
  }
  // ImGui wants End for every Begin, also when Begin returns false, so this stands outside the
  // condition.
  ImGui::End();
  if (!acik) s.olcuDuzenKisiti = 0;
}

namespace {

// The sketch being edited in the sketcher workbench, with its support node; null when none.
SketchNesnesi* duzenlenenSketch(UygulamaBaglam& b, const Dugum*& destek) {
  SketchNesnesi* sketch = b.aktifSketch ? b.aktifSketch() : nullptr;
  if (!sketch || !b.sketchDurumu || !b.sahne || !b.cekirdek ||
      b.cekirdek->workbenchler().aktif() != "sketcher")
    return nullptr;
  destek = b.sahne->dugum(sketch->duzlem());
  // A result that is not null guarantees the support node, sketchDurumu, sahne and cekirdek; the
  // callers use them without testing again.
  return destek ? sketch : nullptr;
}

// A geometry as the overlay draws it, in view pixels: a line's two ends, 41 points along a circle
// or an arc, 65 around an ellipse, a point by itself. Points behind the camera are left out.
std::vector<Vec2<float>> gorunumSekli(const UygulamaBaglam& b, const Dugum* destek, const EskizVeri& e,
                                      const EskizGeometri& g, const Mat4<float>& vp, Vec2<float> boyut) {
  std::vector<Vec2<float>> v;
  auto ekle = [&](double u, double w) {
    // Uses duzlemdenDunyaya without a test, so the caller has to check that it is set, as
    // sketchAlanAdaylari does.
    const Vec4<float> c = vp * Vec4<float>(b.duzlemdenDunyaya(destek, u, w), 1.0f);
    // Keeps the division by w away from zero and from points behind the camera. The quotient runs
    // from -1 to 1 across the view: 0.5 in a view 800 wide gives 0.75 * 800 = 600.
    if (c.w > 0.0001f)
      v.push_back({(c.x / c.w * 0.5f + 0.5f) * boyut.x, (c.y / c.w * 0.5f + 0.5f) * boyut.y});
  };
  if (g.tip == gt::Cizgi) {
    ekle(e.noktaX(g.id, 0), e.noktaY(g.id, 0));
    ekle(e.noktaX(g.id, 1), e.noktaY(g.id, 1));
  } else if (g.tip == gt::Daire || g.tip == gt::Yay) {
    const double r = e.parametreOku(g.yaricap), cx = e.noktaX(g.id, 2), cy = e.noktaY(g.id, 2);
    double a0, a1;
    yayAcilari(e, g, a0, a1);
    for (int i = 0; i <= 40; ++i) {
      const double a = a0 + (a1 - a0) * i / 40;
      ekle(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  } else if (g.tip == gt::Elips && g.yaricap >= 0 && g.yaricap2 >= 0) {
    const double ra = e.parametreOku(g.yaricap), rb = e.parametreOku(g.yaricap2);
    // A negative index means that the ellipse has no rotation parameter, which counts as an angle
    // of 0.
    const double t = g.donme >= 0 ? e.parametreOku(g.donme) : 0.0, cx = e.noktaX(g.id, 2),
                 cy = e.noktaY(g.id, 2);
    for (int i = 0; i <= 64; ++i) {
      const double a = IKI_PI * i / 64;
      ekle(cx + ra * std::cos(a) * std::cos(t) - rb * std::sin(a) * std::sin(t),
           cy + ra * std::cos(a) * std::sin(t) + rb * std::sin(a) * std::cos(t));
    }
  } else {
    ekle(e.noktaX(g.id, 0), e.noktaY(g.id, 0));
  }
  return v;
}

}  // namespace

std::vector<uint32_t> sketchAlanAdaylari(UygulamaBaglam& b, AlanSecimAraci& alan, const Mat4<float>& vp,
                                         Vec2<float> boyut) {
  std::vector<uint32_t> adaylar;
  const Dugum* destek = nullptr;
  SketchNesnesi* sketch = duzenlenenSketch(b, destek);
  if (!sketch || !alan.aktif() || !b.duzlemdenDunyaya) return adaylar;
  const EskizVeri& e = sketch->eskiz();
  for (const EskizGeometri& g : e.geometriler())
    if (alan.cizgiAlanda(gorunumSekli(b, destek, e, g, vp, boyut))) adaylar.push_back(g.id);
  return adaylar;
}

uint32_t sketchAlanSecimi(UygulamaBaglam& b, AlanSecimAraci& alan, const Mat4<float>& vp, Vec2<float> boyut,
                          int tur) {
  // Gathered before the area is cancelled, because an area that is not active yields no
  // candidates.
  const std::vector<uint32_t> adaylar = sketchAlanAdaylari(b, alan, vp, boyut);
  alan.iptal();
  if (!b.sketchDurumu) return 0;
  SketchDurumu& s = *b.sketchDurumu;
  // As in the scene: a replacing area that takes nothing leaves the selection as it was.
  if (tur == 0 && !adaylar.empty()) {
    s.seciliGeometriler.clear();
    s.seciliNoktalar.clear();
    s.seciliKisitlar.clear();
  }
  // With 3 and 5 selected and 5 and 7 in the area, tur 0 leaves 5 and 7, tur 2 removes without
  // adding and leaves 3, and any other value toggles and leaves 3 and 7.
  for (const uint32_t id : adaylar) {
    const auto it = std::find(s.seciliGeometriler.begin(), s.seciliGeometriler.end(), id);
    if (it != s.seciliGeometriler.end() && tur != 0)
      s.seciliGeometriler.erase(it);
    else if (it == s.seciliGeometriler.end() && tur != 2)
      s.seciliGeometriler.push_back(id);
  }
  if (!adaylar.empty() && b.sketchSecimBildir) b.sketchSecimBildir();
  // The number of elements in the area, not the number whose selection changed.
  return static_cast<uint32_t>(adaylar.size());
}

int sketchTumunuSec(UygulamaBaglam& b) {
  const Dugum* destek = nullptr;
  SketchNesnesi* sketch = duzenlenenSketch(b, destek);
  // Tells the case of no edited sketch (-1) from an edited sketch without geometry (0).
  if (!sketch) return -1;
  SketchDurumu& s = *b.sketchDurumu;
  s.seciliGeometriler.clear();
  s.seciliNoktalar.clear();
  s.seciliKisitlar.clear();
  for (const EskizGeometri& g : sketch->eskiz().geometriler()) s.seciliGeometriler.push_back(g.id);
  if (b.sketchSecimBildir) b.sketchSecimBildir();
  return static_cast<int>(s.seciliGeometriler.size());
}

bool sketchAraciniIptalEt(SketchDurumu& s) {
  // False tells the caller that no tool was active and nothing was changed. Otherwise the clicked
  // points are dropped before they become geometry, and selected constraints stay selected.
  if (s.arac.empty()) return false;
  s.arac.clear();
  s.noktalar.clear();
  s.adim = 0;
  s.seciliGeometriler.clear();
  s.seciliNoktalar.clear();
  return true;
}

}  // namespace zerka
