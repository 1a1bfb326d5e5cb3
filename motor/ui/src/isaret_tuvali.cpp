// Marking menu: eight compass slots around the opening point; a flick of 30 px or more with a
// right-button release chooses at once, a rest of 0.2 s shows the ring for a click.
#include <imgui_internal.h>

#include <cmath>
#include <unordered_map>

#include "tuval_ortak.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/gosterim.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/seffaf_pencere.h"
#include "zerka/ui/tema.h"
#include "zerka/ui/tuval.h"

namespace zerka::ui {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSecimMesafesi = 30.0f;
constexpr float kDinlenme = 0.2f;
// Slots lie pi/4 apart, so taking 0.03 rad off the half width leaves a 0.06 rad gap between
// neighbours, about 6 px at the outer radius of 104.
constexpr float kDilimYariGenisligi = kPi / 8.0f - 0.03f;

// Closing a menu only clears acik and nothing here erases an entry, so pointers handed out by
// isaretDurumu stay valid: unordered_map does not move its elements on a rehash.
std::unordered_map<ImGuiID, IsaretDurum> g_isaretDurumlar;

// Seed 0 leaves ImGui's ID stack out, so a menu can be opened in one window and drawn in another
// under the same key.
ImGuiID anahtarAl(const char* id) { return ImHashStr(id, 0, 0); }

// Screen y grows downward, so angles run clockwise: slot 0 points up (-90°), slot 2 right (0°),
// slot 4 down (90°) and slot 7 up-left (225°).
float yuvaAcisi(int s) { return (-90.0f + 45.0f * static_cast<float>(s)) * kPi / 180.0f; }

}  // namespace

// Fills yuvalar with item indices, -1 for a free slot, and returns how many items were placed.
// Items that name a slot go first, so automatic ones cannot take it; if two name the same slot the
// earlier item wins and the later gets none.
int isaretYuvalariKur(const IsaretOge* ogeler, int sayi, int yuvalar[8]) {
  for (int s = 0; s < 8; ++s) yuvalar[s] = -1;
  int dolu = 0;
  for (int i = 0; i < sayi; ++i) {
    const int y = ogeler[i].yonIndeksi;
    if (y >= 0 && y < 8 && yuvalar[y] < 0) {
      yuvalar[y] = i;
      ++dolu;
    }
  }
  // Automatic items take up, right, down, left before the diagonals. With directions {-1, 0, -1},
  // item 1 holds slot 0, then item 0 gets slot 2 and item 2 gets slot 4. konum never steps back
  // because slots are not freed.
  static constexpr int kSira[8] = {0, 2, 4, 6, 1, 3, 5, 7};
  int konum = 0;
  for (int i = 0; i < sayi; ++i) {
    const int y = ogeler[i].yonIndeksi;
    if (y >= 0 && y < 8) continue;
    while (konum < 8 && yuvalar[kSira[konum]] >= 0) ++konum;
    if (konum >= 8) break;
    yuvalar[kSira[konum]] = i;
    ++dolu;
  }
  return dolu;
}

// Picks the filled slot with the smallest angular distance, without any limit on that distance, so
// a lone item answers to every direction. Returns -1 only when all slots are free.
int isaretYonuBul(float dx, float dy, const int yuvalar[8]) {
  const float a = std::atan2(dy, dx);
  int enIyi = -1;
  float enAz = 0.0f;
  for (int s = 0; s < 8; ++s) {
    if (yuvalar[s] < 0) continue;
    // The raw difference can pass a full turn, so it is wrapped to ±pi before comparing. Pointing
    // up-left gives -135° against 225° for slot 7: -360° wraps to 0, an exact hit.
    float f = a - yuvaAcisi(s);
    while (f > kPi) f -= 2.0f * kPi;
    while (f < -kPi) f += 2.0f * kPi;
    f = std::fabs(f);
    if (enIyi < 0 || f < enAz) {
      enIyi = s;
      enAz = f;
    }
  }
  return enIyi;
}

void isaretDilimiCiz(ImDrawList* dl, ImVec2 c, float ic, float dis, float aci, ImU32 dolgu, ImU32 kenar,
                     float kalinlik) {
  const float a0 = aci - kDilimYariGenisligi, a1 = aci + kDilimYariGenisligi;
  const int n = halkaParcaSayisi(a0, a1);
  dl->PathArcTo(c, dis, a0, a1, n);
  dl->PathArcTo(c, ic, a1, a0, n);
  dl->PathFillConvex(dolgu);
  // PathFillConvex has cleared the path, so the outer arc is built again; only that edge gets a
  // stroke.
  dl->PathArcTo(c, dis, a0, a1, n);
  dl->PathStroke(kenar, 0, kalinlik);
}

void isaretYayParlamaCiz(ImDrawList* dl, ImVec2 c, float yaricap, float aci, const ImVec4& renk, float guc) {
  const float a0 = aci - kDilimYariGenisligi, a1 = aci + kDilimYariGenisligi;
  const int n = halkaParcaSayisi(a0, a1);
  const float parlama = aktifTema().parlama;
  for (int i = 1; i <= 3; ++i) {
    dl->PathArcTo(c, yaricap + 2.0f * i, a0, a1, n);
    // Dividing by i fades the glow outward: 0.18, 0.09 and 0.06 at 2, 4 and 6 px, before guc and
    // the theme factor.
    dl->PathStroke(renkAlfa(renk, 0.18f * guc * parlama / i), 0, 2.5f);
  }
}

// Resets every field the drawing call relies on, since the entry may be left from an earlier
// opening. Placement is worked out once here and kept while the menu is open.
void isaretTuvaliAc(const char* id, ImVec2 nokta) {
  const ImGuiID anahtar = anahtarAl(id);
  IsaretDurum& d = g_isaretDurumlar[anahtar];
  d.acik = true;
  d.merkez = d.sonFare = nokta;
  d.bekleme = 0.0f;
  d.ilkKare = true;
  d.sonBoyut = ImVec2(0, 0);
  // The ring waits for the pointer to rest, so a quick flick never shows it.
  d.halkaGorunur = false;
  const TuvalYeri y = tuvalYeri(nokta, kIsaretYariBoyut);
  d.pencerede = !y.sigar;
  d.viewportKimlik = y.viewport;
  animSifirla(anahtar, 0.0f);
}

void isaretTuvaliKapat(const char* id) { g_isaretDurumlar[anahtarAl(id)].acik = false; }

bool isaretTuvaliAcik(const char* id) {
  const auto it = g_isaretDurumlar.find(anahtarAl(id));
  return it != g_isaretDurumlar.end() && it->second.acik;
}

const IsaretDurum* isaretDurumu(const char* id) {
  const auto it = g_isaretDurumlar.find(anahtarAl(id));
  return it != g_isaretDurumlar.end() ? &it->second : nullptr;
}

// Runs one frame of an open menu: pointer and rest timer, then drawing, then input. The result's
// secim is an index into ogeler, not a slot. The early return comes before tuvalBasla, so every
// frame that begins a canvas also reaches tuvalBitir.
IsaretSonucu isaretTuvali(const char* id, const IsaretOge* ogeler, int sayi) {
  IsaretSonucu sonuc;
  const ImGuiID anahtar = anahtarAl(id);
  const auto it = g_isaretDurumlar.find(anahtar);
  if (it == g_isaretDurumlar.end() || !it->second.acik || sayi < 1) return sonuc;
  IsaretDurum& d = it->second;
  const Tema& t = aktifTema();

  int yuvalar[8];
  isaretYuvalariKur(ogeler, sayi, yuvalar);
  const ImVec2 c = d.merkez, m = ImGui::GetMousePos();
  const ImVec2 fark(m.x - c.x, m.y - c.y);
  const float mesafe = std::sqrt(fark.x * fark.x + fark.y * fark.y);
  const float dx = m.x - d.sonFare.x, dy = m.y - d.sonFare.y;
  // Moves within 6 px (36 squared) of the last reference point count as rest, so a shaky hand
  // still gets the ring. Once halkaGorunur is set, later movement does not hide it.
  if (dx * dx + dy * dy > 36.0f) {
    d.bekleme = 0.0f;
    d.sonFare = m;
  } else {
    d.bekleme += ImGui::GetIO().DeltaTime;
    if (d.bekleme >= kDinlenme) d.halkaGorunur = true;
  }
  const int yon = mesafe >= kSecimMesafesi ? isaretYonuBul(fark.x, fark.y, yuvalar) : -1;
  const float k = animYay(anahtar, d.halkaGorunur ? 1.0f : 0.0f, 260.0f, 20.0f);
  const bool halka = k > 0.01f;
  const float hs = d.pencerede ? 122.0f : kIsaretYariBoyut;

  const TuvalKaresi tk =
      tuvalBasla("##isaret_tuval", c, hs, d.pencerede, d.viewportKimlik, CamPanel{0.5f * k, 0.45f * k, 0.5f * k, halka});
  ImDrawList* dl = tk.dl;

  // The upper clamp lets the ring overshoot a little but holds R to 104 * 1.15 = 119.6.
  const float kk = std::fmin(std::fmax(k, 0.0f), 1.15f);
  const float R = 104.0f * kk, r = 26.0f * kk;
  if (halka) {
    for (int s = 0; s < 8; ++s) {
      if (yuvalar[s] < 0) continue;
      const IsaretOge& o = ogeler[yuvalar[s]];
      const bool sicak = s == yon;
      const float aci = yuvaAcisi(s);
      ImVec4 dolgu = o.etkin ? renkKaristir(t.panel, t.vurgu, sicak ? 0.55f : 0.16f) : t.panel;
      dolgu.w = (o.etkin ? 0.94f : 0.72f) * k;
      const ImVec4& kenarRol = o.etkin ? t.vurgu : t.metinSoluk;
      if (sicak && o.etkin) isaretYayParlamaCiz(dl, c, R, aci, t.vurgu, 1.0f);
      isaretDilimiCiz(dl, c, r + 4.0f, R, aci, ImGui::ColorConvertFloat4ToU32(dolgu),
                      renkAlfa(kenarRol, sicak ? 0.9f : 0.3f), sicak ? 2.2f : 1.2f);
      const float yr = (r + 4.0f + R) * 0.5f;
      const ImVec2 q(c.x + yr * std::cos(aci), c.y + yr * std::sin(aci) - 6.0f);
      const ImVec4 renk = !o.etkin ? t.metinSoluk : (sicak ? t.metin : renkKaristir(t.metin, t.metinSoluk, 0.25f));
      if (!o.ikon.bos()) kitaplik::simgeCiz(dl, o.ikon, q, 20.0f * k, renkAlfa(renk, k));
      if (o.etiket != nullptr) {
        const float w = ImGui::GetFont()->CalcTextSizeA(12.0f, FLT_MAX, 0.0f, o.etiket).x;
        dl->AddText(ImGui::GetFont(), 12.0f, ImVec2(q.x - w * 0.5f, q.y + 12.0f), renkAlfa(renk, k), o.etiket);
      }
    }
  }
  if (mesafe > 6.0f) {
    const ImVec4& rol = yon >= 0 ? t.vurgu : t.metinSoluk;
    for (int a = 3; a >= 1; --a) dl->AddLine(c, m, renkAlfa(rol, 0.12f * a * t.parlama), 2.0f * a);
    const bool uzak = mesafe >= kSecimMesafesi;
    dl->AddLine(c, m, renkAlfa(rol, uzak ? 0.95f : 0.5f), 2.0f);
    dl->AddCircleFilled(m, uzak ? 4.5f : 3.0f, renkAlfa(rol, uzak ? 1.0f : 0.6f));
    if (yon >= 0) dl->AddCircle(m, 7.0f, renkAlfa(t.vurgu, 0.7f), 0, 1.5f);
  }
  const bool yakin = mesafe < kSecimMesafesi;
  const ImVec4& gobekRol = yakin ? t.hata : t.vurgu;
  ImVec4 gobek = renkKaristir(t.panel, gobekRol, yakin ? 0.3f : 0.12f);
  gobek.w = halka ? 0.96f : 0.85f;
  // Before the ring appears r is near 0, so the hub keeps a 10 px minimum and marks the centre
  // during a flick.
  const float gr = std::fmax(r, 10.0f);
  dl->AddCircleFilled(c, gr, ImGui::ColorConvertFloat4ToU32(gobek));
  dl->AddCircle(c, gr, renkAlfa(gobekRol, 0.5f), 0, 1.5f);
  if (yakin) {
    ortaliMetin(dl, c, 15.0f, renkAlfa(t.hata, 1.0f), "✕");
  } else if (yon >= 0 && ogeler[yuvalar[yon]].etiket != nullptr) {
    ortaliMetin(dl, c, 11.0f, renkAlfa(t.metin, 1.0f), ogeler[yuvalar[yon]].etiket);
  }

  // Input: a flick with a right-button release (on both routes: the press that opened the menu
  // was in the application's window, so its release arrives there), a left press, a cancel.
  auto sec = [&](bool izin) {
    // A disabled item or a spot without a direction still ends the menu, just without a choice.
    if (izin && yon >= 0 && ogeler[yuvalar[yon]].etkin) sonuc.secim = yuvalar[yon];
    sonuc.bitti = true;
  };
  // ilkKare makes the first drawn frame ignore a release. Later, a release nearer than 30 px
  // closes the menu with nothing chosen.
  if (!d.ilkKare && ImGui::IsMouseReleased(ImGuiMouseButton_Right)) {
    sec(mesafe >= kSecimMesafesi);
  }
  d.ilkKare = false;
  if (!sonuc.bitti) {
    SeffafPencere** o = seffafPencereOrnegi();
    const bool solBasti = tk.seffaf ? seffafPencereSolTik(o) : ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    if (solBasti) {
      // At full size clicks from 26 to 114 px are accepted, but below 30 px yon is -1, so those
      // close the menu without a choice, as does a click outside the ring.
      sec(halka && mesafe >= r && mesafe <= R + 10.0f);
    } else if ((tk.seffaf && (seffafPencereSagTik(o) || ImGui::IsMouseClicked(ImGuiMouseButton_Left))) ||
               ImGui::IsKeyPressed(ImGuiKey_Escape, true)) {
      sonuc.bitti = true;
    }
  }
  if (sonuc.bitti) d.acik = false;
  tuvalBitir(tk, sonuc.bitti);
  return sonuc;
}

}  // namespace zerka::ui
