// Section-plane handles: geometry around the scene's centre, hover, colours and the drag along
// the plane normal, whose display rebuild runs at most every 0.12 s and once at the release.
#include "zerka/pencereler/kesit_tutamaclari.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/kutu.h"

namespace zerka {

namespace {

constexpr double YENILEME_ARALIGI = 0.12;

// Distance from p to the segment, not to its endless line: the foot is clamped to the ends. For a
// (0, 0), b (10, 0) and p (13, 4), s is cut from 1.3 to 1 and the result is 5. A segment of nearly
// no length counts as the point a.
float parcaMesafesi(const ImVec2& p, const ImVec2& a, const ImVec2& b) {
  const float ux = b.x - a.x, uy = b.y - a.y;
  const float uu = ux * ux + uy * uy;
  const float s = uu > 1e-12f ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / uu, 0.0f, 1.0f) : 0.0f;
  const float dx = p.x - (a.x + ux * s), dy = p.y - (a.y + uy * s);
  return std::sqrt(dx * dx + dy * dy);
}

// Gives diamond-shaped hit areas: an offset of (9, 9) counts as 18.
float manhattan(const ImVec2& a, const ImVec2& b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y); }

}  // namespace

// For each plane the hit test comes first, then the drawing, then the input, so the colours match
// the mouse in the same frame. What a drag needs between frames is in durum. yakalandi is only
// ever set to true, so the caller must reset it.
void kesitTutamaclariCiz(analiz::AnalizSistemi& sistem, Sahne& sahne, const Kamera& kamera, ImDrawList* liste,
                         const KesitTutamacGirdisi& g, bool uzerindeIzin, float x, float y, float W, float H,
                         float enBoy, KesitSuruklemeDurumu& durum, bool& yakalandi,
                         const std::function<bool(VarlikId)>& gorunurMu) {
  if (sistem.kesitler().empty() || W <= 0.0f || H <= 0.0f) return;
  const Mat4<float> VP = kamera.izdusum(enBoy) * kamera.gorunumMatrisi();
  const Mat4<float> tersVP = VP.ters();
  // Maps the mouse to -1..1 across the view, y growing downwards: with x 100 and W 800, a mouse at
  // 500 gives 0.
  const Isin isin = ekrandanIsin(tersVP, 2.0f * (g.fare.x - x) / W - 1.0f, 2.0f * (g.fare.y - y) / H - 1.0f);

  // Scene centre and radius over the visible bodies.
  Vec3<float> S{0, 0, 0};
  std::vector<const Dugum*> govdeler;
  for (const Dugum& d : sahne.dugumler())
    if (d.govde && d.govde->gecerli() && d.indeksSayisi > 0 && d.kutu.gecerli() && sahne.gorunurMu(d.varlik))
      govdeler.push_back(&d);
  for (const Dugum* d : govdeler) S += d->dunyaMerkezi();
  if (!govdeler.empty()) S = S * (1.0f / float(govdeler.size()));
  float R = 0.0f;
  for (const Dugum* d : govdeler) R = std::max(R, (d->dunyaMerkezi() - S).uzunluk() + d->dunyaYaricapi());
  // Without visible bodies the size follows the camera distance, so the handle still has an
  // extent.
  if (!(R > 0.0f)) R = std::max(kamera.mesafe() * 0.35f, 0.05f);
  const float h = 1.12f * R;
  const ImVec2 M{g.fare.x, g.fare.y};
  auto ekran = [&](const Vec3<float>& p) { return ekranaIzdusum(VP, p, x, y, W, H); };

  const std::vector<VarlikId> liste2 = sistem.kesitler();
  for (VarlikId id : liste2) {
    analiz::KesitDuzlemi* k = sistem.kesit(id);
    if (!k) continue;
    if (!k->aktif && !(gorunurMu && gorunurMu(id))) continue;
    const Vec3<float> n =
        k->normal.uzunlukKare() <= 1e-8f ? Vec3<float>{0, 0, 1} : k->normal * (1.0f / k->normal.uzunluk());
    const Vec3<float> d = k->ters ? -n : n;
    const Vec3<float> P = k->nokta();
    // The scene centre dropped onto the plane, which keeps the handle near the bodies wherever P
    // lies. With n = +Z, S = (0, 0, 10) and P = (5, 5, 4), the offset is 6 and F = (0, 0, 4).
    const Vec3<float> F = S - n * (S - P).nokta(n);
    // The helper axis must not be nearly parallel to n, or the cross product would shrink towards
    // zero.
    const Vec3<float> a = std::fabs(n.z) < 0.9f ? Vec3<float>{0, 0, 1} : Vec3<float>{1, 0, 0};
    const Vec3<float> G = n.capraz(a).birim();
    const Vec3<float> Hh = n.capraz(G);
    const ImVec2 c[4] = {ekran(F + G * h + Hh * h), ekran(F - G * h + Hh * h), ekran(F - G * h - Hh * h),
                         ekran(F + G * h - Hh * h)};
    const ImVec2 C = ekran(F), Ts = ekran(F + d * (0.22f * h));

    bool okSicak = false, kareSicak = false;
    // While one plane is dragged, no other reacts. This also holds for later planes in the frame a
    // drag starts, so overlapping handles start only one.
    if (uzerindeIzin && durum.kesit == VARLIK_YOK) {
      okSicak = manhattan(M, C) < 14.0f || parcaMesafesi(M, C, Ts) < 9.0f || manhattan(M, Ts) < 12.0f;
      if (!okSicak)
        for (int i = 0; i < 4; ++i) kareSicak |= parcaMesafesi(M, c[i], c[(i + 1) % 4]) < 7.0f;
    }
    const bool surukleniyor = durum.kesit == id;
    const bool sicak = okSicak || kareSicak || surukleniyor;
    if (sicak) yakalandi = true;

    const ImU32 dolgu = !k->aktif ? IM_COL32(140, 150, 160, 14)
                        : sicak   ? IM_COL32(60, 190, 235, 34)
                                  : IM_COL32(60, 190, 235, 20);
    const ImU32 cizgi = !k->aktif ? IM_COL32(150, 160, 170, 90)
                        : sicak   ? IM_COL32(90, 215, 255, 235)
                                  : IM_COL32(70, 185, 225, 150);
    liste->AddQuadFilled(c[0], c[1], c[2], c[3], dolgu);
    liste->AddQuad(c[0], c[1], c[2], c[3], cizgi, sicak ? 2.4f : 1.4f);
    liste->AddLine(C, Ts, cizgi, sicak ? 3.2f : 2.2f);
    const float s = sicak ? 9.0f : 7.0f;
    const float ux = Ts.x - C.x, uy = Ts.y - C.y, ul = std::sqrt(ux * ux + uy * uy);
    // An arrow pointing at the viewer has no direction on the screen, so its head is left out
    // instead of dividing by nearly zero.
    if (ul > 0.001f) {
      const ImVec2 u{ux / ul, uy / ul}, p{-u.y, u.x};
      liste->AddTriangleFilled({Ts.x + 1.6f * s * u.x, Ts.y + 1.6f * s * u.y},
                               {Ts.x + 0.6f * s * p.x, Ts.y + 0.6f * s * p.y},
                               {Ts.x - 0.6f * s * p.x, Ts.y - 0.6f * s * p.y}, cizgi);
    }
    const float r = sicak ? 7.0f : 5.5f;
    liste->AddCircleFilled(C, r, cizgi, 20);
    liste->AddCircle(C, r, IM_COL32(255, 255, 255, 190), 20, 1.4f);
    if (sicak && !surukleniyor)
      liste->AddText({C.x + 12, C.y - 22}, IM_COL32(200, 235, 250, 230), "sürükle: kaydır • çift tık: ters");

    // Tested before the single press, so a frame that reports both flips the plane and starts no
    // drag. The outline accepts this double click too, but only the arrow can be dragged.
    if ((okSicak || kareSicak) && g.solCiftTiklandi) {
      k->ters = !k->ters;
      sistem.kesitGuncelle(id);
    } else if (okSicak && durum.kesit == VARLIK_YOK && g.solTiklandi) {
      durum.kesit = id;
      durum.baslangicMesafe = k->mesafe;
      // The drag follows n, not the drawn direction d, because mesafe is measured along n even
      // when the plane is flipped.
      durum.yon = n;
      durum.eksenNoktasi = F;
      durum.baslangicParametre = isinEksenYakinParametre(isin, F, n);
      durum.sonGuncelleme = g.zaman;
    } else if (surukleniyor && g.solBasili) {
      // Uses the axis point stored at the press. The current F moves with the plane and would feed
      // the motion back into itself.
      const float t = isinEksenYakinParametre(isin, durum.eksenNoktasi, durum.yon);
      // Only the change since the press counts, so the plane does not jump when grabbed: start 12,
      // parameter from 3 to 8.5 gives 17.5.
      k->mesafe = durum.baslangicMesafe + (t - durum.baslangicParametre);
      char metin[48];
      std::snprintf(metin, sizeof(metin), "Mesafe: %.2f mm", k->mesafe);
      liste->AddText({M.x + 14, M.y - 8}, IM_COL32(255, 220, 130, 255), metin);
      if (g.zaman - durum.sonGuncelleme > YENILEME_ARALIGI) {
        durum.sonGuncelleme = g.zaman;
        sistem.kesitGuncelle(id);
      }
    }
    // Separate from the chain above, so it runs whatever branch was taken. The last update may
    // have been skipped by the interval, so the final distance is applied here.
    if (surukleniyor && g.solBirakildi) {
      durum.kesit = VARLIK_YOK;
      sistem.kesitGuncelle(id);
    }
  }
}

}  // namespace zerka
