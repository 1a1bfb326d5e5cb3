// Machining widgets: material and tool cards, cutting-data calculator, length unit converter,
// formula field and the selection status bar.
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "zerka/ui/anim.h"
#include "zerka/ui/bilesen.h"
#include "zerka/ui/efekt.h"
#include "zerka/ui/muhendislik.h"
#include "zerka/ui/tema.h"

namespace zerka::ui {

// The number is the length of one unit in millimetres. birimCevir and birimCevirici address units
// by position, so a new order changes what a caller's index means.
const Birim uzunlukBirimleri[kBirimSayisi] = {
    {"mm", 1.0f}, {"cm", 10.0f}, {"inch", 25.4f}, {"ft", 304.8f}, {"thou", 0.0254f}};

namespace {

constexpr float kPi = 3.1415927f;

float metinGenisligi(float boyut, const char* metin) {
  return ImGui::GetFont()->CalcTextSizeA(boyut, FLT_MAX, 0.0f, metin).x;
}

int birimIndeksi(int i) { return std::clamp(i, 0, kBirimSayisi - 1); }

// Card body shared by the material and tool cards: glow, panel and outline.
void kartGovdesi(ImDrawList* dl, ImVec2 mn, ImVec2 mx, const ImVec4& parlamaRengi, float parlamaGucu, bool secili,
                 float e) {
  const Tema& t = aktifTema();
  const float R = t.yuvarlaklik + 1.0f;
  // The order layers the card: the glow goes down first so that the opaque panel covers its inner
  // part, and the outline ends on top.
  if (parlamaGucu > 0.0f) parlamaCiz(dl, mn, mx, parlamaRengi, R, parlamaGucu);
  dl->AddRectFilled(mn, mx, renkAlfa(t.panel, 1.0f), R);
  dl->AddRect(mn, mx, renkAlfa(secili ? t.vurgu : t.kenar, secili ? 0.9f : 0.5f + 0.4f * e), R, 0,
              secili ? 1.8f : 1.0f);
}

}  // namespace

bool malzemeKarti(const char* ad, float yogunluk, const ImVec4& renk, bool secili, ImVec2 boyut) {
  ImGui::PushID(ad);
  const Tema& t = aktifTema();
  // A size of zero or less picks the default here, so ImGui's own reading of negative sizes does
  // not apply and InvisibleButton gets a positive size.
  if (boyut.x <= 0.0f) boyut.x = 160.0f;
  if (boyut.y <= 0.0f) boyut.y = 56.0f;
  const bool tiklandi = ImGui::InvisibleButton("##mat", boyut);
  const float e = animYaklas(ImGui::GetItemID(), ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
  const ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const bool parla = secili || e > 0.05f;
  kartGovdesi(dl, mn, mx, secili ? t.vurgu : t.vurgu2, parla ? (secili ? 1.0f : 0.6f * e) : 0.0f, secili, e);
  const ImVec2 sm(mn.x + 20.0f, (mn.y + mx.y) * 0.5f);
  dl->AddCircleFilled(sm, 13.0f, ImGui::ColorConvertFloat4ToU32(renk));
  dl->AddCircleFilled(ImVec2(sm.x - 4.0f, sm.y - 4.0f), 4.0f, renkAlfa(t.metin, 0.35f));
  dl->AddCircle(sm, 13.0f, renkAlfa(t.metin, 0.4f), 0, 1.0f);
  ImFont* f = ImGui::GetFont();
  dl->AddText(f, 14.0f, ImVec2(mn.x + 40.0f, mn.y + 9.0f), renkAlfa(t.metin, 1.0f), ad);
  char metin[40];
  std::snprintf(metin, sizeof(metin), "%.2f g/cm³", yogunluk);
  dl->AddText(f, 11.0f, ImVec2(mn.x + 40.0f, mn.y + 28.0f), renkAlfa(t.metinSoluk, 1.0f), metin);
  ImGui::PopID();
  return tiklandi;
}

bool takimKarti(const char* ad, float cap, int agizSayisi, float uzunluk, bool secili, ImVec2 boyut) {
  ImGui::PushID(ad);
  const Tema& t = aktifTema();
  if (boyut.x <= 0.0f) boyut.x = 180.0f;
  if (boyut.y <= 0.0f) boyut.y = 64.0f;
  const bool tiklandi = ImGui::InvisibleButton("##takim", boyut);
  const float e = animYaklas(ImGui::GetItemID(), ImGui::IsItemHovered() ? 1.0f : 0.0f, 12.0f);
  const ImVec2 mn = ImGui::GetItemRectMin(), mx = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const bool parla = secili || e > 0.05f;
  kartGovdesi(dl, mn, mx, t.vurgu, parla ? (secili ? 1.0f : 0.55f * e) : 0.0f, secili, e);
  const float cx = mn.x + 22.0f, ust = mn.y + 10.0f, alt = mx.y - 10.0f, orta = (ust + alt) * 0.5f;
  // The picture follows the diameter within limits: 6 gives 8.4 pixels, while 2 is raised to 4 and
  // 12 is held at 16, so that the tool stays clear of the text that starts at 42.
  const float s = std::clamp(1.4f * cap, 4.0f, 16.0f);
  dl->AddRectFilled(ImVec2(cx - 0.35f * s, ust), ImVec2(cx + 0.35f * s, orta), renkAlfa(t.metinSoluk, 0.7f), 1.0f);
  dl->AddTriangleFilled(ImVec2(cx - 0.5f * s, orta), ImVec2(cx + 0.5f * s, orta), ImVec2(cx, alt),
                        renkAlfa(t.vurgu, 1.0f));
  ImFont* f = ImGui::GetFont();
  dl->AddText(f, 14.0f, ImVec2(mn.x + 42.0f, mn.y + 8.0f), renkAlfa(t.metin, 1.0f), ad);
  char metin[48];
  std::snprintf(metin, sizeof(metin), "⌀%.1f  Z%d", cap, agizSayisi);
  dl->AddText(f, 11.0f, ImVec2(mn.x + 42.0f, mn.y + 28.0f), renkAlfa(t.vurgu, 1.0f), metin);
  std::snprintf(metin, sizeof(metin), "L %.0f mm", uzunluk);
  dl->AddText(f, 11.0f, ImVec2(mn.x + 42.0f, mn.y + 44.0f), renkAlfa(t.metinSoluk, 1.0f), metin);
  ImGui::PopID();
  return tiklandi;
}

// degisen names the value the user has just set; it is kept, and the ones that depend on it are
// worked out again. A change of speed holds fz, so the feed follows.
void kesmeYenidenHesapla(KesmeDegerleri& d, KesmeAlani degisen, float cap, int agizSayisi) {
  // The floors keep the divisions below finite when the diameter is zero or negative, and a tool
  // without teeth counts as having one.
  const float D = std::max(cap, 0.001f);
  const float z = static_cast<float>(std::max(agizSayisi, 1));
  switch (degisen) {
    case KesmeDevir:
      // With D = 10, n = 3000, z = 4 and fz = 0.05, vc is 94.25 m/min and f is 600 mm/min; the
      // 1000 turns millimetres into metres.
      d.vc = kPi * D * d.n / 1000.0f;
      d.f = d.n * z * d.fz;
      break;
    case KesmeHiz:
      // The inverse of the case above: vc = 100 at D = 10 gives n = 3183, and f must come second
      // because it uses the new n.
      d.n = d.vc * 1000.0f / (kPi * D);
      d.f = d.n * z * d.fz;
      break;
    case KesmeDisTalasi:
      d.f = d.n * z * d.fz;
      break;
    case KesmeIlerleme:
      // A feed of 900 at 3000 rpm and four teeth gives fz = 0.075. At a standstill the old fz
      // stays, since there is nothing to divide by.
      if (d.n * z > 0.001f) d.fz = d.f / (d.n * z);
      break;
  }
}

bool kesmeVerisi(const char* id, float cap, int agizSayisi, float* n, float* f, float* vc, float* fz) {
  struct Alan {
    const char* etiket;
    float* deger;
    float hiz;
    const char* bicim;
  };
  const Alan alanlar[4] = {{"Devir (RPM)", n, 10.0f, "%.0f"},
                           {"Kesme hızı (m/dk)", vc, 1.0f, "%.1f"},
                           {"Diş talaşı fz (mm)", fz, 0.005f, "%.3f"},
                           {"İlerleme (mm/dk)", f, 5.0f, "%.0f"}};
  // Has to match the row order of alanlar, since the row index picks the entry that tells
  // kesmeYenidenHesapla which value was edited.
  static constexpr KesmeAlani kSira[4] = {KesmeDevir, KesmeHiz, KesmeDisTalasi, KesmeIlerleme};
  ImGui::PushID(id);
  const Tema& t = aktifTema();
  bool degisti = false;
  const ImGuiStyle& st = ImGui::GetStyle();
  for (int i = 0; i < 4; ++i) {
    // The whole row but the label, so that each field keeps its name in sight.
    ImGui::SetNextItemWidth(-(ImGui::CalcTextSize(alanlar[i].etiket).x + st.ItemInnerSpacing.x));
    if (ImGui::DragFloat(alanlar[i].etiket, alanlar[i].deger, alanlar[i].hiz, 0.0f, 0.0f, alanlar[i].bicim)) {
      // DragFloat has already written the edited value through its pointer, so d starts from it.
      // Rows further down show the new results in this frame, rows above in the next one.
      KesmeDegerleri d{*n, *f, *vc, *fz};
      kesmeYenidenHesapla(d, kSira[i], cap, agizSayisi);
      *n = d.n;
      *f = d.f;
      *vc = d.vc;
      *fz = d.fz;
      degisti = true;
    }
  }
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float w = ImGui::GetContentRegionAvail().x;
  ImGui::Dummy(ImVec2(std::max(w, 1.0f), 26.0f));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(p, ImVec2(p.x + w, p.y + 22.0f), renkAlfa(t.panel, 0.6f), t.yuvarlaklik);
  char metin[96];
  std::snprintf(metin, sizeof(metin), "⌀%.1f  Z%d   Vc %.0f m/dk   fz %.3f mm", cap, std::max(agizSayisi, 1), *vc,
                *fz);
  dl->AddText(ImGui::GetFont(), 12.0f, ImVec2(p.x + 8.0f, p.y + 5.0f), renkAlfa(t.vurgu, 1.0f), metin);
  ImGui::PopID();
  return degisti;
}

// Goes through millimetres: 2 inch is 50.8 mm, or 5.08 cm. Indices outside the table are clamped,
// not rejected.
float birimCevir(float deger, int kaynak, int hedef) {
  return deger * uzunlukBirimleri[birimIndeksi(kaynak)].mm / uzunlukBirimleri[birimIndeksi(hedef)].mm;
}

// Returns true only when the button applies the result. Dragging the number or picking another
// unit also writes to the caller's variables but returns false.
bool birimCevirici(const char* etiket, float* deger, int* kaynak, int* hedef) {
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const char* metinler[kBirimSayisi];
  for (int i = 0; i < kBirimSayisi; ++i) metinler[i] = uzunlukBirimleri[i].metin;
  float v = *deger;
  ImGui::SetNextItemWidth(90.0f);
  const bool surukledi = ImGui::DragFloat("##val", &v, 0.1f, 0.0f, 0.0f, "%.4f");
  ImGui::SameLine(0, 4);
  ImGui::SetNextItemWidth(76.0f);
  ImGui::Combo("##src", kaynak, metinler, kBirimSayisi);
  ImGui::SameLine(0, 4);
  ImGui::TextUnformatted("→");
  ImGui::SameLine(0, 4);
  ImGui::SetNextItemWidth(76.0f);
  ImGui::Combo("##dst", hedef, metinler, kBirimSayisi);
  const int d = birimIndeksi(*hedef);
  const float sonuc = birimCevir(v, *kaynak, *hedef);
  ImGui::SameLine(0, 6);
  const bool uygulandi = buton("=", ImVec2(28, 0), Birincil);
  char metin[64];
  std::snprintf(metin, sizeof(metin), "%.4f %s", sonuc, uzunlukBirimleri[d].metin);
  ImGui::SameLine(0, 6);
  rozet(metin, aktifTema().vurgu);
  // Applying replaces value and unit together, so the length stays the same: 2 inch with target cm
  // becomes 5.08 cm. Source and target then match, and pressing again changes nothing until one of
  // them does.
  if (uygulandi) {
    *deger = sonuc;
    *kaynak = d;
  } else if (surukledi) {
    *deger = v;
  }
  ImGui::PopID();
  return uygulandi;
}

// Judges nothing itself: gecerli comes from the caller and describes the text before this frame's
// typing, so a true result is the signal to check the buffer again. tamponBoyu includes the
// terminator.
bool ifadeGirdisi(const char* etiket, char* tampon, size_t tamponBoyu, bool gecerli, const char* hata, float genislik) {
  ImGui::PushID(etiket);
  onEtiketCiz(etiket);
  const Tema& t = aktifTema();
  // The 30 pixels are for the gap of 6 and the round mark, which is as wide as a frame is high.
  if (genislik <= 0.0f) genislik = ImGui::GetContentRegionAvail().x - 30.0f;
  const ImVec4 c = gecerli ? t.basari : t.hata;
  ImGui::PushStyleColor(ImGuiCol_Border, c);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
  ImGui::SetNextItemWidth(genislik);
  const bool degisti = ImGui::InputTextWithHint("##ifade", "f(x) = …", tampon, tamponBoyu);
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  ImGui::SameLine(0, 6);
  const ImVec2 p = ImGui::GetCursorScreenPos();
  const float rr = ImGui::GetFrameHeight() * 0.5f;
  const ImVec2 m(p.x + rr, p.y + rr);
  // This is the item that the hover test further down refers to; another item in between would
  // take over the tooltip.
  ImGui::Dummy(ImVec2(2 * rr, 2 * rr));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddCircleFilled(m, rr, renkAlfa(c, 0.18f));
  dl->AddCircle(m, rr, renkAlfa(c, 0.9f), 0, 1.4f);
  ortaliMetin(dl, m, 14.0f, renkAlfa(c, 1.0f), gecerli ? "✓" : "✕");
  if (!gecerli && hata != nullptr && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", hata);
  ImGui::PopID();
  return degisti;
}

// xyz must point to three floats; birim and ipucu may be null and are then left out. The bar takes
// no input.
void secimDurumCubugu(const float* xyz, const char* birim, int seciliSayisi, const char* ipucu) {
  const Tema& t = aktifTema();
  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(std::max(w, 1.0f), 26.0f));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* f = ImGui::GetFont();
  dl->AddRectFilled(p, ImVec2(p.x + w, p.y + 26.0f), renkAlfa(t.panel, 0.96f));
  dl->AddLine(p, ImVec2(p.x + w, p.y), renkAlfa(t.vurgu, 0.5f), 1.0f);
  const float ty = p.y + 7.0f;
  float x = p.x + 10.0f;
  for (int i = 0; i < 3; ++i) {
    char metin[32];
    std::snprintf(metin, sizeof(metin), "%s %.3f", eksenRenkleri[i].metin, xyz[i]);
    dl->AddText(f, 12.0f, ImVec2(x, ty), renkAlfa(renkKaristir(t.metin, eksenRenkleri[i].renk, 0.35f), 1.0f), metin);
    x += metinGenisligi(12.0f, metin) + 14.0f;
  }
  // x already lies 14 pixels past the last number, so the divider falls in the middle of that gap.
  dl->AddLine(ImVec2(x - 7.0f, p.y + 5.0f), ImVec2(x - 7.0f, p.y + 21.0f), renkAlfa(t.kenar, 1.0f), 1.0f);
  if (birim != nullptr) {
    dl->AddText(f, 12.0f, ImVec2(x, ty), renkAlfa(t.metinSoluk, 1.0f), birim);
    x += metinGenisligi(12.0f, birim) + 14.0f;
  }
  char sayi[40];
  std::snprintf(sayi, sizeof(sayi), "%d seçili", seciliSayisi);
  dl->AddText(f, 12.0f, ImVec2(x, ty), renkAlfa(seciliSayisi > 0 ? t.vurgu : t.metinSoluk, 1.0f), sayi);
  if (ipucu != nullptr) {
    dl->AddText(f, 12.0f, ImVec2(p.x + w - metinGenisligi(12.0f, ipucu) - 10.0f, ty), renkAlfa(t.metinSoluk, 1.0f),
                ipucu);
  }
}

}  // namespace zerka::ui
