/*
 * Builds and draws the playback controls and on-scene texts of a casting simulation. Marker
 * functions turn simulation times into labelled points on a time strip, and the strip drawing
 * passes them to the shared widget, which updates the playback state and reports changes to a
 * callback in seconds. That state holds the position as a fraction, so the captions multiply it by
 * the duration to get seconds. Text builders are kept apart from drawing, and an empty text means
 * no caption. The scene captions share one drawing routine that stacks them by row number.
 */
#include "zerka/pencereler/dokum/dokum_oynatma.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "zerka/dokum/dokum_simulasyonu.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/dokum/hacim_gorunum.h"
#include "zerka/ui/tema.h"

#include "dokum_paleti.h"

namespace zerka {

using namespace dokum_pencere;

namespace {

// The casting window's palette.
constexpr ImVec4 VARSAYILAN{0, 0, 0, 0};

// The pattern must take a string first and a double second, in that order. Results longer than 95
// bytes are cut.
std::string bicimle(const char* kalip, const char* a, double b) {
  char tampon[96];
  std::snprintf(tampon, sizeof(tampon), kalip, a, b);
  return tampon;
}

}  // namespace

const char* rampaAdi(uint8_t rampa) {
  // Named after what the ramp function draws for the value.
  if (rampa == 0) return "Jet";
  if (rampa == 2) return "İnferno";
  // 1 and every value from 3 up end here, so an unknown ramp still gets a name.
  return "Turbo";
}

// Turns a time in seconds into a 0 to 1 position. The small tolerance keeps an end marker that
// rounding pushed past the total: with a total of 10, 10.0005 is accepted and clamped to 1, while
// 10.002 is dropped. A zero or negative total is rejected here, before the division, so callers
// need not check it.
void SeritIsaretleri::isaretEkle(double zaman, double toplam, std::string metin, ImVec4 renk) {
  if (zaman < 0.0 || toplam <= 0.0 || zaman > toplam * 1.0001) return;
  // Reserved up front, so the text pointers of earlier markers stay valid; past it, start over.
  if (metinler_.size() == metinler_.capacity()) return;
  metinler_.push_back(std::move(metin));
  ui::SeritIsareti i;
  i.t = static_cast<float>(std::clamp(zaman / toplam, 0.0, 1.0));
  // Must point into the stored string, not the parameter, which was moved from and dies on return.
  i.metin = metinler_.back().c_str();
  i.renk = renk;
  isaretler_.push_back(i);
}

void dolumIsaretleri(const dokum::DokumSimulasyonu& s, const DokumZamanCizelgesi& z, SeritIsaretleri& isaretler) {
  const double toplam = s.dolum.dolumSuresi;
  int no = 1;
  for (const dokum::DokumGiris& g : s.kurulum.girisler) {
    // An inlet without delay is open from the start and gets no marker.
    if (g.aktif && g.gecikme > 0.0) {
      char tampon[96];
      std::snprintf(tampon, sizeof(tampon), "Giriş %d açılır — %.1f s", no, g.gecikme);
      isaretler.isaretEkle(g.gecikme, toplam, tampon, DEGER);
    }
    // Counted for skipped inlets too, so the number shown is the inlet's place in the setup list.
    ++no;
  }
  // The percent signs are safe from formatting because these texts are passed as the %s argument,
  // not as the pattern.
  static const char* const DOLULUK[4] = {"%25 doluluk", "%50 doluluk", "%75 doluluk", "%100 doluluk"};
  for (int j = 0; j < 4; ++j)
    if (z.dolumAnlari[j] >= 0.0)
      isaretler.isaretEkle(z.dolumAnlari[j], toplam, bicimle("%s — %.2f s", DOLULUK[j], z.dolumAnlari[j]),
                           VARSAYILAN);
  if (z.sonHavaAni >= 0.0) {
    char tampon[96];
    std::snprintf(tampon, sizeof(tampon), "Son hava bölgesi — %.2f s", z.sonHavaAni);
    isaretler.isaretEkle(z.sonHavaAni, toplam, tampon, UYARI);
  }
  // Solidification may start after filling ends; it then has no place on this strip.
  if (z.katilasmaBaslangici >= 0.0 && z.katilasmaBaslangici <= toplam) {
    char tampon[96];
    std::snprintf(tampon, sizeof(tampon), "Katılaşma başlar — %.2f s", z.katilasmaBaslangici);
    isaretler.isaretEkle(z.katilasmaBaslangici, toplam, tampon, KOTU);
  }
}

// Same scheme as the filling markers, but measured against the solidification length, so the same
// start time lands at a different fraction here.
void cepheIsaretleri(const DokumZamanCizelgesi& z, SeritIsaretleri& isaretler) {
  const double toplam = z.katilasmaAnahtari;
  if (z.katilasmaBaslangici >= 0.0) {
    char tampon[96];
    std::snprintf(tampon, sizeof(tampon), "Katılaşma başlar — %.2f s", z.katilasmaBaslangici);
    isaretler.isaretEkle(z.katilasmaBaslangici, toplam, tampon, DEGER);
  }
  static const char* const KATI[4] = {"%25 katılaşma", "%50 katılaşma", "%75 katılaşma", "Tam katılaşma"};
  for (int j = 0; j < 4; ++j)
    if (z.katilasmaAnlari[j] >= 0.0)
      isaretler.isaretEkle(z.katilasmaAnlari[j], toplam, bicimle("%s — %.2f s", KATI[j], z.katilasmaAnlari[j]),
                           j == 3 ? IYI : VARSAYILAN);
}

// The caller keeps durum and sonGuncelleme between frames; the first carries the position, the
// second the time of the last update.
void seritCiz(const char* id, ui::OynatmaDurumu& durum, double sure, const SeritIsaretleri& isaretler,
              double& sonGuncelleme, const std::function<void(double, bool)>& geriCagir) {
  const auto& liste = isaretler.isaretler();
  const ui::OynatmaSonucu r = ui::oynatmaSeridi(id, durum, static_cast<float>(sure), liste.data(),
                                                static_cast<int32_t>(liste.size()), 240);
  if (!r.degisti) return;
  const double simdi = ImGui::GetTime();
  // Jumps and running playback pass at once; other changes, such as dragging while paused, pass
  // only 0.033 s or more after the last update, which limits them to about 30 a second.
  if (r.atlandi || durum.oynuyor || simdi - sonGuncelleme >= 0.033) {
    sonGuncelleme = simdi;
    if (geriCagir) geriCagir(static_cast<double>(durum.t) * sure, r.atlandi);
  }
}

std::string dolumAltyazisiMetni(const dokum::DokumSimulasyonu& s, const ui::OynatmaDurumu& o) {
  if (!o.oynuyor) return {};
  const dokum::DolumSonuc& d = s.dolum;
  const double t = static_cast<double>(o.t) * d.dolumSuresi;
  // Leading cells of the filling order that arrived by t.
  const auto& sira = d.dolumSirasi;
  const auto& varis = d.varisZamani;
  size_t dolu = 0;
  if (!sira.empty()) {
    // The binary search relies on the order being sorted by arrival time, so that arrived cells
    // form a prefix. An index outside the arrival list counts as not arrived.
    auto it = std::partition_point(sira.begin(), sira.end(), [&](uint32_t h) {
      return h < varis.size() && varis[h] <= t;
    });
    dolu = static_cast<size_t>(it - sira.begin());
  }
  // With 250 of 1000 metal cells arrived this gives 25; no metal cells gives 0 instead of a
  // division by zero.
  const double yuzde = d.metalHucre ? 100.0 * static_cast<double>(dolu) / d.metalHucre : 0.0;
  char tampon[128];
  std::snprintf(tampon, sizeof(tampon), "t = %.2f s  ·  %%%.0f doluluk  ·  %g×", t, yuzde,
                static_cast<double>(ui::hizCarpani(std::clamp(o.hiz, 0, 4))));
  return tampon;
}

// Needs the solidification times in ascending order. Cells whose time equals t count as solid: for
// times 1, 2, 2, 5 and t = 2, three are solid and the caption shows 25.0 percent liquid.
std::string cepheAltyazisiMetni(const std::vector<double>& sirali, double toplam, const ui::OynatmaDurumu& o) {
  if (!o.oynuyor || sirali.empty() || toplam <= 0.0) return {};
  const double t = static_cast<double>(o.t) * toplam;
  const size_t n = sirali.size();
  const size_t kati = static_cast<size_t>(std::upper_bound(sirali.begin(), sirali.end(), t) - sirali.begin());
  char tampon[128];
  std::snprintf(tampon, sizeof(tampon), "t = %.2f s  ·  %%%.1f sıvı  ·  %g×", t,
                100.0 * static_cast<double>(n - kati) / static_cast<double>(n),
                static_cast<double>(ui::hizCarpani(std::clamp(o.hiz, 0, 4))));
  return tampon;
}

std::string durumSatiriMetni(const DokumSistemi& sistem, const dokum::DokumSimulasyonu& s, const char* gorunum) {
  const auto& liste = sistem.simulasyonlar();
  const auto it = std::find(liste.begin(), liste.end(), s.varlik());
  // One-based position in the system's list, so the third simulation reads v03; one not found in
  // the list is shown as 1.
  const int no = it == liste.end() ? 1 : 1 + static_cast<int>(it - liste.begin());
  char tampon[160];
  std::snprintf(tampon, sizeof(tampon), "v%02d · %s · %s", no, s.ad().c_str(), gorunum);
  return tampon;
}

// alan is x, y, width, height in screen coordinates; null or an empty size falls back to the main
// viewport's work area.
void sahneAltyazisiCiz(const char* metin, float boyut, int satir, ImU32 renk, const float* alan) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImVec2 a = vp->WorkPos, b(vp->WorkPos.x + vp->WorkSize.x, vp->WorkPos.y + vp->WorkSize.y);
  if (alan && alan[2] > 0.0f && alan[3] > 0.0f) {
    a = ImVec2(alan[0], alan[1]);
    b = ImVec2(alan[0] + alan[2], alan[1] + alan[3]);
  }
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  ImFont* yazi = ImGui::GetFont();
  const ImVec2 olcu = yazi->CalcTextSizeA(boyut, 1e9f, 0.0f, metin);
  // Anchored to the bottom left, each row 30 pixels higher. With the bottom at 600 and text 22
  // high, row 0 starts at y = 560 and row 1 at 530.
  const ImVec2 p{a.x + 18.0f, b.y - olcu.y - 18.0f - static_cast<float>(satir) * 30.0f};
  // The foreground list covers all windows, so the clip keeps long text inside the area. It must
  // be popped below because the list is shared.
  dl->PushClipRect(a, b, false);
  dl->AddRectFilled(ImVec2(p.x - 8.0f, p.y - 5.0f), ImVec2(p.x + olcu.x + 8.0f, p.y + olcu.y + 5.0f),
                    ui::renkAlfa(ui::aktifTema().panel, 0.72f), 6.0f);
  // Dark copy shifted by one pixel, drawn first so that it lies under the text as a shadow.
  dl->AddText(yazi, boyut, ImVec2(p.x + 1.0f, p.y + 1.0f), IM_COL32(0, 0, 0, 160), metin);
  dl->AddText(yazi, boyut, p, renk, metin);
  dl->PopClipRect();
}

void dolumAltyazisi(const dokum::DokumSimulasyonu& s, const ui::OynatmaDurumu& o, const float* alan) {
  const std::string m = dolumAltyazisiMetni(s, o);
  if (!m.empty())
    sahneAltyazisiCiz(m.c_str(), 22.0f, 0, ImGui::ColorConvertFloat4ToU32(ui::aktifTema().vurgu), alan);
}

void cepheAltyazisi(const std::vector<double>& sirali, double toplam, const ui::OynatmaDurumu& o,
                    const float* alan) {
  const std::string m = cepheAltyazisiMetni(sirali, toplam, o);
  if (!m.empty())
    sahneAltyazisiCiz(m.c_str(), 22.0f, 0, ImGui::ColorConvertFloat4ToU32(ui::aktifTema().vurgu), alan);
}

void durumSatiriCiz(const DokumSistemi& sistem, const dokum::DokumSimulasyonu& s, const char* gorunum,
                    bool oynuyor, const float* alan) {
  const std::string m = durumSatiriMetni(sistem, s, gorunum);
  // The playback captions occupy row 0, so the status line moves up to row 1 while playing and
  // drops back when they vanish.
  sahneAltyazisiCiz(m.c_str(), 15.0f, oynuyor ? 1 : 0,
                    ImGui::ColorConvertFloat4ToU32(ui::aktifTema().metinSoluk), alan);
}

void renkSkalasiCiz(uint8_t rampa, float enAz, float enCok, const char* birim, bool kilitNotu, bool kademeli,
                    int bantSayisi, bool bosHucre) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  auto paketle = [](const Vec3<float>& c) {
    return IM_COL32(static_cast<int>(c.x * 255.0f), static_cast<int>(c.y * 255.0f), static_cast<int>(c.z * 255.0f),
                    255);
  };
  if (bosHucre) {
    const ImVec2 c = ImGui::GetCursorScreenPos();
    dl->AddRectFilled(ImVec2(c.x, c.y + 2.0f), ImVec2(c.x + 14.0f, c.y + 15.0f), IM_COL32(128, 118, 148, 255), 2.0f);
    // Draw list shapes do not advance the layout; the dummy item reserves their space so the label
    // lands beside the swatch.
    ImGui::Dummy(ImVec2(16.0f, 16.0f));
    ImGui::SameLine();
    ImGui::TextColored(ETIKET, "Boş (dolmamış / örneklenmedi)");
  }
  // Read after the optional legend row, so the bar starts below it.
  const ImVec2 c = ImGui::GetCursorScreenPos();
  const float W = std::max(ImGui::GetContentRegionAvail().x, 1.0f);
  if (kademeli && bantSayisi >= 2) {
    for (int i = 0; i < bantSayisi; ++i) {
      // Each band takes the colour of its middle: four bands sample 0.125, 0.375, 0.625 and 0.875.
      // The rectangle ends one pixel early to leave a gap between bands.
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(bantSayisi);
      dl->AddRectFilled(ImVec2(c.x + W * static_cast<float>(i) / static_cast<float>(bantSayisi), c.y),
                        ImVec2(c.x + W * static_cast<float>(i + 1) / static_cast<float>(bantSayisi) - 1.0f, c.y + 16.0f),
                        paketle(dokum::renkRampasi(rampa, t)));
    }
  } else {
    for (int j = 0; j < 48; ++j) {
      const float t = static_cast<float>(j) / 47.0f;
      dl->AddRectFilled(ImVec2(c.x + W * t, c.y), ImVec2(c.x + W * (t + 1.0f / 48.0f), c.y + 16.0f),
                        paketle(dokum::renkRampasi(rampa, t)));
    }
  }
  ImGui::Dummy(ImVec2(W, 16.0f));
  char az[48], cok[48];
  std::snprintf(az, sizeof(az), "%.3g %s", static_cast<double>(enAz), birim);
  std::snprintf(cok, sizeof(cok), "%.3g %s", static_cast<double>(enCok), birim);
  ImGui::TextUnformatted(az);
  if (kilitNotu) {
    const char* not_ = "🔒 aralık: global kilitli";
    // Centred in the bar, but kept at least 12 pixels clear of the minimum label when the window
    // is narrow.
    const float x = std::max(ImGui::CalcTextSize(az).x + 12.0f, (W - ImGui::CalcTextSize(not_).x) * 0.5f);
    ImGui::SameLine(x);
    ImGui::TextColored(ETIKET, "%s", not_);
    if (ImGui::IsItemHovered())
      ImGui::SetTooltip("Renk skalası animasyon boyunca sabit — kare kare min/max oynamaz");
  }
  // Right-aligns the maximum under the bar's end. If the label is wider than the bar the offset
  // becomes 0, which ImGui takes as directly after the previous item.
  ImGui::SameLine(std::max(W - ImGui::CalcTextSize(cok).x, 0.0f));
  ImGui::TextUnformatted(cok);
}

}  // namespace zerka
