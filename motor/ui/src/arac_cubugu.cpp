/*
 * Lays out and draws toolbars that float freely or snap to an edge of the main viewport's work
 * area, with buttons made from menu commands. Each frame `ciz` first computes all positions, then
 * draws the shown bars and handles their input, and draws the drop hint last. Dragging, closing
 * and the context menu only change a bar's fields, so a new position shows on the next frame.
 * Sides are coded 1 left, 2 right, 3 top, 4 bottom and 0 free. The drag state is shared by all
 * bars, so one bar is dragged at a time.
 */
#include "zerka/ui/arac_cubugu.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/tema.h"
#include "komut_yuzeyi_ortak.h"

namespace zerka::ui {

namespace {

constexpr float KALINLIK = 46.0f;
constexpr float CUBUK_ARASI = 4.0f;

// Builds a button or a candidate from a menu item. The action holds its own copy of the item but
// only a pointer to `cekirdek`, which must therefore outlive the result. `kimlik` joins group and
// label, and the "Buton Ekle" menu uses it to recognise buttons already on a bar.
template <typename T>
T komuttanOge(Cekirdek& cekirdek, const MenuOge& m) {
  T o;
  o.simgeMetni = m.simge.empty() ? "◻" : m.simge;
  o.etiket = m.etiket;
  o.kimlik = m.grup + "/" + m.etiket;
  Cekirdek* c = &cekirdek;
  if (m.eylem) o.eylem = [c, kopya = m] { komutCalistir(*c, kopya, "toolbar"); };
  if (m.etkin) o.etkin = [c, etkin = m.etkin] { return etkin(*c); };
  return o;
}

ImVec2 isAlaniMin() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  return vp->WorkPos;
}
ImVec2 isAlaniMax() {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  return ImVec2(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y);
}

void yapismaIpucuCiz(int yan) {
  if (yan == 0) return;
  const Tema& t = aktifTema();
  const ImVec2 a = isAlaniMin(), b = isAlaniMax();
  ImVec2 p0 = a, p1 = b;
  switch (yan) {
    case 1: p1.x = a.x + 56; break;
    case 2: p0.x = b.x - 56; break;
    case 3: p1.y = a.y + 56; break;
    default: p0.y = b.y - 56; break;
  }
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  // The pulse runs from 0 to 1, so `nb` stays within 0.5 to 1 and the fill's alpha within 0.15 to
  // 0.2; the hint never fades out fully.
  const float nb = 0.5f + 0.5f * animNabiz(1.6f, 0.0f);
  dl->AddRectFilled(p0, p1, renkAlfa(t.vurgu, 0.1f + 0.1f * nb), t.yuvarlaklik);
  parlamaCiz(dl, p0, p1, t.vurgu, t.yuvarlaklik, 1.0f + nb);
  dl->AddRect(p0, p1, renkAlfa(t.vurgu, 0.6f), t.yuvarlaklik, 0, 2.0f);
}

}  // namespace

// A text icon wins over `simge`, which counts only while the text is empty.
kitaplik::Simge AracButonu::simgeAl() const {
  return simgeMetni.empty() ? simge : kitaplik::Simge(simgeMetni.c_str());
}

// A snapped side decides the direction; `dikey` matters only for a free bar.
bool AracCubugu::dikeyMi() const {
  if (yapisma == 1 || yapisma == 2) return true;
  if (yapisma == 3 || yapisma == 4) return false;
  return dikey == 1;
}

ImVec2 AracCubugu::boyut() const {
  const float n = static_cast<float>(butonlar.size());
  // 28 covers the grip and margins, then come 34 per button and 4 between neighbours: three
  // buttons give 28 + 102 + 8 = 138. An empty bar is handled apart because its gap term would be
  // -4.
  const float L = butonlar.empty() ? 28.0f : 28.0f + 34.0f * n + 4.0f * (n - 1.0f);
  return dikeyMi() ? ImVec2(KALINLIK, L) : ImVec2(L, KALINLIK);
}

AracCubugu* AracCubuguSistemi::ekle(AracCubugu cubuk) {
  // Names are unique: adding a known name replaces that bar in place, so it keeps its position in
  // the drawing order.
  if (AracCubugu* c = bul(cubuk.ad)) {
    *c = std::move(cubuk);
    return c;
  }
  cubuklar.push_back(std::move(cubuk));
  return &cubuklar.back();
}

AracCubugu* AracCubuguSistemi::bul(const std::string& ad) {
  for (AracCubugu& c : cubuklar)
    if (c.ad == ad) return &c;
  return nullptr;
}

// A bar with no workbench list is shown in all of them.
void AracCubuguSistemi::workbenchAyarla(const std::string& workbench) {
  for (AracCubugu& c : cubuklar)
    c.aktifWorkbenchte = c.workbenchler.empty() ||
                         std::find(c.workbenchler.begin(), c.workbenchler.end(), workbench) != c.workbenchler.end();
}

void AracCubuguSistemi::menudenAdaylar(Cekirdek& cekirdek, const std::string& workbench) {
  for (const MenuOge& m : cekirdek.menuListesi().ogeler())
    if (workbench.empty() || m.workbench.empty() || m.workbench == workbench)
      adaylar.push_back(komuttanOge<AracAday>(cekirdek, m));
}

void AracCubuguSistemi::menudenDoldur(Cekirdek& cekirdek, const std::string& cubukAdi, const std::string& grup) {
  AracCubugu* c = bul(cubukAdi);
  // An unknown bar name changes nothing; a known bar loses its previous buttons even when no item
  // matches the group.
  if (!c) return;
  c->butonlar.clear();
  for (const MenuOge& m : cekirdek.menuListesi().ogeler())
    if (m.grup == grup) c->butonlar.push_back(komuttanOge<AracButonu>(cekirdek, m));
}

// Picks the nearest edge for the mouse, or 0 when it is farther than one bar thickness from them
// all. In a 1000 by 800 area, a mouse at (30, 20) is 30 from the left and 20 from the top, so the
// result is 3. Beyond an edge the distance is negative and still selects that edge.
int yapismaYonuBul(ImVec2 fare, ImVec2 isMin, ImVec2 isMax) {
  const float sol = fare.x - isMin.x, sag = isMax.x - fare.x, ust = fare.y - isMin.y, alt = isMax.y - fare.y;
  const float m = std::min(std::min(sol, sag), std::min(ust, alt));
  if (m > KALINLIK) return 0;
  // Exact comparison works because `m` is a copy of one of the four distances. Ties go to left,
  // right, top, then bottom.
  if (sol == m) return 1;
  if (sag == m) return 2;
  if (ust == m) return 3;
  return 4;
}

// Returns one position per entry of `cubuklar`, at the same index, hidden bars included. Two bars
// 138 long on the left of an 800 high area take 280 with their gap, so they start at 400 - 140 =
// 260 and 260 + 138 + 4 = 402.
std::vector<ImVec2> AracCubuguSistemi::konumlar(ImVec2 isMin, ImVec2 isMax) const {
  std::vector<ImVec2> k(cubuklar.size());
  const float genislik = isMax.x - isMin.x, yukseklik = isMax.y - isMin.y;
  for (int yan = 1; yan <= 4; ++yan) {
    // The shown toolbars of this side, in drawing order, as one row centred on the edge.
    const bool dikeyYan = yan <= 2;
    float toplam = 0.0f;
    int adet = 0;
    for (const AracCubugu& c : cubuklar) {
      if (c.yapisma != yan || !c.gorunur || !c.aktifWorkbenchte) continue;
      toplam += dikeyYan ? c.boyut().y : c.boyut().x;
      ++adet;
    }
    if (adet == 0) continue;
    toplam += CUBUK_ARASI * static_cast<float>(adet - 1);
    float ilerle = (dikeyYan ? yukseklik : genislik) * 0.5f - toplam * 0.5f;
    for (size_t i = 0; i < cubuklar.size(); ++i) {
      const AracCubugu& c = cubuklar[i];
      // This filter must match the one in the measuring loop above, or the row is no longer
      // centred.
      if (c.yapisma != yan || !c.gorunur || !c.aktifWorkbenchte) continue;
      const ImVec2 b = c.boyut();
      switch (yan) {
        case 1: k[i] = ImVec2(isMin.x + 4, isMin.y + ilerle); break;
        case 2: k[i] = ImVec2(isMax.x - b.x - 4, isMin.y + ilerle); break;
        case 3: k[i] = ImVec2(isMin.x + ilerle, isMin.y + 4); break;
        default: k[i] = ImVec2(isMin.x + ilerle, isMax.y - b.y - 4); break;
      }
      ilerle += (dikeyYan ? b.y : b.x) + CUBUK_ARASI;
    }
  }
  for (size_t i = 0; i < cubuklar.size(); ++i) {
    const AracCubugu& c = cubuklar[i];
    if (c.yapisma == 0 || c.yapisma > 4 || !c.gorunur || !c.aktifWorkbenchte) k[i] = c.konum;
  }
  return k;
}

void AracCubuguSistemi::ciz() {
  const std::vector<ImVec2> k = konumlar(isAlaniMin(), isAlaniMax());
  // By index: the context menu may not append, but a drawn toolbar changes its own fields.
  for (size_t i = 0; i < cubuklar.size(); ++i) {
    if (!cubuklar[i].gorunur || !cubuklar[i].aktifWorkbenchte) continue;
    cubukCiz(cubuklar[i], k[i]);
  }
  // Runs after the loop so that the hint uses the side found while drawing the dragged bar in this
  // frame.
  if (!surukleneAd.empty() && hedefYapisma != 0) yapismaIpucuCiz(hedefYapisma);
}

void AracCubuguSistemi::cubukCiz(AracCubugu& c, ImVec2 konum) {
  const Tema& t = aktifTema();
  const ImVec2 boyut = c.boyut();
  const bool dikey = c.dikeyMi();
  // Position and size are forced every frame, so the bar's own fields, not ImGui's window state,
  // decide where it is.
  ImGui::SetNextWindowPos(konum, ImGuiCond_Always);
  ImGui::SetNextWindowSize(boyut, ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  char ad[128];
  std::snprintf(ad, sizeof(ad), "##arac_%s", c.ad.c_str());
  ImGui::Begin(ad, nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove);
  // Repeated every frame, which keeps bars above other windows and puts later bars above earlier
  // ones.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 w0 = ImGui::GetWindowPos();
  const ImVec2 w1(w0.x + boyut.x, w0.y + boyut.y);

  seritArkaPlaniCiz(dl, w0, w1);

  // Close button first: it lies inside the grip strip and takes the hover and click there.
  bool kapatUzerinde = false;
  if (c.kapatilabilir) {
    const ImVec2 kp = dikey ? ImVec2(w1.x - 18, w0.y + 2) : ImVec2(w0.x + 2, w1.y - 18);
    ImGui::PushID("kapat");
    ImGui::SetCursorScreenPos(kp);
    // Only the flag changes here; the rest of the bar is still drawn this frame, so the Begin/End
    // and push/pop pairs stay balanced.
    if (ImGui::InvisibleButton("##x", ImVec2(14, 14))) c.gorunur = false;
    kapatUzerinde = ImGui::IsItemHovered();
    const ImU32 renk = kapatUzerinde ? renkAlfa(t.hata, 1) : renkAlfa(t.metinSoluk, 0.7f);
    const ImVec2 m(kp.x + 7, kp.y + 7);
    dl->AddLine(ImVec2(m.x - 3, m.y - 3), ImVec2(m.x + 3, m.y + 3), renk, 1.6f);
    dl->AddLine(ImVec2(m.x + 3, m.y - 3), ImVec2(m.x - 3, m.y + 3), renk, 1.6f);
    if (kapatUzerinde) ImGui::SetTooltip("Kapat");
    ImGui::PopID();
  }

  // Grip.
  const ImVec2 tb = dikey ? ImVec2(boyut.x, 16) : ImVec2(16, boyut.y);
  ImGui::SetCursorScreenPos(w0);
  ImGui::SetNextItemAllowOverlap();
  ImGui::InvisibleButton("##tutamac", tb);
  const bool tutamacAktif = ImGui::IsItemActive() && !kapatUzerinde;
  const bool tutamacUzerinde = ImGui::IsItemHovered() && !kapatUzerinde;
  const float h = animYaklas(ImGui::GetItemID(), (tutamacUzerinde || tutamacAktif) ? 1.0f : 0.0f, 14);
  const ImVec2 mk(w0.x + tb.x * 0.5f, w0.y + tb.y * 0.5f);
  const ImU32 nokta = renkAlfa(renkKaristir(t.metinSoluk, t.vurgu, h), 0.5f + 0.4f * h);
  for (int i = -2; i <= 2; ++i)
    for (float o : {-2.5f, 2.5f})
      dl->AddCircleFilled(dikey ? ImVec2(mk.x + o, mk.y + 4.0f * i) : ImVec2(mk.x + 4.0f * i, mk.y + o), 1.3f, nokta);
  if (tutamacUzerinde) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);

  const ImVec2 fare = ImGui::GetIO().MousePos;
  // Dragging begins only past ImGui's movement threshold, so a plain click on the grip does not
  // unsnap the bar.
  if (tutamacAktif && ImGui::IsMouseDragging(ImGuiMouseButton_Left)) {
    // The grab offset is taken once per drag, so the bar keeps its place under the mouse instead
    // of jumping its corner to it.
    if (surukleneAd != c.ad) {
      surukleneAd = c.ad;
      tutmaOfseti = ImVec2(fare.x - w0.x, fare.y - w0.y);
    }
  }
  if (surukleneAd == c.ad) {
    if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
      c.konum = ImVec2(fare.x - tutmaOfseti.x, fare.y - tutmaOfseti.y);
      // A dragged bar is free until release, so `konum` applies and `dikey` sets its direction.
      c.yapisma = 0;
      hedefYapisma = yapismaYonuBul(fare, isAlaniMin(), isAlaniMax());
    } else {
      if (hedefYapisma != 0) {
        c.yapisma = hedefYapisma;
        // Storing the direction of the side keeps the bar's shape when it is later pulled loose. A
        // release away from the edges skips this and leaves the bar free where it was dropped.
        c.dikey = hedefYapisma <= 2 ? 1 : 0;
      }
      surukleneAd.clear();
      hedefYapisma = 0;
    }
  }

  // Buttons.
  for (size_t k = 0; k < c.butonlar.size(); ++k) {
    const AracButonu& b = c.butonlar[k];
    ImGui::PushID(static_cast<int>(k));
    // Buttons start 22 along the bar, past the 16 wide grip, and repeat every 38 (34 plus a gap of
    // 4). The third starts at 98 and ends at 132, leaving 6 of the 138 length.
    const float ileri = 22.0f + 38.0f * static_cast<float>(k);
    const ImVec2 p = dikey ? ImVec2(w0.x + 6, w0.y + ileri) : ImVec2(w0.x + ileri, w0.y + 6);
    // A button without an `etkin` test counts as enabled.
    const bool e = !b.etkin || b.etkin();
    ImGui::SetCursorScreenPos(p);
    const bool tik = ImGui::InvisibleButton("##b", ImVec2(34, 34));
    const bool sicak = e && ImGui::IsItemHovered();
    const ImGuiID id = ImGui::GetItemID();
    const float hv = animYaklas(id, sicak ? 1.0f : 0.0f, 14);
    // The offset id gives the press spring its own entry beside the hover value. Damping 18 is
    // below the critical 2·√220, about 29.7, so the press slightly overshoots before it settles.
    const float pr = animYay(id + 7, (e && ImGui::IsItemActive()) ? 1.0f : 0.0f, 220, 18);
    const ImVec2 r0(p.x + 1.5f * pr, p.y + 1.5f * pr), r1(p.x + 34 - 1.5f * pr, p.y + 34 - 1.5f * pr);
    if (sicak) parlamaCiz(dl, r0, r1, t.vurgu, t.yuvarlaklik, hv);
    dl->AddRectFilled(r0, r1, renkAlfa(renkKaristir(t.cerceve, t.vurgu, 0.3f * hv), e ? 1.0f : 0.35f), t.yuvarlaklik);
    dl->AddRect(r0, r1, renkAlfa(t.vurgu, 0.12f + 0.5f * hv), t.yuvarlaklik, 0, 1.0f);
    const ImU32 ir = e ? renkAlfa(renkKaristir(t.metinSoluk, t.metin, 0.4f + 0.6f * hv), 1)
                       : renkAlfa(t.metinSoluk, 0.4f);
    kitaplik::simgeCiz(dl, b.simgeAl(), ImVec2((r0.x + r1.x) * 0.5f, (r0.y + r1.y) * 0.5f), 17, ir);
    if (sicak && !b.etiket.empty()) ImGui::SetTooltip("%s", b.etiket.c_str());
    if (tik && e && b.eylem) {
      // The action may change this bar's buttons, which would leave `b` dangling, so a copy is run
      // and `b` is not used afterwards. The id is popped first so the action runs with the stack
      // restored, and the loop reads the button count again.
      const std::function<void()> eylem = b.eylem;
      ImGui::PopID();
      eylem();
      continue;
    }
    ImGui::PopID();
  }

  if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseClicked(ImGuiMouseButton_Right))
    ImGui::OpenPopup("##arac_baglam");
  // Called inside the bar's window because the popup id depends on the window that opened it.
  baglamMenusuCiz(c);
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}

void AracCubuguSistemi::baglamMenusuCiz(AracCubugu& c) {
  if (!ImGui::BeginPopup("##arac_baglam")) return;
  const Tema& t = aktifTema();
  ImGui::TextColored(t.vurgu, "%s", c.baslik.empty() ? "Araç Çubuğu" : c.baslik.c_str());
  ImGui::Separator();
  if (ImGui::MenuItem("Yatay", nullptr, c.dikey != 1)) {
    c.dikey = 0;
    // A bar on the left or right would stay vertical whatever `dikey` says, so it is released and
    // returns to its last free `konum`.
    if (c.yapisma == 1 || c.yapisma == 2) c.yapisma = 0;
  }
  if (ImGui::MenuItem("Dikey", nullptr, c.dikey == 1)) {
    c.dikey = 1;
    if (c.yapisma == 3 || c.yapisma == 4) c.yapisma = 0;
  }
  ImGui::Separator();
  if (ImGui::BeginMenu("Yapıştır")) {
    const char* adlar[5] = {"Sol", "Sağ", "Üst", "Alt", "Serbest"};
    const int yanlar[5] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) {
      if (!ImGui::MenuItem(adlar[i], nullptr, c.yapisma == yanlar[i])) continue;
      c.yapisma = yanlar[i];
      // Keeps `dikey` in step with the chosen side; "Serbest" leaves the direction as it was.
      if (yanlar[i] == 1 || yanlar[i] == 2) c.dikey = 1;
      if (yanlar[i] == 3 || yanlar[i] == 4) c.dikey = 0;
    }
    ImGui::EndMenu();
  }
  ImGui::Separator();
  if (ImGui::BeginMenu("Buton Çıkar", !c.butonlar.empty())) {
    // Removal waits until the loop ends, so the indices do not shift while the items are drawn.
    int silinecek = -1;
    for (size_t i = 0; i < c.butonlar.size(); ++i) {
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::MenuItem(c.butonlar[i].etiket.c_str()) && silinecek < 0) silinecek = static_cast<int>(i);
      ImGui::PopID();
    }
    if (silinecek >= 0) c.butonlar.erase(c.butonlar.begin() + silinecek);
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Buton Ekle", !adaylar.empty())) {
    for (size_t i = 0; i < adaylar.size(); ++i) {
      const AracAday& a = adaylar[i];
      const bool var = std::any_of(c.butonlar.begin(), c.butonlar.end(),
                                   [&](const AracButonu& b) { return b.kimlik == a.kimlik; });
      // Skipped before `PushID`, so the id stack stays balanced. A removed button is offered again
      // if it is among the candidates.
      if (var) continue;
      // The index keeps candidates with the same label apart.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::MenuItem(a.etiket.c_str()))
        c.butonlar.push_back(AracButonu{a.simge, a.simgeMetni, a.etiket, a.eylem, a.etkin, a.kimlik});
      ImGui::PopID();
    }
    ImGui::EndMenu();
  }
  if (c.kapatilabilir) {
    ImGui::Separator();
    if (ImGui::MenuItem("Kapat")) c.gorunur = false;
  }
  ImGui::EndPopup();
}

}  // namespace zerka::ui
