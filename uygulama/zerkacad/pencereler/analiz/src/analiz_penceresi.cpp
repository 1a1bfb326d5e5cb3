// The window of one analysis: target and pull direction with its preview, mode, parameters,
// legend with histogram, report table, evaluation, colouring switch and removal.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/analiz/kesit_renkleri.h"
#include "zerka/baglam/pencere_yeri.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_cizici.h"
#include "zerka/pencereler/analiz_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

const ImVec4 GRI{0.55f, 0.60f, 0.68f, 1.0f};
const ImVec4 CAMGOBEGI{0.10f, 0.85f, 1.0f, 1.0f};
const ImVec4 KEHRIBAR{0.95f, 0.80f, 0.25f, 1.0f};
const ImVec4 KIRMIZI{1.0f, 0.42f, 0.38f, 1.0f};
const ImVec4 SECIM_DUGMESI{0.08f, 0.42f, 0.55f, 1.0f};

// Pin state by analysis id. Entries are never erased, so a window that is closed and reopened
// keeps its pin, and a reference to one entry stays valid while others are added.
std::map<VarlikId, bool>& ustteTut() {
  static std::map<VarlikId, bool> m;
  return m;
}

ImU32 paketle(const Vec3<float>& c) {
  // Clamping comes first because a channel outside 0..255 would spill into its neighbours in the
  // packed colour. The cast cuts, so 0.5 becomes 127.
  auto k = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
  return IM_COL32(k(c.x), k(c.y), k(c.z), 255);
}

// Isometric wire box of the target and, for draft kinds, the pull direction.
void cekimOnizlemeCiz(Sahne& sahne, const analiz::AnalizNesnesi& a, float W, float H) {
  ImDrawList* l = ImGui::GetWindowDrawList();
  const ImVec2 p0 = ImGui::GetCursorScreenPos();
  l->AddRectFilled(p0, {p0.x + W, p0.y + H}, IM_COL32(20, 24, 32, 255), 4.0f);
  const ImVec2 C{p0.x + W * 0.5f, p0.y + H * 0.5f};
  // About 35.26 degrees, the isometric tilt, at which the three model axes come out equally long:
  // a unit X lands at (0.707, 0.408) and a unit Z at (0, -0.816), both 0.816 long. Z is subtracted
  // because screen y grows downwards.
  const float aci = 0.6154797f;
  auto izdus = [&](const Vec3<float>& p, float s) {
    return ImVec2{C.x + (p.x - p.y) * 0.70710677f * s,
                  C.y + ((p.x + p.y) * 0.70710677f * std::sin(aci) - p.z * std::cos(aci)) * s};
  };
  // Null when no target is set or the scene has no such node; the first body with indices then
  // stands in.
  const Dugum* d = a.hedefGovde != VARLIK_YOK ? sahne.dugum(a.hedefGovde) : nullptr;
  if (!d)
    for (const Dugum& n : sahne.dugumler())
      if (n.govde && n.indeksSayisi > 0) {
        d = &n;
        break;
      }
  if (d && d->kutu.gecerli()) {
    const SinirKutusu& k = d->kutu;
    const float kos = k.kosegen();
    // The box diagonal takes 0.32 of the shorter side: with 150 px that is 48 px, so a 100 mm
    // diagonal gives a scale of 0.48. A diagonal near zero would make the quotient explode, so it
    // uses scale 1.
    const float s = kos > 0.001f ? std::min(W, H) * 0.32f / kos : 1.0f;
    const Vec3<float> m = k.merkez();
    Vec3<float> c[8];
    // Corners 0 to 3 go round the lower face and 4 to 7 repeat them above: i = 6 has j = 2 and is
    // the maximum corner. The edge table relies on this order: four lower edges, four upper edges,
    // then the uprights joining i and i + 4.
    for (int i = 0; i < 8; ++i) {
      const int j = i % 4;
      c[i] = {(j == 1 || j == 2) ? k.maks.x : k.min.x, (j >= 2) ? k.maks.y : k.min.y,
              i >= 4 ? k.maks.z : k.min.z};
    }
    const int kenar[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kenar)
      l->AddLine(izdus(c[e[0]] - m, s), izdus(c[e[1]] - m, s), IM_COL32(90, 130, 170, 200), 1.3f);
  }
  if (a.tur == analiz::analiz_turu::CekmeAcisi || a.tur == analiz::analiz_turu::Undercut) {
    const ImU32 sari = IM_COL32(255, 220, 60, 255);
    // The direction is stretched in pixels and projected at scale 1, so the arrow's length does
    // not depend on the body's size. At 150 px, a unit +Z gives 51 px before projection and about
    // 42 px on screen.
    const ImVec2 uc = izdus(a.cekimYonu * (std::min(W, H) * 0.34f), 1.0f);
    l->AddLine(izdus({0, 0, 0}, 1.0f), uc, sari, 2.4f);
    l->AddCircleFilled(uc, 4.0f, sari);
    l->AddText({p0.x + 6, p0.y + 6}, sari, "↑ çekim yönü");
  }
  // Draw list calls do not move the layout cursor; this reserves the area so that the next widget
  // lands below the picture.
  ImGui::Dummy({W, H});
}

// One legend row: a colour swatch of the text's height and the text.
void lejantSatiri(const Vec3<float>& renk, const char* metin) {
  const float h = ImGui::GetTextLineHeight();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddRectFilled(p, {p.x + 2.0f * h, p.y + h}, paketle(renk));
  ImGui::Dummy({2.0f * h, h});
  ImGui::SameLine();
  ImGui::TextUnformatted(metin);
}

void histogramCiz(const analiz::AnalizSonucu& s, float W) {
  if (s.degerler.empty()) return;
  uint32_t sayilan = 0;
  const auto kutular = analiz::degerHistogrami(s.degerler, s.min, s.maks, sayilan);
  // The floor of 1 keeps the division below valid when all boxes are empty.
  const uint32_t enUzun = std::max<uint32_t>(1, *std::max_element(kutular.begin(), kutular.end()));
  const ImVec2 p = ImGui::GetCursorScreenPos();
  ImDrawList* l = ImGui::GetWindowDrawList();
  for (int j = 0; j < analiz::HISTOGRAM_KUTU; ++j) {
    const float h = 40.0f * kutular[j] / enUzun;
    // A bar takes one twentieth of W less a pixel of gap, so a HISTOGRAM_KUTU other than 20 would
    // leave room over or run past the width.
    l->AddRectFilled({p.x + j * W / 20.0f, p.y + 40 - h}, {p.x + (j + 1) * W / 20.0f - 1, p.y + 40},
                     IM_COL32(90, 170, 220, 220));
  }
  ImGui::Dummy({W, 40});
  ImGui::TextColored(GRI, "dağılım (%d öğe)", static_cast<int>(sayilan));
}

// The legend shows the colours the body is drawn in, from the same lookup: the draft bands of a
// draft or undercut analysis (live, also before any numbers), the classes of a radius analysis
// that has them, otherwise the analysis's ramp over the result's range.
void sonucLejantiCiz(const analiz::AnalizNesnesi& a) {
  namespace tur = analiz::analiz_turu;
  const analiz::AnalizSonucu& s = a.sonuc;
  const float W = ImGui::GetContentRegionAvail().x;
  char metin[128];
  if (a.tur == tur::CekmeAcisi || a.tur == tur::Undercut) {
    float alt = 0.0f, ust = 0.0f;
    analiz::cekmeSinirlari(a.tur, alt, ust);
    for (const analiz::YaricapSinifi& c : a.yaricapSiniflari) {
      std::snprintf(metin, sizeof(metin), "%s  %g° … %g°", c.ad.c_str(), static_cast<double>(c.min),
                    static_cast<double>(c.maks));
      // The colour is looked up at the middle of the band, because an end value is shared with the
      // neighbouring band. A band from 0 to 3 is sampled at 1.5.
      lejantSatiri(analiz::cekmeBandRengi(0.5f * (c.min + c.maks), alt, ust), metin);
    }
    if (s.hesaplandi) histogramCiz(s, W);
    return;
  }
  // The draft kinds have returned by now because their colours need no numbers; the legends below
  // wait for a result.
  if (!s.hesaplandi) {
    ImGui::TextColored(GRI, "hesaplanmadı");
    return;
  }
  if (a.tur == tur::Zebra || a.tur == tur::Yansima) {
    // What the renderer draws: the stripes, live, with the count and phase set above.
    const int n = std::max(1, static_cast<int>(a.seritSayisi + 0.5f));
    ImDrawList* l = ImGui::GetWindowDrawList();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    for (int i = 0; i < n; ++i)
      l->AddRectFilled({p.x + i * W / n, p.y}, {p.x + (i + 1) * W / n, p.y + 16},
                       i % 2 ? IM_COL32(15, 15, 18, 255) : IM_COL32(245, 245, 245, 255));
    ImGui::Dummy({W, 16});
    ImGui::Text("Şerit: %d  Faz: %.0f°", n, static_cast<double>(a.faz));
    ImGui::TextColored(GRI, "canlı: GPU, piksel başına");
    return;
  }
  if (a.tur == tur::Sureklilik) {
    ImGui::Text("Kenar açısı: %.1f – %.1f %s", s.min, s.maks, s.birim.c_str());
    ImGui::TextColored(s.uyariSayisi ? KIRMIZI : GRI, "G0 (kırık) kenar: %u", s.uyariSayisi);
    return;
  }
  // Entry 0 belongs to no face.
  bool degerYok = false;
  for (size_t i = 1; i < s.degerler.size(); ++i) degerYok |= !analizDegeriVar(a.tur, s.degerler[i]);
  // Once classes exist they replace the ramp, so this branch must come before it. A radius
  // analysis without classes falls through to the ramp.
  if (a.tur == tur::Radius && !a.yaricapSiniflari.empty()) {
    for (const analiz::YaricapSinifi& c : a.yaricapSiniflari) {
      std::snprintf(metin, sizeof(metin), "%s  R %.2f … %.2f mm", c.ad.c_str(), static_cast<double>(c.min),
                    static_cast<double>(c.maks));
      lejantSatiri(c.renk, metin);
    }
    lejantSatiri(DEGER_YOK_RENGI, "sınıf dışı / yarıçapsız");
    histogramCiz(s, W);
    return;
  }
  ImDrawList* l = ImGui::GetWindowDrawList();
  const ImVec2 p = ImGui::GetCursorScreenPos();
  for (int i = 0; i < 48; ++i) {
    const float x = p.x + i * W / 48.0f;
    // Dividing by 47, not 48, makes the first cell exactly 0 and the last exactly 1, so both ends
    // of the ramp are shown.
    l->AddRectFilled({x, p.y}, {x + W / 48.0f, p.y + 16},
                     paketle(analiz::rampaRengi(a.renkRampasi, i / 47.0f)));
  }
  ImGui::Dummy({W, 16});
  ImGui::Text("%.2f %s", s.min, s.birim.c_str());
  std::snprintf(metin, sizeof(metin), "%.2f %s", s.maks, s.birim.c_str());
  // Pushes the maximum to the right edge. In a window too narrow for that the offset is 0, which
  // ImGui takes as "right after the previous item".
  ImGui::SameLine(std::max(0.0f, W - ImGui::CalcTextSize(metin).x));
  ImGui::TextUnformatted(metin);
  if (degerYok) lejantSatiri(DEGER_YOK_RENGI, a.tur == tur::Radius ? "yarıçapsız yüz" : "değer yok");
  if (a.tur == tur::EtKalinligi && s.ornekAraligi > 0.0f)
    ImGui::TextColored(GRI, "Yüz değeri: en ince duvar · örnek aralığı %.3f mm",
                       static_cast<double>(s.ornekAraligi));
  if (a.tur == tur::Kurvatur) ImGui::TextColored(GRI, "%s", analiz::egrilikIsaretiMetni(a.egrilikOlcusu));
  histogramCiz(s, W);
}

// A drag that writes at once and marks the analysis stale; the evaluation runs at the release.
void suruklemeBirakincaHesapla(analiz::AnalizSistemi& sistem, analiz::AnalizNesnesi& a, const char* etiket,
                               float* deger, float hiz, float lo, float hi, const char* bicim) {
  if (ImGui::DragFloat(etiket, deger, hiz, lo, hi, bicim)) a.bayat = true;
  // True in the single frame in which an edit ends, by mouse release or by confirming a typed
  // value, so a long drag costs one evaluation.
  if (ImGui::IsItemDeactivatedAfterEdit()) sistem.hesapla(a.varlik());
}

void yaricapSiniflariCiz(analiz::AnalizSistemi& sistem, analiz::AnalizNesnesi& a) {
  ImGui::Spacing();
  ImGui::TextColored(CAMGOBEGI, "Yarıçap Sınıfları");
  ImGui::SameLine();
  if (ImGui::SmallButton("+ Sınıf")) {
    const size_t n = a.yaricapSiniflari.size();
    analiz::YaricapSinifi s;
    // A new class continues where the last one ends: after one ending at 5 it covers 5 to 10, with
    // nominal 7.5. The first class starts at 0.
    s.min = n ? a.yaricapSiniflari.back().maks : 0.0f;
    s.maks = s.min + 5.0f;
    // Red cycles through 0.30, 0.45, 0.60 and 0.75, so the fifth class gets the colour of the
    // first.
    s.renk = {0.3f + 0.15f * float(n % 4), 0.7f, 0.5f};
    s.ad = "Sınıf";
    s.nominal = s.min + 2.5f;
    s.tolerans = 0.1f;
    a.yaricapSiniflari.push_back(s);
    a.bayat = true;
    sistem.hesapla(a.varlik());
  }
  if (ImGui::IsItemHovered())
    ImGui::SetTooltip("Yeni yarıçap sınıfı: renk + [min,max] bandı + nominal ± tolerans");
  // Removal waits until the loop is over: erasing inside it would shift the elements under the
  // reference `s` and the running index.
  int silinecek = -1;
  bool bitti = false;
  for (size_t i = 0; i < a.yaricapSiniflari.size(); ++i) {
    analiz::YaricapSinifi& s = a.yaricapSiniflari[i];
    // The rows use the same widget labels; the index on the ID stack keeps ImGui from treating
    // them as one widget.
    ImGui::PushID(static_cast<int>(i));
    ImGui::ColorEdit3("##c", &s.renk.x, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel);
    // The query concerns the last item submitted, so it has to follow its widget directly. The
    // results are gathered in `bitti`, so several edits in a frame lead to one evaluation after
    // the loop.
    bitti |= ImGui::IsItemDeactivatedAfterEdit();
    auto surukle = [&](const char* id, float w, float* v, float hiz, float hi, const char* bicim) {
      ImGui::SameLine();
      ImGui::SetNextItemWidth(w);
      ImGui::DragFloat(id, v, hiz, 0.0f, hi, bicim);
      bitti |= ImGui::IsItemDeactivatedAfterEdit();
    };
    surukle("##min", 52, &s.min, 0.1f, 1000.0f, "%.1f");
    ImGui::SameLine();
    ImGui::TextUnformatted("–");
    surukle("##max", 52, &s.maks, 0.1f, 1000.0f, "%.1f");
    surukle("##nom", 58, &s.nominal, 0.05f, 1000.0f, "R%.2f");
    surukle("##tol", 52, &s.tolerans, 0.01f, 10.0f, "±%.2f");
    ImGui::SameLine();
    if (ImGui::SmallButton("🗑")) silinecek = static_cast<int>(i);
    ImGui::PopID();
  }
  if (silinecek >= 0) a.yaricapSiniflari.erase(a.yaricapSiniflari.begin() + silinecek);
  if (bitti || silinecek >= 0) {
    a.bayat = true;
    sistem.hesapla(a.varlik());
  }
}

void parametrelerCiz(analiz::AnalizSistemi& sistem, analiz::AnalizNesnesi& a) {
  namespace tur = analiz::analiz_turu;
  switch (a.tur) {
    case tur::CekmeAcisi:
    case tur::Undercut: {
      ImGui::Text("Çekim Yönü: %.2f %.2f %.2f", a.cekimYonu.x, a.cekimYonu.y, a.cekimYonu.z);
      const char* adlar[3] = {"X", "Y", "Z"};
      for (int i = 0; i < 3; ++i) {
        if (i) ImGui::SameLine();
        if (ImGui::Button(adlar[i])) {
          a.cekimYonu = {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f};
          a.bayat = true;
          sistem.hesapla(a.varlik());
        }
      }
      ImGui::SameLine();
      // The kind, 1 here and 2 for the target body button, tells the pick buttons apart: the one
      // whose kind matches the running pick is highlighted. No callback is needed, so an empty one
      // is passed.
      secimDugmesi(sistem, a.varlik(), 1, "🎯 Yüzeyden", {});
      break;
    }
    case tur::Radius:
      suruklemeBirakincaHesapla(sistem, a, "Min Yarıçap Eşiği", &a.minYaricapEsigi, 0.1f, 0.1f, 50.0f,
                                "%.2f mm");
      yaricapSiniflariCiz(sistem, a);
      break;
    case tur::EtKalinligi:
      suruklemeBirakincaHesapla(sistem, a, "İnce Eşik", &a.inceEsik, 0.1f, 0.1f, 50.0f, "%.2f mm");
      break;
    case tur::Kurvatur: {
      const char* adlar[3] = {analiz::egrilikOlcusuAdi(0), analiz::egrilikOlcusuAdi(1),
                              analiz::egrilikOlcusuAdi(2)};
      // The stored measure is a byte, so a value above 2 is shown as the last entry instead of
      // indexing past the names.
      int olcu = std::min<int>(a.egrilikOlcusu, 2);
      if (ImGui::Combo("Ölçü", &olcu, adlar, 3)) {
        a.egrilikOlcusu = static_cast<uint8_t>(olcu);
        a.bayat = true;
        sistem.hesapla(a.varlik());
      }
      suruklemeBirakincaHesapla(sistem, a, "Eğrilik Maks", &a.egrilikMaks, 0.005f, 0.001f, 5.0f, "%.4f 1/mm");
      break;
    }
    case tur::Sureklilik:
      suruklemeBirakincaHesapla(sistem, a, "G1 Eşik", &a.g1Esik, 0.5f, 0.1f, 90.0f, "%.1f °");
      break;
    case tur::Zebra:
    case tur::Yansima:
      // Stripe count and phase feed the live drawing directly, so changing them neither marks the
      // analysis stale nor starts an evaluation.
      ImGui::DragFloat("Şerit Sayısı", &a.seritSayisi, 0.5f, 1.0f, 128.0f, "%.0f");
      ImGui::DragFloat("Faz", &a.faz, 1.0f, -180.0f, 180.0f, "%.0f °");
      break;
    default:
      break;
  }
  if (a.tur == tur::Radius || a.tur == tur::EtKalinligi || a.tur == tur::Kurvatur) {
    const char* rampalar[3] = {"Jet", "Turbo", "Tolerans"};
    // Ramp numbers and list positions differ: 0, 1 and 3 appear at positions 0, 1 and 2, and
    // choosing position 2 writes 3 back. Other numbers are shown as Turbo and stay stored until
    // the user picks an entry.
    int secili = a.renkRampasi == 0 ? 0 : (a.renkRampasi == 3 ? 2 : 1);
    if (ImGui::Combo("Renk Rampası", &secili, rampalar, 3))
      a.renkRampasi = secili == 0 ? 0u : (secili == 2 ? 3u : 1u);
  }
}

void modPopup(analiz::AnalizSistemi& sistem, analiz::AnalizNesnesi& a) {
  // Continues the line of the item drawn just before, so the call has to come right after the
  // section heading.
  ImGui::SameLine();
  ImGui::TextDisabled("· %s", analiz::analizModuAdi(a.mod));
  ImGui::SameLine();
  if (ImGui::SmallButton("⚙##hesapMod")) ImGui::OpenPopup("hesapModPop");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hesap modu (performans / kesinlik)");
  // EndPopup may be called only when BeginPopup returned true, hence the early return without it.
  if (!ImGui::BeginPopup("hesapModPop")) return;
  ImGui::TextColored(CAMGOBEGI, "Hesap Modu");
  ImGui::Separator();
  for (uint8_t m = 0; m < 3; ++m)
    if (ImGui::RadioButton(analiz::analizModuAdi(m), a.mod == m)) {
      a.mod = m;
      a.bayat = true;
      sistem.hesapla(a.varlik());
    }
  ImGui::Separator();
  if (ImGui::SmallButton("Tümü için varsayılan yap")) analiz::varsayilanModAyarla(a.mod);
  ImGui::TextColored(
      GRI,
      "Hızlı: anında GPU görsel + sayısal rapor.\nKesin: tam CPU per-yüz sayısal rapor.\nHibrit: görsel + "
      "arka rapor (yakında).");
  ImGui::EndPopup();
}

}  // namespace

// The one record of which windows are open. Closing only sets a flag to false; the entry goes away
// in the next pass of analizPencereleriCiz, so drawing code never erases from the map being
// walked.
std::map<VarlikId, bool>& analizPencereleri() {
  static std::map<VarlikId, bool> m;
  return m;
}

// Only raises the flag. The window appears in the next drawing pass, and an id the system does not
// know is dropped there.
void analizPenceresiAc(VarlikId id) { analizPencereleri()[id] = true; }

void secimDugmesi(analiz::AnalizSistemi& sistem, VarlikId sahip, uint8_t tur, const char* etiket,
                  std::function<void()> bitti) {
  // Read once before the button, because a click changes the pick state; testing again afterwards
  // could pop a style colour that was never pushed, or leave one behind.
  const bool secimde = sistem.secimAktif() && sistem.secimTuru() == tur;
  if (secimde) ImGui::PushStyleColor(ImGuiCol_Button, SECIM_DUGMESI);
  if (ImGui::Button(etiket, {-1, 0})) sistem.secimBaslat(sahip, tur, std::move(bitti));
  if (secimde) ImGui::PopStyleColor();
}

void analizPencereleriCiz(Cekirdek& cekirdek, Sahne& sahne, analiz::AnalizSistemi& sistem, const float* serbestAlan) {
  std::map<VarlikId, bool>& m = analizPencereleri();
  int sira = 0;
  for (auto it = m.begin(); it != m.end();) {
    // A lowered flag and an analysis that no longer exists end the same way: the entry is erased,
    // and erase hands back the next iterator, so the loop must not advance again.
    analiz::AnalizNesnesi* a = it->second ? sistem.analiz(it->first) : nullptr;
    if (!a) {
      it = m.erase(it);
      continue;
    }
    // `sira` grows only for windows that are really drawn, so dropped entries leave no gap in the
    // placement.
    yandaAcil(serbestAlan, ImVec2(330, 600), sira++);
    analizPenceresiCiz(cekirdek, sahne, sistem, *a);
    ++it;
  }
}

void analizPenceresiCiz(Cekirdek&, Sahne& sahne, analiz::AnalizSistemi& sistem, analiz::AnalizNesnesi& a) {
  const VarlikId id = a.varlik();
  bool& ustte = ustteTut()[id];
  char baslik[192];
  // ImGui takes the window's identity from "###" onwards. Renaming the analysis or adding the
  // stale star changes the visible title, while position, size and docking stay with
  // "analiz_<id>".
  std::snprintf(baslik, sizeof(baslik), "%s %s%s###analiz_%u", analiz::analizTuruSimgesi(a.tur),
                a.ad().c_str(), a.bayat ? " *" : "", static_cast<unsigned>(id));
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  const bool gorunur = ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None);
  char pinId[32];
  std::snprintf(pinId, sizeof(pinId), "analiz_%u", static_cast<unsigned>(id));
  ui::ustteTutDugmesi(pinId, &ustte);
  // Handled before the early return below, so that a close is not lost when the content is hidden.
  if (!acik) {
    // Closing the window also switches the body's colouring off.
    analizPencereleri()[id] = false;
    a.aktif = false;
  }
  if (!gorunur) {
    // Unlike popups and tables, a window needs its End even when Begin returned false.
    ImGui::End();
    return;
  }
  if (a.bayat) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4{0.3f, 0.26f, 0.08f, 1.0f});
    ImGui::BeginChild("bayat", {-1, 22});
    ImGui::TextColored(KEHRIBAR, "⚠ Girdi değişti — Yeniden Hesapla");
    ImGui::EndChild();
    ImGui::PopStyleColor();
  }
  cekimOnizlemeCiz(sahne, a, ImGui::GetContentRegionAvail().x, 150.0f);

  ImGui::Separator();
  ImGui::TextColored(GRI, "Girdi");
  // Looked up anew in each frame, so a target that has left the scene shows the fallback text
  // instead of a dangling name.
  const Dugum* hedef = a.hedefGovde != VARLIK_YOK ? sahne.dugum(a.hedefGovde) : nullptr;
  ImGui::Text("Hedef: %s", hedef ? hedef->ad.c_str() : "(ilk görünür)");
  secimDugmesi(sistem, id, 2, "🎯 Hedef Gövde Seç", {});

  ImGui::Separator();
  ImGui::TextColored(GRI, "Parametreler");
  modPopup(sistem, a);
  parametrelerCiz(sistem, a);

  ImGui::Separator();
  ImGui::TextColored(GRI, "Sonuç Lejantı");
  sonucLejantiCiz(a);

  ImGui::Separator();
  ImGui::TextColored(GRI, "Rapor");
  ImGui::TextWrapped("%s", a.rapor.c_str());
  // The emptiness test comes first so that no table is opened for nothing, and EndTable runs only
  // if BeginTable succeeded.
  if (!a.raporSatirlari.empty() &&
      ImGui::BeginTable("rapor", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY, {-1, 90})) {
    ImGui::TableSetupColumn("Öğe");
    ImGui::TableSetupColumn("Değer");
    ImGui::TableHeadersRow();
    for (const analiz::RaporSatiri& r : a.raporSatirlari) {
      ImGui::TableNextRow();
      ImGui::TableNextColumn();
      ImGui::TextColored(r.vurgu ? KIRMIZI : GRI, "%s", r.metin.c_str());
      ImGui::TableNextColumn();
      ImGui::Text("%.2f %s", r.deger, a.sonuc.birim.c_str());
    }
    ImGui::EndTable();
  }

  ImGui::Separator();
  // The compute button takes what the colour box and the delete button leave of the row.
  const ImGuiStyle& stil = ImGui::GetStyle();
  // Adds up what follows the compute button: the checkbox square with its inner gap and label, the
  // delete icon with padding on both sides, and the two gaps between the three widgets. The button
  // gets the rest, but at least 60 px.
  const float sagPay = ImGui::GetFrameHeight() + stil.ItemInnerSpacing.x + ImGui::CalcTextSize("Renk").x +
                       ImGui::CalcTextSize("🗑").x + stil.FramePadding.x * 2.0f + stil.ItemSpacing.x * 2.0f;
  if (ImGui::Button(a.bayat ? "⟳ Yeniden Hesapla" : "⚙ Hesapla",
                    {std::max(ImGui::GetContentRegionAvail().x - sagPay, 60.0f), 0}))
    sistem.hesapla(id);
  ImGui::SameLine();
  // Bound to the same flag that closing the window clears, so colouring can be switched off while
  // the window stays open.
  ImGui::Checkbox("Renk", &a.aktif);
  ImGui::SameLine();
  if (ImGui::Button("🗑", {-1, 0})) {
    analizPencereleri()[id] = false;
    // Must stay the last use of the analysis: `a` may be gone after this call, and only End
    // follows. The lowered flag makes the next pass drop the entry.
    sistem.analizSil(id);
  }
  ImGui::End();
}

void ZerkaAnalizPanel::ciz(UygulamaBaglam& b) {
  // With any of the three parts absent from the context nothing is drawn, and the open flags keep
  // their state until all are there.
  if (b.cekirdek && b.sahne && b.analiz) analizPencereleriCiz(*b.cekirdek, *b.sahne, *b.analiz, b.gorunumSerbestAlani);
}

}  // namespace zerka
