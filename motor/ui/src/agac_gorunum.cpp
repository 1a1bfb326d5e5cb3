/*
 * Draws a tree of nodes as a list of equally high rows and handles the mouse and rename input on
 * them. Each frame the open part of the tree is flattened into rows, only the rows in view are
 * drawn, and each row takes its input while it is drawn. Selection, open state and the running
 * rename live in the view object between frames. The nodes themselves are only read: renames,
 * visibility changes and action clicks come back as events for the caller to apply. Pending
 * requests to open, close or scroll are consumed first, because they decide which rows exist.
 */
#include "zerka/ui/agac_gorunum.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "zerka/ui/anim.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

namespace {

// One visible line of the tree, rebuilt on each draw. The node pointer is borrowed from the view's
// node list, so it holds only while that list is not changed.
struct Satir {
  const AgacDugum* dugum;
  int derinlik;
  bool sonKardes;
  uint32_t tekrar = 0;  // how many rows before this one show the same node id
};

// Writes the state for nodes with children only, and descends into closed branches too, so the
// whole tree changes and not just the visible rows.
void tumunuAyarla(std::unordered_map<uint64_t, bool>& aciklik, const std::vector<AgacDugum>& d, bool ac) {
  for (const AgacDugum& n : d) {
    if (n.cocuklar.empty()) continue;
    aciklik[n.kimlik] = ac;
    tumunuAyarla(aciklik, n.cocuklar, ac);
  }
}

// Opens every ancestor of the first node with the id; true when it was found.
bool yoluAc(std::unordered_map<uint64_t, bool>& aciklik, const std::vector<AgacDugum>& d, uint64_t id) {
  for (const AgacDugum& n : d) {
    if (n.kimlik == id) return true;
    // Ancestors are marked while the recursion unwinds. For A > B > C and the id of C, B and then
    // A are opened; the open state of C itself is left as it was.
    if (yoluAc(aciklik, n.cocuklar, id)) {
      aciklik[n.kimlik] = true;
      return true;
    }
  }
  return false;
}

// Depth-first, parents before children, which gives the rows in drawing order. The children of a
// closed node are left out, so a row's index times the row height is its vertical offset in the
// list.
void satirlariTopla(const AgacGorunum& g, const std::vector<AgacDugum>& d, int derinlik,
                    std::vector<Satir>& s) {
  for (size_t i = 0; i < d.size(); ++i) {
    const AgacDugum& n = d[i];
    s.push_back({&n, derinlik, i + 1 == d.size()});
    if (!n.cocuklar.empty() && g.acikMi(n.kimlik)) satirlariTopla(g, n.cocuklar, derinlik + 1, s);
  }
}

ImU32 renkA(const ImVec4& c, float a) { return renkAlfa(c, a); }

// A badge at (bx, m); returns its right edge.
float rozetCiz(ImDrawList* dl, const Tema& t, const AgacRozet& r, float bx, float m, float a) {
  const float fs = ImGui::GetFontSize();
  const float glif = r.simge ? 13.0f : 0.0f;
  const float yazi = r.metin.empty() ? 0.0f : ImGui::CalcTextSize(r.metin.c_str()).x;
  const float ara = (glif > 0 && yazi > 0) ? 4.0f : 0.0f;
  // Content width: with a glyph and 20 px of text this is 13 + 4 + 20 = 37, and the frame becomes
  // 47 px wide. The gap of 4 counts only when both parts are present.
  const float c = glif + ara + yazi;
  const float s = fs * 0.74f;
  ImVec4 renk = t.vurgu;
  // A colour of 0 means the theme's accent. The alpha in a badge's own colour has no effect, since
  // alfali replaces it for the fill, border and text.
  if (r.renk != 0) renk = ImGui::ColorConvertU32ToFloat4(r.renk);
  auto alfali = [&](float alfa255) {
    ImVec4 k = renk;
    k.w = alfa255 / 255.0f;
    return ImGui::ColorConvertFloat4ToU32(k);
  };
  const ImVec2 a0(bx, m - s / 2), a1(bx + c + 10, m + s / 2);
  dl->AddRectFilled(a0, a1, alfali(58 * a), 0.6f * t.yuvarlaklik);
  dl->AddRect(a0, a1, alfali(150 * a), 0.6f * t.yuvarlaklik, 0, 1.0f);
  if (r.simge) kitaplik::simgeCiz(dl, kitaplik::Simge(r.simge), ImVec2(bx + 11, m), 11, alfali(255 * a));
  if (!r.metin.empty())
    dl->AddText(ImVec2(bx + 5 + (r.simge ? 13.0f : 0.0f), m - fs / 2), alfali(235 * a), r.metin.c_str());
  return a1.x;
}

}  // namespace

// Without `ekle` the list was just cleared, so the id is not found and ends up as the sole
// selection, even if it was selected before. With `ekle` the id is toggled. The last clicked id is
// recorded even when the click removed it.
void AgacGorunum::sec(uint64_t id, bool ekle) {
  if (!ekle) secim.clear();
  auto it = std::find(secim.begin(), secim.end(), id);
  if (it == secim.end()) {
    secim.push_back(id);
  } else if (ekle) {
    secim.erase(it);
  }
  sonTiklanan = id;
}

bool AgacGorunum::seciliMi(uint64_t id) const {
  return std::find(secim.begin(), secim.end(), id) != secim.end();
}

// An id without an entry counts as open, so new nodes start expanded and the map only holds nodes
// whose state was set at some time.
bool AgacGorunum::acikMi(uint64_t id) const {
  auto it = aciklik.find(id);
  return it == aciklik.end() || it->second;
}

// Prepares the rename; the field itself appears when ciz next draws that row. A null name gives an
// empty field, a long one is cut to the buffer. Id 0 stands for "no rename", so a node with that
// id cannot be renamed.
void AgacGorunum::yenidenAdlandirBaslat(uint64_t id, const char* ad) {
  adlandirilan = id;
  odakIste = true;
  std::memset(adTamponu, 0, sizeof(adTamponu));
  if (ad) std::strncpy(adTamponu, ad, sizeof(adTamponu) - 1);
  adTamponu[sizeof(adTamponu) - 1] = 0;
}

AgacOlaylari AgacGorunum::ciz(const char* id) {
  AgacOlaylari o;
  const Tema& t = aktifTema();
  // 1 opens the whole tree, any other non-zero value closes it. Resetting the request keeps later
  // clicks on the arrows from being overwritten in the next frame.
  if (tumunuAcIstegi != 0) {
    tumunuAyarla(aciklik, dugumler, tumunuAcIstegi == 1);
    tumunuAcIstegi = 0;
  }
  // Must run before the rows are collected: a target inside a closed branch would have no row to
  // scroll to.
  if (kaydirHedef != 0) yoluAc(aciklik, dugumler, kaydirHedef);

  std::vector<Satir> satirlar;
  satirlar.reserve(64);
  satirlariTopla(*this, dugumler, 0, satirlar);
  // A row's widget identity is its node's full 64-bit id, so neighbouring rows never share one and a
  // row keeps its identity (click, hover, animation) while the rows above it change. A node id that
  // a caller lists twice gets its occurrence number as well.
  {
    std::unordered_map<uint64_t, uint32_t> gorulen;
    gorulen.reserve(satirlar.size());
    // The post-increment numbers repeats from 0: ids 7, 9, 7 get 0, 0, 1.
    for (Satir& s : satirlar) s.tekrar = gorulen[s.dugum->kimlik]++;
  }
  const ImGuiStyle& stil = ImGui::GetStyle();
  const float fs = ImGui::GetFontSize();
  const float h = satirYuksekligi > 0 ? satirYuksekligi : fs + 2 * stil.FramePadding.y;
  const float L = gozGoster ? 22.0f : 0.0f;

  ImGui::PushID(id);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float x0 = ImGui::GetCursorScreenPos().x;
  const float W = ImGui::GetContentRegionAvail().x;
  // Puts the target's top edge at half the window height: row 40 at 20 px in a 300 px window
  // scrolls to 800 - 150 = 650. Rows near the start clamp to 0. The request is dropped even when
  // no row matches, so it does not fight the user's scrolling later.
  if (kaydirHedef != 0) {
    for (size_t i = 0; i < satirlar.size(); ++i) {
      if (satirlar[i].dugum->kimlik != kaydirHedef) continue;
      ImGui::SetScrollY(std::max(0.0f, static_cast<float>(i) * h - ImGui::GetWindowHeight() * 0.5f));
      break;
    }
    kaydirHedef = 0;
  }

  const ImVec2 fare = ImGui::GetIO().MousePos;
  // Rows follow each other without item spacing, so the clipper's fixed height holds.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(stil.ItemSpacing.x, 0.0f));
  ImGuiListClipper kirpici;
  kirpici.Begin(static_cast<int>(satirlar.size()), h);
  while (kirpici.Step()) {
    for (int i = kirpici.DisplayStart; i < kirpici.DisplayEnd; ++i) {
      const AgacDugum& n = *satirlar[i].dugum;
      const int d = satirlar[i].derinlik;
      const ImVec2 p = ImGui::GetCursorScreenPos();
      const float x = p.x, y = p.y, m = y + h / 2;
      // A plain rectangle test, unlike the item hover below: it stays true over the arrow, eye and
      // action buttons, which take the hover from the row. The action icons depend on this, or
      // they would vanish as soon as the pointer reached them.
      const bool fareSatirda = fare.x >= x && fare.x < x + W && fare.y >= y && fare.y < y + h;
      if (fareSatirda) o.satirUzerinde = true;
      const float xi = x + L + d * 16.0f;
      const uint64_t kimlikler[2] = {n.kimlik, satirlar[i].tekrar};
      // The two-pointer overload hashes the full 16 bytes, so zero bytes inside the ids do not end
      // the text early.
      ImGui::PushID(reinterpret_cast<const char*>(kimlikler), reinterpret_cast<const char*>(kimlikler + 2));

      ImGui::SetCursorScreenPos(ImVec2(x, y));
      // Has to come right before the row's button. It lets the smaller buttons submitted later on
      // the same area receive hover and clicks.
      ImGui::SetNextItemAllowOverlap();
      // The UI library asserts on an invisible button of zero width, which a very narrow window
      // could otherwise ask for.
      const bool tiklandi = ImGui::InvisibleButton("##sat", ImVec2(std::max(W, 1.0f), h));
      const bool uzerinde = ImGui::IsItemHovered();
      const ImGuiID oge = ImGui::GetItemID();
      const bool secili = seciliMi(n.kimlik);
      const float hv = animYaklas(oge, uzerinde ? 1.0f : 0.0f, 16);
      // A second id within the row's scope keeps the selection fade separate from the hover fade.
      const float sv = animYaklas(ImGui::GetID("##secili"), secili ? 1.0f : 0.0f, 16);

      const bool etiketRenkli = n.renk[3] > 0.01f;
      const bool simgeVar = !n.simge.bos();
      const float etiketW = ImGui::CalcTextSize(n.ad.c_str()).x;
      // Must add the same steps as `xl` further down: 20 for the arrow, 15 for the colour swatch,
      // 18 for the icon. At depth 2 with the eye column and an icon, the label starts at 22 + 32 +
      // 20 + 18 = 92 px from the row's left edge.
      const float etiketBas = xi + 20 + (etiketRenkli ? 15 : 0) + (simgeVar ? 18 : 0);
      const float vurguSag = std::min(etiketBas + etiketW + 6, x + W);
      if (sv > 0.01f) {
        // Remembers where the rectangle's vertices begin, so that the gradient recolours only this
        // rectangle and nothing drawn earlier.
        const int ilk = dl->VtxBuffer.Size;
        dl->AddRectFilled(ImVec2(x, y), ImVec2(vurguSag, y + h),
                          renkA(renkKaristir(t.panel, t.vurgu, 0.3f * sv), 1), t.yuvarlaklik * 0.5f);
        ImGui::ShadeVertsLinearColorGradientKeepAlpha(dl, ilk, dl->VtxBuffer.Size, ImVec2(x, y),
                                                      ImVec2(vurguSag, y), renkA(t.vurgu, 1),
                                                      renkA(t.vurgu2, 1));
        dl->AddRectFilled(ImVec2(x, y), ImVec2(x + 2.5f, y + h), renkA(t.vurgu, 0.9f * sv));
      } else if (hv > 0.01f) {
        dl->AddRectFilled(ImVec2(x, y), ImVec2(vurguSag, y + h), renkA(t.metin, 0.05f * hv),
                          t.yuvarlaklik * 0.5f);
      }

      if (kilavuzCizgileri && d > 0) {
        const ImU32 c = renkA(t.kenar, 0.55f);
        for (int j = 1; j <= d; ++j) {
          // Lies under the centre of the arrow one level up. At depth 2 the first line passes
          // through the whole row, while the second forms the elbow to this node and stops at
          // mid-height for a last sibling.
          const float gx = x + L + (j - 1) * 16.0f + 9;
          if (j < d) {
            dl->AddLine(ImVec2(gx, y), ImVec2(gx, y + h), c);
          } else {
            dl->AddLine(ImVec2(gx, y), ImVec2(gx, satirlar[i].sonKardes ? m : y + h), c);
            dl->AddLine(ImVec2(gx, m), ImVec2(gx + 7, m), c);
          }
        }
      }

      if (!n.cocuklar.empty()) {
        const bool acik = acikMi(n.kimlik);
        ImGui::SetCursorScreenPos(ImVec2(xi, m - 9));
        // The rows of this frame are already collected, so children appear or disappear in the
        // next one. The state is read again for the animation, which therefore starts turning at
        // once.
        if (ImGui::InvisibleButton("##ok", ImVec2(18, 18))) aciklik[n.kimlik] = !acik;
        const bool okUzerinde = ImGui::IsItemHovered();
        // Scales the eased 0..1 value to a quarter turn: the triangle points right when closed and
        // down when open.
        const float don = animYaklas(ImGui::GetItemID(), acikMi(n.kimlik) ? 1.0f : 0.0f, 16) * 1.5708f;
        const float cs = std::cos(don), sn = std::sin(don);
        const ImVec2 mk(xi + 9, m);
        auto cevir = [&](float px, float py) {
          return ImVec2(mk.x + px * cs - py * sn, mk.y + px * sn + py * cs);
        };
        dl->AddTriangleFilled(cevir(-4.5f, -6.3f), cevir(6.3f, 0), cevir(-4.5f, 6.3f),
                              renkA(okUzerinde ? t.vurgu : t.metinSoluk, 0.9f));
      }

      float xl = xi + 20;
      if (etiketRenkli) {
        const ImU32 r = ImGui::ColorConvertFloat4ToU32(ImVec4(n.renk[0], n.renk[1], n.renk[2], n.renk[3]));
        dl->AddRectFilled(ImVec2(xl, m - 5), ImVec2(xl + 10, m + 5), r, 2);
        dl->AddRect(ImVec2(xl, m - 5), ImVec2(xl + 10, m + 5), renkA(t.kenar, 0.8f), 2, 0, 1);
        xl += 15;
      }
      if (simgeVar) {
        kitaplik::simgeCiz(dl, n.simge, ImVec2(xl + 7, m), 14, renkA(secili ? t.vurgu : t.metin, 1));
        xl += 18;
      }

      const bool adlandiriliyor = adlandirilabilir && n.kimlik == adlandirilan && adlandirilan != 0;
      // Where the label's status glyph and badges end: the hover icons never cover them.
      float rozetSonu = xl + etiketW + 8;
      if (adlandiriliyor) {
        ImGui::SetCursorScreenPos(ImVec2(xl, y + stil.FramePadding.y * 0.5f));
        ImGui::SetNextItemWidth(x + W - xl - 6);
        // The frame that requests focus is handled apart because the field is not active yet; the
        // test in the other branch would take that for lost focus and end the rename immediately.
        if (odakIste) {
          ImGui::SetKeyboardFocusHere();
          odakIste = false;
          ImGui::PushStyleColor(ImGuiCol_FrameBg, t.cerceve);
          const bool enter =
              ImGui::InputText("##rename", adTamponu, sizeof(adTamponu),
                               ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_EnterReturnsTrue);
          ImGui::PopStyleColor();
          (void)enter;  // the field only gets focus in this frame
        } else {
          ImGui::PushStyleColor(ImGuiCol_FrameBg, t.cerceve);
          const bool enter =
              ImGui::InputText("##rename", adTamponu, sizeof(adTamponu),
                               ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_EnterReturnsTrue);
          ImGui::PopStyleColor();
          // Enter or losing focus ends the rename, but only Enter with a non-empty text reports a
          // new name. Leaving the field any other way discards the text.
          if (enter || !ImGui::IsItemActive()) {
            if (enter && adTamponu[0] != 0) {
              o.adDegisti = true;
              o.adDugum = n.kimlik;
              o.yeniAd = adTamponu;
            }
            adlandirilan = 0;
          }
        }
      } else {
        float a = n.gorunur ? 1.0f : 0.45f;
        // The factors combine: a hidden node that is also faint is drawn at 0.45 * 0.62, about
        // 0.28 of full opacity.
        if (n.soluk || n.tur == 16) a *= 0.62f;
        ImVec4 renk = secili ? t.metin : renkKaristir(t.metinSoluk, t.metin, 0.6f + 0.4f * hv);
        if (n.durum == 3) renk = renkKaristir(renk, t.hata, 0.75f);
        if (n.durum == 4) renk = t.metinSoluk;
        const ImVec2 ep(xl, m - fs / 2);
        dl->AddText(ImVec2(ep.x + 1, ep.y + 1), IM_COL32(0, 0, 0, n.gorunur ? 150 : 80), n.ad.c_str());
        dl->AddText(ep, renkA(renk, a), n.ad.c_str());
        // Bold is a second copy shifted by 0.6 px, so the measured label width stays valid for
        // everything placed after it.
        if (n.kalin) dl->AddText(ImVec2(ep.x + 0.6f, ep.y), renkA(renk, a), n.ad.c_str());
        if (n.altiCizili)
          dl->AddLine(ImVec2(xl, m + fs / 2 + 1), ImVec2(xl + etiketW, m + fs / 2 + 1), renkA(t.vurgu2, 0.9f),
                      1.5f);
        if (n.durum == 4)
          dl->AddLine(ImVec2(xl, m), ImVec2(xl + etiketW, m), renkA(t.metinSoluk, 0.8f), 1.0f);

        // Rows of these two kinds show no status glyph, badges or detail text, so `rozetSonu`
        // stays just behind the label.
        if (n.tur != 15 && n.tur != 16) {
          float xs = xl + etiketW + 8;
          // Only what pulses asks for frames: a running or updating row, or a badge that pulses; a
          // plain badge (a sketch's "DOF 2") is drawn steady and keeps an idle window idle.
          bool nabizli = n.durum >= 1 && n.durum <= 2;
          for (const AgacRozet& r : n.rozetler) nabizli = nabizli || r.nabiz;
          // Without a pulse the factor is 0.55 + 0.45 = 1, full strength.
          const float nabiz = 0.55f + 0.45f * (nabizli ? animNabiz(1.3f, 0) : 1.0f);
          if (n.durum >= 1 && n.durum <= 3) {
            static const char* glifler[3] = {"⏳", "⟳", "⚠"};
            const ImVec4& r = n.durum == 1 ? t.vurgu : n.durum == 2 ? t.uyari : t.hata;
            kitaplik::simgeCiz(dl, kitaplik::Simge(glifler[n.durum - 1]), ImVec2(xs + 7, m), 13,
                               renkA(r, n.durum == 3 ? 1.0f : nabiz));
            xs += 19;
          }
          for (const AgacRozet& r : n.rozetler) xs = rozetCiz(dl, t, r, xs, m, r.nabiz ? nabiz : 1.0f) + 4;
          rozetSonu = xs;
          // The detail text gives way to the hover actions, which use the same right end, and is
          // left out when it would come within 6 px of the badges.
          if (!n.detay.empty() && !(!eylemler.empty() && fareSatirda)) {
            const float dw = ImGui::CalcTextSize(n.detay.c_str()).x;
            const float dx = x + W - 6 - dw;
            if (dx > xs + 6) dl->AddText(ImVec2(dx, m - fs / 2), renkA(t.metinSoluk, 0.72f), n.detay.c_str());
          }
        }
      }

      if (gozGoster) {
        ImGui::SetCursorScreenPos(ImVec2(x + 3, m - 8));
        if (ImGui::InvisibleButton("##goz", ImVec2(16, 16))) {
          o.gozTiklandi = true;
          o.gozDugum = n.kimlik;
          // Only the wanted state is reported. The eye changes once the caller updates the node.
          o.yeniGorunur = !n.gorunur;
        }
        const bool gozUzerinde = ImGui::IsItemHovered();
        const ImU32 c = n.gorunur ? renkA(gozUzerinde ? t.vurgu : t.metin, 1) : renkA(t.metinSoluk, 0.6f);
        const ImVec2 gm(x + 11, m);
        dl->AddCircle(gm, 6, c, 12, 1.3f);
        if (n.gorunur) {
          dl->AddCircleFilled(gm, 2.4f, c);
        } else {
          dl->AddLine(ImVec2(gm.x - 6, gm.y + 6), ImVec2(gm.x + 6, gm.y - 6), c, 1.3f);
        }
      }

      if (!eylemler.empty() && !adlandiriliyor && fareSatirda) {
        int k = 0;
        // Bit l of the node's mask enables action l, and only the first 32 actions are considered.
        // Mask 5 with three actions gives k = 2, a strip 36 px wide.
        for (size_t l = 0; l < eylemler.size() && l < 32; ++l) k += (n.eylemMaskesi >> l) & 1u;
        if (k > 0) {
          const float sw = k * 18.0f;
          // At the row's right end, or after the badges when they reach further.
          const float bas = std::max(rozetSonu, x + W - 4 - sw);
          dl->AddRectFilled(ImVec2(bas - 2, y + 1), ImVec2(bas + sw + 2, y + h - 1), renkA(t.panel, 0.88f),
                            t.yuvarlaklik * 0.5f);
          float bx = bas;
          for (size_t l = 0; l < eylemler.size() && l < 32; ++l) {
            if (!((n.eylemMaskesi >> l) & 1u)) continue;
            // The id follows the action's index, not its place in the strip, so a button keeps its
            // identity when nodes show different actions.
            ImGui::PushID(1000 + static_cast<int>(l));
            ImGui::SetCursorScreenPos(ImVec2(bx, m - 8));
            if (ImGui::InvisibleButton("##he", ImVec2(16, 16))) {
              o.eylemTiklandi = true;
              o.eylemKimlik = eylemler[l].kimlik;
              o.eylemDugum = n.kimlik;
            }
            const bool eu = ImGui::IsItemHovered();
            if (eu && eylemler[l].ipucu) ImGui::SetTooltip("%s", eylemler[l].ipucu);
            kitaplik::simgeCiz(dl, eylemler[l].simge, ImVec2(bx + 8, m), 13,
                               eu ? renkA(t.vurgu, 1) : renkA(t.metinSoluk, 0.85f));
            ImGui::PopID();
            bx += 18;
          }
        }
      }

      if (uzerinde) o.uzerindeki = n.kimlik;
      // Ctrl toggles the row in the selection, a plain click selects it alone. The event is raised
      // even if the plain click hit the only selected row.
      if (tiklandi) {
        sec(n.kimlik, ImGui::GetIO().KeyCtrl);
        o.secimDegisti = true;
      }
      if (uzerinde && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        o.ciftTiklandi = true;
        o.ciftTiklananDugum = n.kimlik;
        // Only leaves start a rename on a double click; a node with children just reports the
        // event. The field shows from the next frame, as this row is already drawn.
        if (adlandirilabilir && ciftTiklaAdlandir && n.cocuklar.empty())
          yenidenAdlandirBaslat(n.kimlik, n.ad.c_str());
      }
      if (uzerinde && ImGui::IsMouseClicked(ImGuiMouseButton_Right)) {
        // A right click inside a multiple selection keeps it, so the menu can act on the whole
        // set; on an unselected row it selects that row alone first.
        if (!seciliMi(n.kimlik)) {
          sec(n.kimlik, false);
          o.secimDegisti = true;
        }
        o.baglamMenusu = true;
        o.baglamDugum = n.kimlik;
        o.baglamKonum[0] = fare.x;
        o.baglamKonum[1] = fare.y;
      }

      ImGui::PopID();
      // The buttons above moved the cursor, while the clipper expects the next row exactly one
      // height below. The empty item makes the layout count the new position without adding
      // height.
      ImGui::SetCursorScreenPos(ImVec2(x0, y + h));
      ImGui::Dummy(ImVec2(0, 0));
    }
  }
  kirpici.End();
  ImGui::PopStyleVar();
  ImGui::PopID();
  // Copied last, so the result includes selection changes made during this frame.
  o.secim = secim;
  return o;
}

}  // namespace zerka::ui
