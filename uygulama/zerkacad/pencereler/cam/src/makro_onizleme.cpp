/*
 * Draws a side view of an approach or retract macro and lets the length of its steps be dragged
 * with the mouse. makroOnizlemeCiz flattens the macro into steps, onizlemeYolu chains them into
 * points that end at the origin, and the drawing shows x across and z upward, scaled to the
 * canvas. Points carry the index of their step, which is how a handle finds its place. Custom
 * steps keep a pointer into the macro, so a drag writes directly to it and shows in the next
 * frame. Selection and drag live in one static state, not in the macro.
 */
#include "zerka/pencereler/cam/makro_onizleme.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/pencereler/cam/cam_ortak.h"

namespace zerka::cam_pencere {

namespace {
// Under ImGui's default packing the bytes read alpha, blue, green, red, so 0xff4444ef is an opaque
// red.
constexpr ImU32 kArka = 0xff201a18, kCerceve = 0xff5c4e46, kCizgi = 0x78423832, kGeriCekme = 0xff4444ef,
                kYaklasma = 0xff99d334, kSecili = 0xff4dd2ff, kTutamak = 0xfff8f0eb, kYazi = 0xffe4dad2,
                kYaziArka = 0xdc181210;
constexpr float kDerece = 0.017453292f;
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The ready-made motions are numbered differently from the custom steps: motion 2 is the helix,
// step type 3. Unlisted motions become a vertical step.
uint8_t hazirHareketAdimTipi(uint8_t hareket) {
  switch (hareket) {
    case 1:
    case 3:
      return 2;
    case 2:
      return 3;
    case 4:
      return 1;
    default:
      return 0;
  }
}

std::string adimEtiketi(const OnizlemeAdimi& a) {
  char t[32] = "";
  switch (a.tip) {
    case 0:
      std::snprintf(t, sizeof t, "↧ %.1f", a.mesafe);
      break;
    case 1:
      std::snprintf(t, sizeof t, "→ %.1f", a.mesafe);
      break;
    case 2:
      std::snprintf(t, sizeof t, "%.1f·%.0f°", a.mesafe, a.aci);
      break;
    case 3:
      std::snprintf(t, sizeof t, "R%.1f↻%.1f", a.yaricap, a.mesafe);
      break;
    case 4:
      std::snprintf(t, sizeof t, "Z%.1f", a.hedefZ);
      break;
    default:
      break;
  }
  return t;
}

// Takes the macro by non-const reference because the steps point into m.adimlar; they are valid
// only until that list is resized. A ready-made motion gives one step with a null source.
std::vector<OnizlemeAdimi> onizlemeAdimlari(cam::HareketMakrosu& m) {
  std::vector<OnizlemeAdimi> r;
  if (m.ozel == 1) {
    for (cam::MakroAdimi& a : m.adimlar)
      r.push_back({a.tip, float(a.mesafe), float(a.aci), float(a.yaricap), float(a.hedefZ), &a});
  } else {
    r.push_back(
        {hazirHareketAdimTipi(m.hareket), float(m.mesafe), float(m.aci), float(m.yaricap), 0.0f, nullptr});
  }
  return r;
}

// Moves x, y, z to the step's end; d is 1 for upward and -1 for downward. A slanted step of 10 at
// 30° covers 10 in x and about 5.77 in z. An unknown type adds no point, so it gets no handle.
void onizlemeYolAdimi(std::vector<OnizlemeNoktasi>& p, float& x, float& y, float& z, float d,
                      const OnizlemeAdimi& a, int i) {
  const float m = a.mesafe;
  switch (a.tip) {
    case 0:
      z += d * m;
      break;
    case 1:
      x += m;
      break;
    case 2:
      x += m;
      z += d * std::tan(a.aci * kDerece) * m;
      break;
    case 3: {
      // The lower limits keep a zero radius, angle or height from giving a helix without pitch or
      // length.
      const float R = std::max(0.1f, a.yaricap);
      const float A = std::max(1.0f, a.aci) * kDerece;
      const float H = std::max(0.1f, m);
      // Rise per turn. Radius 10 at 2° gives about 2.19, so a height of 4 needs 1.82 turns,
      // rounded up to 2; the full height is then spread over those whole turns.
      const float hatve = 2 * kPi * R * std::tan(A);
      // Turns kept exact (in double, no overflow), points per turn thinned beyond the bound.
      const double tur = std::max(1.0, std::ceil(double(H) / std::max(0.1, double(hatve))));
      const int adet = static_cast<int>(std::min(18.0 * tur, double(kHelisNoktaSiniri)));
      const float cx = x - R, cy = y;
      for (int k = 1; k <= adet; ++k) {
        const double t = double(k) / adet;
        const double th = t * tur * 2 * 3.14159265358979;
        p.push_back({cx + R * float(std::cos(th)), cy + R * float(std::sin(th)), z + d * H * float(t), i});
      }
      const double son = tur * 2 * 3.14159265358979;
      x = cx + R * float(std::cos(son));
      y = cy + R * float(std::sin(son));
      z += d * H;
      // The loop has already stored the end point, so the shared push_back below must not run.
      return;
    }
    case 4:
      // Only the size of hedefZ counts; the direction comes from d.
      z += d * std::fabs(a.hedefZ);
      break;
    default:
      return;
  }
  p.push_back({x, y, z, i});
}

std::vector<OnizlemeNoktasi> onizlemeYolu(const std::vector<OnizlemeAdimi>& adimlar, bool geriCekme) {
  std::vector<OnizlemeNoktasi> p{{0, 0, 0, -1}};
  float x = 0, y = 0, z = 0;
  const float d = geriCekme ? 1.0f : -1.0f;
  for (size_t i = 0; i < adimlar.size(); ++i)
    onizlemeYolAdimi(p, x, y, z, d, adimlar[i], static_cast<int>(i));
  // Shifts the path so that its end is the origin. A retract of 5 up and 3 across starts at x -3,
  // z -5.
  for (OnizlemeNoktasi& n : p) {
    n.x -= x;
    n.y -= y;
    n.z -= z;
  }
  return p;
}

OnizlemeDurumu& onizlemeDurumu() {
  static OnizlemeDurumu d;
  return d;
}

void makroOnizlemeCiz(cam::HareketMakrosu& m, bool geriCekme, ImVec2 boyut, bool& degisti) {
  // Keeps the fixed canvas name distinct for each macro; the early return has to pop it too.
  ImGui::PushID(&m);
  const std::vector<OnizlemeAdimi> adimlar = onizlemeAdimlari(m);
  const Tuval tv = tuvalAc("##makroprev", boyut, kArka, kCerceve);
  if (!tv.gecerli) {
    ImGui::PopID();
    return;
  }
  const ImVec2 p0 = tv.p0;
  boyut = tv.boyut;
  ImDrawList* dl = tv.dl;
  const bool uzerinde = ImGui::IsItemHovered();
  const bool basili = ImGui::IsItemActive();
  const ImVec2 fare = ImGui::GetIO().MousePos;

  const std::vector<OnizlemeNoktasi> p = onizlemeYolu(adimlar, geriCekme);
  float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
  for (const OnizlemeNoktasi& n : p) {
    x0 = std::min(x0, n.x);
    x1 = std::max(x1, n.x);
    z0 = std::min(z0, n.z);
    z1 = std::max(z1, n.z);
  }
  // The minimum extent of 2 keeps a straight path from blowing up the scale. Extents 12 by 2 on a
  // 200 by 100 canvas give min(10, 10) × 0.8 = 8 pixels per unit.
  const float W = std::max(x1 - x0, 2.0f), V = std::max(z1 - z0, 2.0f);
  const float s = std::min(boyut.x / (W + 8), boyut.y / (V + 8)) * 0.8f;
  const float ox = 0.5f * (x0 + x1), oz = 0.5f * (z0 + z1);
  const ImVec2 c(p0.x + boyut.x * 0.5f, p0.y + boyut.y * 0.5f);
  auto gor = [&](float x, float z) { return ImVec2(c.x + (x - ox) * s, c.y - (z - oz) * s); };

  const float ry = gor(x0 - 2, 0).y;
  dl->AddLine(ImVec2(p0.x + 4, ry), ImVec2(p0.x + boyut.x - 4, ry), kCizgi, 1);
  for (int j = -2; j <= 2; ++j) {
    const ImVec2 t = gor(ox + j * W / 4, z0);
    dl->AddLine(t, ImVec2(t.x, t.y - 6), kCizgi, 1);
  }
  const ImU32 renk = geriCekme ? kGeriCekme : kYaklasma;
  for (size_t i = 1; i < p.size(); ++i)
    dl->AddLine(gor(p[i - 1].x, p[i - 1].z), gor(p[i].x, p[i].z), renk, 2.4f);
  if (p.size() >= 2)
    okBasi(dl, gor(p[p.size() - 2].x, p[p.size() - 2].z), gor(p.back().x, p.back().z), renk, 6);

  OnizlemeDurumu& dur = onizlemeDurumu();
  int uzerindeki = -1;
  for (size_t i = 0; i < adimlar.size(); ++i) {
    const OnizlemeNoktasi* son = nullptr;
    // The last match is the step's end, where its handle sits. Where handles overlap, the later
    // step takes the click.
    for (const OnizlemeNoktasi& n : p)
      if (n.adim == static_cast<int>(i)) son = &n;
    if (!son) continue;
    const ImVec2 h = gor(son->x, son->z);
    if (uzerinde && std::fabs(fare.x - h.x) < 8 && std::fabs(fare.y - h.y) < 8)
      uzerindeki = static_cast<int>(i);
    const bool secili = dur.seciliAdim == static_cast<int>(i);
    dl->AddCircleFilled(h, secili ? 6.0f : 4.0f, secili ? kSecili : kTutamak);
    const std::string e = adimEtiketi(adimlar[i]);
    const ImVec2 ts = ImGui::CalcTextSize(e.c_str());
    const ImVec2 tp(h.x + 8, h.y - ts.y / 2);
    dl->AddRectFilled(ImVec2(tp.x - 2, tp.y - 1), ImVec2(tp.x + ts.x + 2, tp.y + ts.y + 1), kYaziArka, 2);
    dl->AddText(tp, kYazi, e.c_str());
  }

  // A click beside the handles stores -1, which clears the selection and leaves the drag without a
  // step.
  if (uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) dur.seciliAdim = uzerindeki;
  const int n = static_cast<int>(adimlar.size());
  if (basili && dur.seciliAdim >= 0 && dur.seciliAdim < n) {
    if (dur.suruklenenMakro != &m) {
      dur.suruklenenMakro = &m;
      dur.suruklemeBaslangici = dur.seciliAdim;
    }
    const float dx = ImGui::GetIO().MouseDelta.x;
    // Pixels back to path units: 16 pixels at scale 8 add 2. The length never falls below 0.1.
    const double delta = dx / std::max(0.5f, s);
    const OnizlemeAdimi& a = adimlar[static_cast<size_t>(dur.seciliAdim)];
    double& mesafe = a.kaynak ? a.kaynak->mesafe : m.mesafe;
    mesafe = std::max(0.1, mesafe + delta);
    if (std::fabs(dx) > 0.01f) degisti = true;
  } else if (!basili && dur.suruklenenMakro == &m) {
    // Only the macro that owns the drag ends it; other previews drawn in the same frame leave it
    // alone.
    dur.suruklenenMakro = nullptr;
    dur.suruklemeBaslangici = -1;
  }
  ImGui::PopID();
}

}  // namespace zerka::cam_pencere
