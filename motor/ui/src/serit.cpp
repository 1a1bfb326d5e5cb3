/*
 * Draws a strip of command buttons along the bottom of the main viewport's work area with Dear
 * ImGui. A frame starts in Serit::ciz, which has yerlesimKur collect the active workbench's
 * commands into groups, then chooses a button width, splits the groups into rows and places the
 * window. butonCiz then draws and tests one button at a time and may run its command on the spot,
 * so the command list can change in the middle of a frame. Around the class stand helpers for
 * fitting text, painting the strip's background and opening transparent windows.
 */
#include "zerka/ui/serit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "komut_yuzeyi_ortak.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/ui/anim.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/simge.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

namespace {

// A command without a predicate counts as enabled.
bool etkinMi(Cekirdek& c, const MenuOge& m) { return !m.etkin || m.etkin(c); }

// Room left at each end of a narrowed strip for the workbench hub in the work area's corner.
constexpr float KOSE_PAYI = 56.0f;

// Bytes of the UTF-8 character at `p`, 0 when it does not decode to a non-zero code point.
int karakterBoyu(const char* p) {
  const unsigned char c = static_cast<unsigned char>(*p);
  if (c == 0) return 0;
  // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
  // continuation byte such as 0x80 matches no pattern and gives 0.
  int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // A string cut off inside a character ends in a zero byte, which fails this test, so nothing
  // past the terminator is read.
  for (int i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 0;
  return n;
}

float metinGenisligi(const char* bas, const char* son, float boyut) {
  return ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, bas, son).x;
}

void ortaliMetinCiz(ImDrawList* dl, const char* metin, ImVec2 merkez, float boyut, ImU32 renk) {
  if (!metin || !*metin) return;
  const ImVec2 b = ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin);
  dl->AddText(ImGui::GetFont(), boyut, ImVec2(merkez.x - b.x * 0.5f, merkez.y - b.y * 0.5f), renk, metin);
}

}  // namespace

std::string kapaliButonIpucu(const MenuOge& m) {
  // What to select or do first, where the command says; else only that it cannot run now.
  return m.etiket + " — " + (m.kapaliIpucu.empty() ? std::string("şu an kullanılamıyor") : m.kapaliIpucu);
}

// Writes `metin` into `hedef`, shortened with an ellipsis when it is wider than `enCokGenislik`
// pixels at the given font size. A null text gives an empty string, and a zero `boyut` leaves
// `hedef` untouched.
void metniSigdir(char* hedef, size_t boyut, const char* metin, float yaziBoyu, float enCokGenislik) {
  if (boyut == 0) return;
  hedef[0] = 0;
  if (!metin) return;
  const size_t uz = std::strlen(metin);
  // Without a context or font the width cannot be measured, so the text is copied unshortened. The
  // context is tested first because GetFont needs one.
  if (ImGui::GetCurrentContext() == nullptr || ImGui::GetFont() == nullptr ||
      metinGenisligi(metin, metin + uz, yaziBoyu) <= enCokGenislik) {
    std::snprintf(hedef, boyut, "%s", metin);
    return;
  }
  const char* nokta = "…";
  // The ellipsis is three bytes in UTF-8 and its width is set aside first. If even that does not
  // fit, `kalan` is negative, the loop stops at the first character and the ellipsis stands alone.
  const float kalan = enCokGenislik - metinGenisligi(nokta, nokta + 3, yaziBoyu);
  float w = 0.0f;
  size_t n = 0;
  while (n < uz) {
    int k = karakterBoyu(metin + n);
    // An undecodable byte is stepped over as a single byte; a step of 0 would never end the loop.
    if (k == 0) k = 1;
    const float cw = metinGenisligi(metin + n, metin + n + k, yaziBoyu);
    // The 4 bytes kept back are the ellipsis and the terminator. With a buffer of 48 at most 43
    // bytes of text are taken, and 43 + 3 + 1 still fits. Stepping by whole characters keeps a
    // multi-byte one from being split.
    if (w + cw > kalan || n + static_cast<size_t>(k) >= boyut - 4) break;
    std::memcpy(hedef + n, metin + n, static_cast<size_t>(k));
    n += static_cast<size_t>(k);
    w += cw;
  }
  if (n + 3 < boyut) {
    std::memcpy(hedef + n, nokta, 3);
    n += 3;
  }
  hedef[n] = 0;
}

void seritArkaPlaniCiz(ImDrawList* dl, ImVec2 w0, ImVec2 w1) {
  const Tema& t = aktifTema();
  // Taken before the fill is added, so that dikeyGecis gets the index of the fill's first vertex
  // and not one further on.
  const int ilk = dl->VtxBuffer.Size;
  dl->AddRectFilled(w0, w1, renkAlfa(renkKaristir(t.panel, t.arkaPlan, 0.15f), 0.96f), t.yuvarlaklik);
  dikeyGecis(dl, ilk, w0, w1, renkAlfa(renkKaristir(t.panel, t.vurgu, 0.05f), 0.96f),
             renkAlfa(renkKaristir(t.panel, t.arkaPlan, 0.3f), 0.96f));
  parlamaCiz(dl, w0, w1, t.vurgu, t.yuvarlaklik, 0.5f);
  dl->AddRect(w0, w1, renkAlfa(t.kenar, 0.9f), t.yuvarlaklik, 0, 1.0f);
}

// Opens an undecorated window covering exactly `min` to `max`, with `ek` adding further flags.
// Each call must be paired with saydamPencereBitir, because ImGui requires End whatever Begin
// returned.
void saydamPencereBasla(const char* ad, ImVec2 min, ImVec2 max, ImGuiWindowFlags ek) {
  ImGui::SetNextWindowPos(min, ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y), ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::Begin(ad, nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                   ek);
  // The style is read when the window begins.
  ImGui::PopStyleVar(3);
  // Raises the window in display order only; focus is not moved to it.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
}

void saydamPencereBitir() { ImGui::End(); }

// A heading from the settings wins; otherwise the group name carried by its first command is
// shown.
std::string Serit::grupBasligi(const SeritGrup& g) const {
  if (g.baslik) return g.baslik;
  return g.ilk ? g.ilk->grup : std::string();
}

// Appends one group to the layout: the indexes of its commands go to the end of `sira_`, and
// `gruplar_` records them as the half-open range [bas, son). Nothing is added for an empty name, a
// hidden group, a group already laid out or one with no command for this workbench.
void Serit::grupIsle(Cekirdek& cekirdek, const std::string& grup, const std::string& workbench) {
  if (grup.empty()) return;
  const auto& gizli = ayarlar_.gizliGruplar;
  if (std::find(gizli.begin(), gizli.end(), grup) != gizli.end()) return;
  for (const SeritGrup& g : gruplar_)
    if (g.ilk && g.ilk->grup == grup) return;
  const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  const int bas = static_cast<int>(sira_.size());
  const MenuOge* ilk = nullptr;
  for (size_t i = 0; i < ogeler.size(); ++i) {
    const MenuOge& m = ogeler[i];
    // A disabled command keeps its slot (drawn dimmed), so the buttons stay where they are while
    // enabled states change with the selection.
    if (m.grup != grup || !(m.workbench.empty() || m.workbench == workbench)) continue;
    sira_.push_back(static_cast<int>(i));
    if (!ilk) ilk = &m;
  }
  if (!ilk) return;
  const char* baslik = nullptr;
  // `baslik` points into the settings' own string and is not a copy, so the settings must not
  // change while the layout is in use.
  for (const auto& [g, b] : ayarlar_.grupBasliklari)
    if (g == grup) {
      baslik = b.c_str();
      break;
    }
  gruplar_.push_back({ilk, baslik, bas, static_cast<int>(sira_.size())});
}

// The first pass places the groups named in the settings, in that order. The second offers the
// group of each command in list order; grupIsle turns away those already placed, so repeated names
// do no harm and unlisted groups end up last.
void Serit::yerlesimKur(Cekirdek& cekirdek, const std::string& workbench) {
  sira_.clear();
  gruplar_.clear();
  for (const std::string& g : ayarlar_.grupSirasi) grupIsle(cekirdek, g, workbench);
  // Copies of the names: an enabled predicate could add commands.
  std::vector<std::string> adlar;
  for (const MenuOge& m : cekirdek.menuListesi().ogeler()) adlar.push_back(m.grup);
  for (const std::string& g : adlar) grupIsle(cekirdek, g, workbench);
}

void Serit::ciz(Cekirdek& cekirdek) {
  // Cleared before the early returns, so a frame that draws nothing reports a zero size and no
  // buttons instead of the previous frame's.
  sonBoyut_ = ImVec2(0, 0);
  sonButonlar_.clear();
  WorkbenchYoneticisi& wb = cekirdek.workbenchler();
  if (!acik_ || cekirdek.menuListesi().ogeler().empty() || wb.kayitlar().empty()) return;
  yerlesimKur(cekirdek, wb.aktif());
  if (gruplar_.empty()) return;
  const SeritAyar& a = ayarlar_;
  const Tema& t = aktifTema();

  // Buttons and the gaps between them; when the buttons at their set width do not fit the work
  // area, less the workbench hub's corner at each end (the strip stays centred), they all narrow
  // alike (to 36 pixels at least). When even that does not fit, the groups go on in further rows of
  // the strip, each group whole in one row, so every button stays inside the work area and clear
  // of the hub.
  float bosluk = 0.0f;
  int butonSayisi = 0;
  for (size_t i = 0; i < gruplar_.size(); ++i) {
    const int c = gruplar_[i].son - gruplar_[i].bas;
    butonSayisi += c;
    bosluk += c >= 1 ? (c - 1) * a.butonAralik : 0.0f;
    if (i + 1 < gruplar_.size()) bosluk += a.grupAralik;
  }
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const float alan = vp->WorkSize.x - 2.0f * KOSE_PAYI;
  butonGenislik_ = a.butonGenislik;
  // The 162 pixels are 154 before the first button and 8 after the last. For example, with 1000
  // available, 60 of gaps and 20 buttons set to 56 wide, 1342 is too much, so each gets floor(778
  // / 20) = 38. Rounding down keeps the total within the limit.
  if (butonSayisi > 0 && 162.0f + bosluk + butonSayisi * butonGenislik_ > alan)
    butonGenislik_ = std::max(36.0f, std::floor((alan - 162.0f - bosluk) / butonSayisi));
  // Rows: a group that would pass the row's end starts the next row.
  grupSatirlari_.assign(gruplar_.size(), 0);
  float N = 0.0f, satirGenisligi = 0.0f;
  int satir = 0;
  for (size_t i = 0; i < gruplar_.size(); ++i) {
    const int c = gruplar_[i].son - gruplar_[i].bas;
    const float g = c * butonGenislik_ + (c >= 1 ? (c - 1) * a.butonAralik : 0.0f);
    // A row's first group is placed whatever its width, so no row is left empty. With 838 pixels
    // for groups and a gap of 20, widths 500 and 300 share a row at 820, and a following 200 would
    // reach 1040 and starts the next.
    if (satirGenisligi > 0.0f && 162.0f + satirGenisligi + a.grupAralik + g > alan) {
      ++satir;
      satirGenisligi = 0.0f;
    }
    satirGenisligi += (satirGenisligi > 0.0f ? a.grupAralik : 0.0f) + g;
    grupSatirlari_[i] = satir;
    // The widest row sets the strip's width.
    N = std::max(N, satirGenisligi);
  }
  const int satirSayisi = satir + 1;
  const float yukseklik = a.yukseklik * static_cast<float>(satirSayisi);
  // The right-hand area (the frame rate) is given up when the buttons alone fill the width, so it
  // never covers a button.
  const bool sagVar = a.sagAlan && satirSayisi == 1 && 162.0f + N + 12.0f + 88.0f <= alan;
  const float R = sagVar ? 88.0f : 0.0f;
  // The right-hand area adds its own 88 pixels and a gap of 12 before it. These figures must agree
  // with the offsets used below to place the buttons and that area.
  const float W = 162.0f + N + (R > 0 ? 12.0f + R : 0.0f);
  const float genislik = a.tamGenislik ? vp->WorkSize.x : std::min(W, vp->WorkSize.x);
  const float x = a.tamGenislik ? vp->WorkPos.x : vp->WorkPos.x + (vp->WorkSize.x - genislik) * 0.5f;
  const float y = vp->WorkPos.y + vp->WorkSize.y - yukseklik - 8.0f;

  sonKonum_ = ImVec2(x, y);
  sonBoyut_ = ImVec2(genislik, yukseklik);
  ImGui::SetNextWindowPos(ImVec2(x, y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(genislik, yukseklik), ImGuiCond_Always);
  // The two style variables and the colour pushed here are popped after End at the bottom; no
  // return may be added in between. The window's own background is made transparent because
  // seritArkaPlaniCiz paints it.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  ImGui::Begin("##zerka_serit", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 w0 = ImGui::GetWindowPos();
  const ImVec2 w1(w0.x + genislik, w0.y + yukseklik);
  seritArkaPlaniCiz(dl, w0, w1);

  // Height of a button within one row: 8 pixels above it, 8 below it, then the heading's band. A
  // row of 84 with an 11 pixel heading gives 84 - 16 - 16 = 52, so buttons run from 8 to 60 and
  // the band from 68 to 84.
  const float H = a.yukseklik - (a.grupBaslikBoyut + 5.0f) - 16.0f;
  // Asked for once per frame; a mask of 0 leaves the buttons unmarked.
  const uint32_t maske = a.aktifBaglamMaskesi ? a.aktifBaglamMaskesi(cekirdek) : 0u;

  // Badge.
  const ImVec2 b0(w0.x + 8, w0.y + 6), b1(w0.x + 142, w1.y - 6);
  if (a.solAlan) {
    ImGui::SetCursorScreenPos(b0);
    ImGui::BeginGroup();
    a.solAlan(cekirdek);
    ImGui::EndGroup();
  } else {
    const float q = 0.85f + 0.15f * animNabizSakin(0.7f, 0.0f);
    dl->AddRectFilled(b0, b1, renkAlfa(renkKaristir(t.panel, t.vurgu, 0.16f), 0.92f), t.yuvarlaklik);
    dl->AddRect(b0, b1, renkAlfa(t.vurgu, 0.55f * q), t.yuvarlaklik, 0, 1.3f);
    if (const WorkbenchTanim* k = wb.bul(wb.aktif())) {
      const float my = (b0.y + b1.y) * 0.5f;
      if (!k->simge.empty())
        kitaplik::simgeCiz(dl, kitaplik::Simge(k->simge.c_str()), ImVec2(b0.x + 16, my), 20,
                           renkAlfa(renkKaristir(t.metin, t.vurgu, 0.25f), 1));
      char ad[48];
      // The plate is 134 wide and the name starts 30 in, so 98 pixels of text leave 6 free on the
      // right.
      metniSigdir(ad, sizeof(ad), k->ad.c_str(), 13, 98);
      const float yh = ImGui::GetFont()->CalcTextSizeA(13, FLT_MAX, 0, ad).y;
      dl->AddText(ImGui::GetFont(), 13, ImVec2(b0.x + 30, my - yh * 0.5f),
                  renkAlfa(renkKaristir(t.metinSoluk, t.metin, 0.7f), 1), ad);
    }
  }

  // Groups. The list is copied: a command may change the command list.
  const std::vector<SeritGrup> gruplar = gruplar_;
  const std::vector<int> sira = sira_;
  // Twelve pixels beyond the badge's right edge at 142.
  float gx = w0.x + 154.0f;
  for (size_t gi = 0; gi < gruplar.size(); ++gi) {
    const SeritGrup& g = gruplar[gi];
    const int satirNo = gi < grupSatirlari_.size() ? grupSatirlari_[gi] : 0;
    if (gi > 0 && satirNo != grupSatirlari_[gi - 1]) gx = w0.x + 154.0f;
    const float satirUst = w0.y + a.yukseklik * static_cast<float>(satirNo);
    const float satirAlt = satirUst + a.yukseklik;
    const float y0 = satirUst + 8.0f;
    const float bas = gx;
    for (int s = g.bas; s < g.son; ++s) {
      // Fetched again for each button, and the index checked, because the previous butonCiz may
      // have run a command that changed the list.
      const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
      const int i = sira[static_cast<size_t>(s)];
      if (i < 0 || static_cast<size_t>(i) >= ogeler.size()) break;
      butonCiz(cekirdek, ogeler[static_cast<size_t>(i)], gx, y0, H, i, maske);
      gx += butonGenislik_ + a.butonAralik;
    }
    // Takes back the gap added after the last button, so `gx` is the group's right edge. Three
    // buttons of 50 with gaps of 4 leave 162, corrected to 158, and the heading is centred between
    // `bas` and that edge.
    gx -= a.butonAralik;
    const std::string baslik = grupBasligi(g);
    ortaliMetinCiz(dl, baslik.c_str(),
                   ImVec2((bas + gx) * 0.5f, satirAlt - (a.grupBaslikBoyut + 5) * 0.5f - 1),
                   a.grupBaslikBoyut, renkAlfa(t.metinSoluk, 0.85f));
    // The divider and the group gap belong only between neighbours in one row, as in the width
    // calculation above.
    if (gi + 1 < gruplar.size() && grupSatirlari_[gi + 1] == satirNo) {
      const float lx = gx + a.grupAralik * 0.5f;
      dl->AddLine(ImVec2(lx, satirAlt - 8), ImVec2(lx, satirUst + 8), renkAlfa(t.kenar, 0.7f), 1.0f);
      gx += a.grupAralik;
    }
  }

  if (sagVar) {
    ImGui::SetCursorScreenPos(ImVec2(w1.x - 88 - 8, w0.y + (a.yukseklik - ImGui::GetFrameHeight()) * 0.5f));
    ImGui::BeginGroup();
    a.sagAlan(cekirdek);
    ImGui::EndGroup();
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}

// Submits the button for command index `i` at (x, y), draws it over the invisible item and runs
// the command last. The click test works on the full rectangle; only the drawing shrinks while
// pressed.
void Serit::butonCiz(Cekirdek& cekirdek, const MenuOge& m, float x, float y, float H, int i, uint32_t maske) {
  const SeritAyar& a = ayarlar_;
  const Tema& t = aktifTema();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImGui::SetCursorScreenPos(ImVec2(x, y));
  // The buttons share one label, so the command index is what gives each its own ImGui ID.
  ImGui::PushID(i);
  const bool e = etkinMi(cekirdek, m);
  const bool tik = ImGui::InvisibleButton("##sb", ImVec2(butonGenislik_, H));
  // Disabled buttons are recorded too, since they keep their place in the strip.
  sonButonlar_.push_back({i, ImVec2(x, y), ImVec2(x + butonGenislik_, y + H)});
  const bool uzerinde = ImGui::IsItemHovered();
  const bool sicak = e && uzerinde;
  // Marked when the command and the current context share at least one bit: 0b0110 and 0b0100 do,
  // 0b0110 and 0b1000 do not.
  const bool isaretli = e && maske != 0 && (maske & m.baglamMaskesi) != 0;
  // Must be read while the button is still the last item. It keys the hover animation, and the
  // offset of 7 gives the press animation a separate key.
  const ImGuiID id = ImGui::GetItemID();
  const float h = animYaklas(id, sicak ? 1.0f : 0.0f, 14);
  const float p = animYay(id + 7, (e && ImGui::IsItemActive()) ? 1.0f : 0.0f, 220, 18);
  const ImVec2 r0(x + 1.5f * p, y + 1.5f * p), r1(x + butonGenislik_ - 1.5f * p, y + H - 1.5f * p);
  if (isaretli && !sicak)
    parlamaCiz(dl, r0, r1, t.vurgu2, t.yuvarlaklik, 0.55f + 0.35f * animNabizSakin(0.9f, 0));
  if (sicak) parlamaCiz(dl, r0, r1, t.vurgu, t.yuvarlaklik, h);
  dl->AddRectFilled(
      r0, r1,
      renkAlfa(renkKaristir(t.cerceve, t.vurgu, 0.28f * h + (isaretli ? 0.18f : 0.0f)), e ? 1 : 0.32f),
      t.yuvarlaklik);
  if (isaretli) {
    dl->AddRect(r0, r1, renkAlfa(t.vurgu2, 0.55f), t.yuvarlaklik, 0, 1.4f);
  } else {
    dl->AddRect(r0, r1, renkAlfa(t.vurgu, 0.1f + 0.45f * h), t.yuvarlaklik, 0, 1.0f);
  }
  std::string simge = m.simge;
  if (simge.empty()) {
    // Without an icon the label's first whole character stands in; a name starting with "Ç" needs
    // both of its bytes, which is why the length is measured.
    const int k = karakterBoyu(m.etiket.c_str());
    simge = k > 0 ? m.etiket.substr(0, static_cast<size_t>(k)) : std::string("◻");
  }
  const ImU32 ir =
      e ? renkAlfa(renkKaristir(t.metinSoluk, t.metin, 0.42f + 0.58f * h), 1) : renkAlfa(t.metinSoluk, 0.4f);
  const float cx = (r0.x + r1.x) * 0.5f;
  const float cy = a.etiketGoster ? r0.y + a.simgeBoyut * 0.62f + 2 : (r0.y + r1.y) * 0.5f;
  kitaplik::simgeCiz(dl, kitaplik::Simge(simge.c_str()), ImVec2(cx, cy), a.simgeBoyut, ir);
  if (a.etiketGoster) {
    char etiket[40];
    metniSigdir(etiket, sizeof(etiket), m.etiket.c_str(), a.etiketBoyut, butonGenislik_ - 6);
    ortaliMetinCiz(dl, etiket, ImVec2(cx, r1.y - a.etiketBoyut * 0.5f - 2), a.etiketBoyut,
                   e ? renkAlfa(renkKaristir(t.metinSoluk, t.metin, 0.3f + 0.5f * h), 0.95f)
                     : renkAlfa(t.metinSoluk, 0.4f));
  }
  if (uzerinde) {
    if (e) {
      ImGui::SetTooltip("%s", m.etiket.c_str());
    } else {
      ImGui::SetTooltip("%s", kapaliButonIpucu(m).c_str());
    }
  }
  ImGui::PopID();
  // A click on a disabled button is dropped here, because the invisible item itself still reports
  // it.
  if (tik && e) {
    // `m` refers to an element of the command list, which the command may change while it runs, so
    // a copy is passed on.
    const MenuOge kopya = m;
    komutCalistir(cekirdek, kopya, "toolbar");
  }
}

}  // namespace zerka::ui
