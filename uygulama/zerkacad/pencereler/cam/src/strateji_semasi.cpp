/*
 * Draws a small clickable sketch of an operation: a block with its contours or points, the tool
 * axis and four offset labels. stratejiSemasiCiz opens the canvas, draws, and asks semaRolBul
 * which element lies under the mouse; a click then starts a pick in the scene or opens the axis
 * window. Drawing and hit test share the same projection, block size and marker positions, so a
 * change in those helpers moves both together. A double click on a label is remembered in one
 * state shared by all sketches, and its input field appears under the sketch it belongs to.
 */
#include "zerka/pencereler/cam/strateji_semasi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cam_ic.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"

namespace zerka::cam_pencere {

namespace {

// Colours, packed 0xAABBGGRR.
constexpr ImU32 kArka = 0xff201a18, kCerceve = 0xff5c4e46, kKonturSecim = 0xff33ccff, kKonturVar = 0xffffd633,
                kKonturYok = 0xff5c60ff, kOnYuz = 0xa0382e28, kSagYuz = 0xa0483c34, kDuvar = 0x8cb49678,
                kCepDolgu = 0xc82f6914, kAda = 0xff5a78ff, kIsaret1 = 0xffffdc50, kIsaret2 = 0xffc878ff,
                kUstCizgi = 0xdcff965a, kAltCizgi = 0xdcaa82ff, kEksen = 0xffc878ff, kCarpi = 0xffeae2dc,
                kKilavuz = 0x5a73645a, kEtiketSicak = 0xff52443c, kEtiket = 0xe6181210, kHalka = 0x5affffff;

// The size of the marker arrays in both the drawing and the hit test; isaretler relies on its
// output having this much room.
constexpr int kEnCokIsaret = 24;

// The block's drawing extents: half widths, top 0 and the bottom.
struct Blok {
  float X, Y, B;
};

Blok blokOlculeri(const cam::OperasyonGeometrisi& g) {
  // Large parts are cut to 26 and 20 half width and 22 depth to stay within the sketch. Depth is
  // negative, so the limit is a max: a bottom at -50 becomes -22.
  const SemaOlculeri o = semaOlculeri(g);
  return {std::min(o.yariX, 26.0f), std::min(o.yariY, 20.0f), std::max(o.altZ, -22.0f)};
}

// Screen positions of the point markers (at most 24; one placeholder when there is no point).
int isaretler(const cam::OperasyonGeometrisi& g, const SemaIzdusumu& iz, const Blok& b, ImVec2* cikti) {
  const int n = std::min<int>(static_cast<int>(g.noktalar.size()), kEnCokIsaret);
  if (n == 0) {
    cikti[0] = semaNoktasi(iz, -b.X / 2, -b.Y / 2, 0);
    return 1;
  }
  for (int i = 0; i < n; ++i) {
    const Vec3<double>& p = g.noktalar[static_cast<size_t>(i)].konum;
    // Points are drawn at 0.4 of their coordinates and held at the block's edge: with a half width
    // of 26, x = 50 is drawn at 20, while x = 100 would give 40 and stops at 26.
    const float px = std::clamp(0.4f * static_cast<float>(p.x), -b.X, b.X);
    const float py = std::clamp(0.4f * static_cast<float>(p.y), -b.Y, b.Y);
    cikti[i] = semaNoktasi(iz, px, py, 0);
  }
  return n;
}

// Pixels per sketch unit, taken from the shorter side: a canvas of 180 by 270 gives 2.
float olcuD(ImVec2 boyut) { return std::min(boyut.x, boyut.y) / 90.0f; }

// Tool axis: its foot and tip on screen.
void eksenUclari(const cam::CamOperasyon& op, const SemaIzdusumu& iz, const Blok& b, ImVec2& o, ImVec2& uc) {
  const Vec3<double>& a = op.takimEkseni.yon;
  o = semaNoktasi(iz, 0, 0, 0);
  // The extra 6 lifts the tip, so a horizontal axis still rises from the block. A direction of
  // (0,0,1) ends 24 above the top, and (1,0,0) ends at 0.3 of the half width and 6 up.
  uc = semaNoktasi(iz, static_cast<float>(a.x) * b.X * 0.3f, static_cast<float>(a.y) * b.Y * 0.3f,
                   static_cast<float>(a.z) * 18.0f + 6.0f);
}

// Bounds of all contour points; false when there is none.
bool konturSiniri(const cam::OperasyonGeometrisi& g, double& x0, double& y0, double& x1, double& y1) {
  // The bounds start reversed, so the first point replaces them all. Without any point they stay
  // reversed, which the final comparison reports, and the outputs are then of no use.
  x0 = y0 = 1e300;
  x1 = y1 = -1e300;
  for (const auto& k : g.konturlar)
    for (const Vec2<double>& p : k) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
  return x0 <= x1;
}

}  // namespace

// Turns the operation type into the kind of sketch: 0 an open outline, 1 a filled pocket with
// islands, 2 walls with two end marks, 3 a circle, 4 and 5 point markers. Types 0 and 1 swap
// numbers, so the two must not be mixed up.
int semaTuru(uint8_t t) {
  if (t == 0) return 1;
  if (t == 1) return 0;
  if (t == 2 || t == 3) return 2;
  if (t == 4) return 5;
  if (t == 5) return 3;
  return 4;
}

// Names the world axis a unit direction lies along, within about 8 degrees (cosine 0.99). The sign
// is ignored, so (0,0,-1) is also Z.
const char* eksenAdi(const Vec3<double>& a) {
  if (std::fabs(a.z) > 0.99) return "Z";
  if (std::fabs(a.x) > 0.99) return "X";
  if (std::fabs(a.y) > 0.99) return "Y";
  return "Özel";
}

// X runs right and up, Y left and up, Z straight up; the up parts are negative because screen y
// grows downwards. With D = 2, the point (10,0,0) lands 20 pixels right and 10 above the origin,
// and (0,0,10) lands 18 above it.
SemaIzdusumu semaIzdusumu(ImVec2 p0, ImVec2 boyut) {
  const float D = olcuD(boyut);
  return {ImVec2(p0.x + 0.5f * boyut.x, p0.y + 0.56f * boyut.y), ImVec2(D, -0.5f * D), ImVec2(-D, -0.5f * D),
          ImVec2(0, -0.9f * D)};
}

ImVec2 semaNoktasi(const SemaIzdusumu& iz, float x, float y, float z) {
  return ImVec2(iz.orijin.x + x * iz.x.x + y * iz.y.x + z * iz.z.x,
                iz.orijin.y + x * iz.x.y + y * iz.y.y + z * iz.z.y);
}

SemaOlculeri semaOlculeri(const cam::OperasyonGeometrisi& g) {
  SemaOlculeri o;
  // The bottom is measured from the top, which is 0 in the sketch. A depth under 2, or a bottom
  // above the top, is drawn as 8 so the block stays visible: a top of 10 and a bottom of 4 give
  // -6, while a bottom of 9 gives -8.
  o.altZ = static_cast<float>(g.altZ - g.ustZ);
  if (o.altZ > -2.0f) o.altZ = -8.0f;
  if (!g.konturlar.empty() && !g.konturlar.front().empty()) {
    o.konturVar = true;
    double x0, y0, x1, y1;
    konturSiniri(g, x0, y0, x1, y1);
    const double hx = 0.5 * (x1 - x0), hy = 0.5 * (y1 - y0);
    // A contour with almost no extent in one direction leaves the default half width in place, so
    // the block never collapses to a line.
    if (hx > 0.5) o.yariX = static_cast<float>(hx);
    if (hy > 0.5) o.yariY = static_cast<float>(hy);
  }
  return o;
}

void konturMerkezOlcek(const cam::OperasyonGeometrisi& g, Vec2<double>& merkez, double& olcek) {
  double x0, y0, x1, y1;
  if (!konturSiniri(g, x0, y0, x1, y1)) {
    merkez = {};
    olcek = 10.0;
    return;
  }
  merkez = {0.5 * (x0 + x1), 0.5 * (y0 + y1)};
  // Scales the longest side to 40 sketch units: a contour of 100 by 60 gets 0.4. The 4.0 keeps the
  // divisor above zero and the scale at 10 or less, the same 10 used when there is no contour.
  olcek = 40.0 / std::max({x1 - x0, y1 - y0, 4.0});
}

bool dairedeMi(ImVec2 f, ImVec2 m, float r) {
  const float dx = f.x - m.x, dy = f.y - m.y;
  return std::sqrt(dx * dx + dy * dy) <= r;
}

// The corners may come in any order. The callers need this, because points with a larger y in the
// sketch lie higher on the screen.
bool dikdortgendeMi(ImVec2 f, ImVec2 a, ImVec2 b) {
  return f.x >= std::min(a.x, b.x) && f.x <= std::max(a.x, b.x) && f.y >= std::min(a.y, b.y) &&
         f.y <= std::max(a.y, b.y);
}

// Returns the element role under f. The zones overlap and the first match wins, so the order of
// the tests is their priority. The offset labels are not tested here; the drawing code handles
// them.
int semaRolBul(const cam::CamOperasyon& op, ImVec2 p0, ImVec2 boyut, ImVec2 f) {
  const cam::OperasyonGeometrisi& g = op.geometri;
  const SemaIzdusumu iz = semaIzdusumu(p0, boyut);
  const Blok b = blokOlculeri(g);
  const int tur = semaTuru(op.tip);
  const bool konturVar = semaOlculeri(g).konturVar;
  auto P = [&](float x, float y, float z) { return semaNoktasi(iz, x, y, z); };
  const ImVec2 ust0 = P(-b.X, -b.Y, 0), ust1 = P(b.X, b.Y, 0);

  if (tur == 4 || tur == 5) {
    ImVec2 m[kEnCokIsaret];
    const int n = isaretler(g, iz, b, m);
    for (int i = 0; i < n; ++i)
      if (dairedeMi(f, m[i], 7)) return kRolNokta;
  } else if (konturVar) {
    if (dikdortgendeMi(f, ust0, ust1)) return kRolKontur;
  } else if (tur == 3) {
    if (dairedeMi(f, P(0, 0, 0), b.X * olcuD(boyut))) return kRolKontur;
  } else if (dikdortgendeMi(f, ust0, ust1)) {
    return kRolKontur;
  }
  if (tur == 0 && !g.adalar.empty() && dairedeMi(f, P(0, 0, 0), 7)) return kRolAda;
  if (tur == 2) {
    if (dairedeMi(f, P(-b.X, -b.Y, 0), 7)) return kRolIsaret1;
    if (dairedeMi(f, P(b.X, b.Y, 0), 7)) return kRolIsaret2;
  }
  if (!cam::noktaTipiMi(op.tip)) {
    if (dikdortgendeMi(f, ust0, ust1)) return kRolUstYuz;
    // The floor's rectangle overlaps the top's, so it counts only below the middle between the
    // front corner's top and bottom.
    const ImVec2 alt0 = P(-b.X, -b.Y, b.B), alt1 = P(b.X, b.Y, b.B);
    if (dikdortgendeMi(f, alt0, alt1) && f.y > 0.5f * (ust0.y + alt0.y)) return kRolTaban;
  }
  ImVec2 o, uc;
  eksenUclari(op, iz, b, o, uc);
  if (dikdortgendeMi(f, ImVec2(o.x - 8, uc.y - 8), ImVec2(uc.x + 8, o.y + 4))) return kRolEksen;
  return kRolYok;
}

OfsetDuzenleme& ofsetDuzenleme() {
  static OfsetDuzenleme d;
  return d;
}

void stratejiSemasiCiz(cam::CamSistemi& cam, cam::CamOperasyon& op, ImVec2 boyut, bool& degisti) {
  ImGui::PushID(static_cast<int>(op.kimlik * 16 + 7));
  const Tuval tv = tuvalAc("##sema", boyut, kArka, kCerceve);
  if (!tv.gecerli) {
    ImGui::PopID();
    return;
  }
  const ImVec2 p0 = tv.p0;
  // From here on the size the canvas really got is used, for drawing and hit test alike.
  boyut = tv.boyut;
  ImDrawList* dl = tv.dl;
  // Hover and clicks are read straight after the canvas, while it is still the last item ImGui
  // knows.
  const bool uzerinde = ImGui::IsItemHovered();
  const bool tiklandi = ImGui::IsItemClicked(ImGuiMouseButton_Left);
  const bool cift = uzerinde && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  const ImVec2 fare = ImGui::GetIO().MousePos;

  cam::OperasyonGeometrisi& g = op.geometri;
  const cam::CamSecimSistemi& secim = cam.secimSistemi();
  // True while a contour pick runs for this very operation; a pick belonging to a set-up has a
  // partOpId other than 0 and does not count.
  const bool konturSecimi =
      secim.opId == op.kimlik && secim.partOpId == 0 && (secim.hedef == 1 || secim.hedef == 4);
  const ImU32 konturRengi = konturSecimi ? kKonturSecim : !g.konturlar.empty() ? kKonturVar : kKonturYok;
  const SemaIzdusumu iz = semaIzdusumu(p0, boyut);
  const SemaOlculeri olc = semaOlculeri(g);
  const Blok b = blokOlculeri(g);
  const int tur = semaTuru(op.tip);
  const float D = olcuD(boyut);
  auto P = [&](float x, float y, float z) { return semaNoktasi(iz, x, y, z); };

  // Block: front and right faces filled, top outlined.
  dl->AddQuadFilled(P(-b.X, -b.Y, b.B), P(b.X, -b.Y, b.B), P(b.X, -b.Y, 0), P(-b.X, -b.Y, 0), kOnYuz);
  dl->AddQuadFilled(P(b.X, -b.Y, b.B), P(b.X, b.Y, b.B), P(b.X, b.Y, 0), P(b.X, -b.Y, 0), kSagYuz);
  dl->AddQuad(P(-b.X, -b.Y, 0), P(b.X, -b.Y, 0), P(b.X, b.Y, 0), P(-b.X, b.Y, 0), kCerceve, 1.2f);

  if (tur == 4 || tur == 5) {
    ImVec2 m[kEnCokIsaret];
    const int n = isaretler(g, iz, b, m);
    const ImU32 renk = !g.konturlar.empty() ? kKonturVar : kKonturYok;
    for (int i = 0; i < n; ++i) {
      dl->AddCircle(m[i], 5, renk, 12, 1.6f);
      dl->AddLine(ImVec2(m[i].x - 4, m[i].y), ImVec2(m[i].x + 4, m[i].y), kCarpi, 1.2f);
      dl->AddLine(ImVec2(m[i].x, m[i].y - 4), ImVec2(m[i].x, m[i].y + 4), kCarpi, 1.2f);
    }
  } else if (olc.konturVar) {
    Vec2<double> c;
    double s = 1;
    konturMerkezOlcek(g, c, s);
    for (const auto& k : g.konturlar) {
      if (k.size() < 2) continue;
      for (size_t i = 0; i < k.size(); ++i) {
        const Vec2<double>& a = k[i];
        // The modulo joins the last point back to the first, so the contour is drawn closed
        // without a repeated end point.
        const Vec2<double>& e = k[(i + 1) % k.size()];
        const float ax = static_cast<float>((a.x - c.x) * s), ay = static_cast<float>((a.y - c.y) * s);
        const float ex = static_cast<float>((e.x - c.x) * s), ey = static_cast<float>((e.y - c.y) * s);
        dl->AddLine(P(ax, ay, 0), P(ex, ey, 0), konturRengi, 2.4f);
        if (tur == 2) dl->AddLine(P(ax, ay, 0), P(ax, ay, b.B), kDuvar, 1);
      }
    }
  } else if (tur == 3) {
    dl->AddCircle(P(0, 0, 0), b.X * D * 0.9f + 4, konturRengi, 32, 2.4f);
    dl->AddCircleFilled(P(0, 0, 0), 3, konturRengi);
  } else {
    // With no contour yet, a made-up L-shaped outline stands in, in the colour for a missing
    // contour.
    const ImVec2 l[6] = {P(-0.9f * b.X, -0.9f * b.Y, 0),
                         P(0.9f * b.X, -0.9f * b.Y, 0),
                         P(0.9f * b.X, 0, 0),
                         P(0, 0, 0),
                         P(0, 0.9f * b.Y, 0),
                         P(-0.9f * b.X, 0.9f * b.Y, 0)};
    dl->AddPolyline(l, 6, kKonturYok, ImDrawFlags_Closed, 2);
  }
  if (tur == 0 && olc.konturVar)
    dl->AddQuadFilled(P(-b.X, -b.Y, 0), P(b.X, -b.Y, 0), P(b.X, b.Y, 0), P(-b.X, b.Y, 0), kCepDolgu);
  if (tur == 0 && !g.adalar.empty()) {
    const ImVec2 m = P(0, 0, 0);
    dl->AddCircleFilled(m, 5, kAda);
    dl->AddLine(m, ImVec2(m.x, m.y - 10), kAda, 1.6f);
  }
  if (tur == 2) {
    dl->AddCircleFilled(P(-b.X, -b.Y, 0), 5, kIsaret1);
    dl->AddCircleFilled(P(b.X, b.Y, 0), 5, kIsaret2);
  }
  if (!cam::noktaTipiMi(op.tip)) {
    dl->AddQuad(P(-b.X, -b.Y, 0), P(b.X, -b.Y, 0), P(b.X, b.Y, 0), P(-b.X, b.Y, 0), kUstCizgi, 1.4f);
    dl->AddQuad(P(-b.X, -b.Y, b.B), P(b.X, -b.Y, b.B), P(b.X, b.Y, b.B), P(-b.X, b.Y, b.B), kAltCizgi, 1.4f);
  }
  {
    ImVec2 o, uc;
    eksenUclari(op, iz, b, o, uc);
    dl->AddLine(o, uc, kEksen, 2.6f);
    okBasi(dl, o, uc, kEksen, 5);
    char metin[24];
    std::snprintf(metin, sizeof metin, "⊥%s", eksenAdi(op.takimEkseni.yon));
    dl->AddText(ImVec2(uc.x + 4, uc.y - 6), kEksen, metin);
  }
  const int rol = uzerinde ? semaRolBul(op, p0, boyut, fare) : kRolYok;

  // Offset labels; a hot label keeps its role apart from the element role.
  struct Etiket {
    int rol;
    const char* ad;
    // Points into op.geometri, so the input field below writes straight into the operation.
    double* deger;
    ImVec2 capa;
  } const etiketler[4] = {{kRolOfsetUst, "Üst", &g.ofsetUst, P(0, -b.Y - 8, 0)},
                          {kRolOfsetKontur, "Kontür", &g.ofsetKontur, P(b.X + 8, 0, b.B / 2)},
                          {kRolOfsetTaban, "Taban", &g.ofsetTaban, P(0, b.Y + 8, b.B)},
                          {kRolOfsetCheck, "Check", &g.ofsetCheck, P(-b.X - 8, 0, 0)}};
  int sicakEtiket = 0;
  // The rows follow the order of the offset roles, because the edit below finds its row as od.rol
  // - kRolOfsetUst; those roles have to be consecutive.
  for (const Etiket& e : etiketler) {
    char metin[48];
    std::snprintf(metin, sizeof metin, "%s %.2f", e.ad, *e.deger);
    const ImVec2 ts = ImGui::CalcTextSize(metin);
    const ImVec2 a(e.capa.x - ts.x / 2 - 4, e.capa.y - ts.y / 2 - 2),
        z(e.capa.x + ts.x / 2 + 4, e.capa.y + ts.y / 2 + 2);
    const bool sicak = uzerinde && dikdortgendeMi(fare, a, z);
    if (sicak) sicakEtiket = e.rol;
    dl->AddLine(iz.orijin, e.capa, kKilavuz, 1);
    dl->AddRectFilled(a, z, sicak ? kEtiketSicak : kEtiket, 3);
    dl->AddRect(a, z, kCerceve, 3, 0, 1);
    dl->AddText(ImVec2(a.x + 4, a.y + 2), kCarpi, metin);
  }
  if (rol != kRolYok || sicakEtiket != 0) dl->AddCircle(fare, 10, kHalka, 16, 2);

  if (tiklandi && rol != kRolYok) {
    cam::CamSecimSistemi& s = cam.secimSistemi();
    switch (rol) {
      case kRolKontur:
        s.secimBaslat(op, 1, {});
        break;
      case kRolAda:
        s.secimBaslat(op, 2, {});
        break;
      case kRolNokta:
        s.secimBaslat(op, 3, {});
        break;
      case kRolEksen:
        takimEkseniPenceresiAc(op.kimlik);
        break;
      case kRolIsaret1:
        yuzSecimiBaslat(cam, op, 5, 2);
        break;
      case kRolIsaret2:
        yuzSecimiBaslat(cam, op, 6, 3);
        break;
      case kRolUstYuz:
        yuzSecimiBaslat(cam, op, 5, 0);
        break;
      case kRolTaban:
        yuzSecimiBaslat(cam, op, 6, 1);
        break;
      default:
        break;
    }
  }
  // Stored before the edit block below, so the input field opens in the same frame. Only the
  // operation's id and the role are kept, and a double click elsewhere replaces them.
  if (cift && sicakEtiket != 0) ofsetDuzenleme() = {op.kimlik, sicakEtiket};
  ImGui::SetCursorScreenPos(ImVec2(p0.x, p0.y + boyut.y + 2));

  OfsetDuzenleme& od = ofsetDuzenleme();
  if (od.opKimlik == op.kimlik) {
    // Guards the two lookups by role below: a value outside the four offset roles ends the edit.
    if (od.rol < kRolOfsetUst || od.rol > kRolOfsetCheck) {
      od = {};
    } else {
      static const char* const adlar[4] = {"Üst Ofset##ofdz", "Kontür Ofset##ofdz", "Taban Ofset##ofdz",
                                           "Check Ofset##ofdz"};
      const Etiket& e = etiketler[od.rol - kRolOfsetUst];
      ImGui::SetNextItemWidth(boyut.x - 70);
      // Enter ends the edit and marks the operation changed, as does the ✓ button; clearing od
      // brings the hint text back in the next frame.
      if (ImGui::InputDouble(adlar[od.rol - kRolOfsetUst], e.deger, 0, 0, "%.3f",
                             ImGuiInputTextFlags_EnterReturnsTrue)) {
        degisti = true;
        od = {};
      }
      ImGui::SameLine();
      if (ImGui::SmallButton("✓")) {
        degisti = true;
        od = {};
      }
    }
  } else {
    ImGui::TextColored(ImVec4(0.55f, 0.6f, 0.68f, 1.0f), "Şemaya tıkla: rol seç · offset çift-tık: düzenle");
  }
  ImGui::PopID();
}

}  // namespace zerka::cam_pencere
