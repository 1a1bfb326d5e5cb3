/*
 * Draws measurement records as flat graphics over the 3D view and runs the tool window that
 * configures, keeps and deletes them. olcumleriCiz walks the kept records, then the pending result
 * and the picked points; cizOlcum chooses a shape by record type, and Cizici draws it while
 * testing the mouse in the same pass. A drag therefore writes straight into the record, and the
 * change shows on the next draw. The held record and handle are stored behind two pointers in the
 * drawing context, so a drag can continue from frame to frame.
 */
#include "zerka/kabuk/olcum_cizim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

constexpr ImU32 ETIKET_ZEMINI = IM_COL32(22, 26, 36, 225);
constexpr ImU32 ETIKET_YAZISI = IM_COL32(240, 240, 245, 255);
constexpr ImU32 VURGU = IM_COL32(120, 220, 255, 255);
constexpr ImVec4 BASLIK_RENGI{0.35f, 0.85f, 0.9f, 1.0f};

const char* const FILTRE_ADLARI[5] = {"Her Şey", "Sadece Yüzey", "Sadece Çizgi", "Sadece Nokta",
                                      "✚ Nokta Koy (Yüzey)"};
const char* const MOD_ADLARI[6] = {"✦ Akıllı", "⊥ Kısa Düz", "↔ En Kısa", "⊙ Merkez", "⤢ En Uzak", "⇕ Uzak Düz"};

// One record's drawing with its drag id and colours.
struct Cizici {
  OlcumCizimBaglami& b;
  OlcumKaydi& k;
  // Compared with *b.aktifOlcum to find the held record. Zero there means no drag, and the pending
  // record uses -1.
  int32_t sid;
  ImU32 ana, soluk;
  // Direction in which the dimension line stands off from the measured points, with the record's
  // turn already applied.
  Vec3<float> oy;

  // False when no projection function is set or the point cannot be projected; s must not be used
  // then.
  bool ekran(const Vec3<float>& p, ImVec2& s) const { return b.ekrana && b.ekrana(p, s); }

  // Arrowhead with its tip at t and its base 11 pixels towards f, 4 pixels to either side. For t
  // (0,0) and f (100,0) the base corners are (11,-4) and (11,4). Points closer than one pixel give
  // no usable direction, so nothing is drawn.
  void okCiz(ImVec2 t, ImVec2 f) const {
    const float dx = f.x - t.x, dy = f.y - t.y;
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l < 1.0f || !b.liste) return;
    const float ux = dx / l, uy = dy / l;
    const ImVec2 n(-uy, ux);
    b.liste->AddTriangleFilled(t, ImVec2(t.x + 11 * ux - 4 * n.x, t.y + 11 * uy - 4 * n.y),
                               ImVec2(t.x + 11 * ux + 4 * n.x, t.y + 11 * uy + 4 * n.y), ana);
  }

  void artiCiz(ImVec2 p) const {
    if (!b.liste) return;
    b.liste->AddLine(ImVec2(p.x - 5, p.y), ImVec2(p.x + 5, p.y), ana, 1.5f);
    b.liste->AddLine(ImVec2(p.x, p.y - 5), ImVec2(p.x, p.y + 5), ana, 1.5f);
  }

  void cizgi(ImVec2 a, ImVec2 c, ImU32 renk, float kalinlik) const {
    if (b.liste) b.liste->AddLine(a, c, renk, kalinlik);
  }

  // The label box; true when the pointer is on it.
  bool etiketCiz(ImVec2 p, const std::string& metin) const {
    const ImVec2 ts = ImGui::CalcTextSize(metin.c_str());
    const ImVec2 a(p.x - ts.x * 0.5f - 5, p.y - ts.y * 0.5f - 3), c(p.x + ts.x * 0.5f + 5, p.y + ts.y * 0.5f + 3);
    bool ustunde = false;
    if (b.gorunumUzerinde) {
      // The hit box is cut to the clip rectangle, so a part of the label that is not visible does
      // not react to the mouse.
      ImVec2 kmin = a, kmax = c;
      if (b.liste) {
        const ImVec2 r0 = b.liste->GetClipRectMin(), r1 = b.liste->GetClipRectMax();
        kmin = ImVec2(std::max(a.x, r0.x), std::max(a.y, r0.y));
        kmax = ImVec2(std::min(c.x, r1.x), std::min(c.y, r1.y));
      }
      ustunde = b.fare.x >= kmin.x && b.fare.x <= kmax.x && b.fare.y >= kmin.y && b.fare.y <= kmax.y;
    }
    if (b.liste) {
      b.liste->AddRectFilled(a, c, ETIKET_ZEMINI, 4.0f);
      b.liste->AddRect(a, c, ustunde ? VURGU : soluk, 4.0f, 0, 1.0f);
      b.liste->AddText(ImVec2(a.x + 5, a.y + 3), ETIKET_YAZISI, metin.c_str());
    }
    return ustunde;
  }

  // Turns mouse movement into a change of deger along oy. The step from P to P + oy gives the
  // pixels per unit, and the movement is projected on it: with a unit spanning (0,-20) and a
  // movement of (3,-10), the change is 200 / 400 = 0.5. When oy points at the viewer the step
  // shrinks to nothing and deger stays as it is.
  void eksenSurukle(const Vec3<float>& P, float& deger) const {
    ImVec2 s0, s1;
    if (!ekran(P, s0) || !ekran(P + oy, s1)) return;
    const float dx = s1.x - s0.x, dy = s1.y - s0.y;
    const float l2 = dx * dx + dy * dy;
    if (l2 <= 1e-6f) return;
    deger += (b.hareket.x * dx + b.hareket.y * dy) / l2;
  }

  // Handle numbers: 0 label with the left button, 1 label with the right, 2 and 3 the line ends, 4
  // and 5 the gaps at the measured points. Both state pointers must be set, since they are read
  // without a test.
  bool surukleniyor(int parca) const { return *b.aktifOlcum == sid && *b.aktifOlcuTutamagi == parca; }

  // Draws a handle and runs its drag. A press is recorded before the drag test, so the drag starts
  // in the same frame. On release the record id alone is cleared; surukleniyor needs both values
  // to match, so the leftover handle number has no effect.
  void ucTutamak(ImVec2 s, const Vec3<float>& taban, int n, float& deger) const {
    const bool uzerinde = b.gorunumUzerinde && std::fabs(b.fare.x - s.x) <= 6.0f && std::fabs(b.fare.y - s.y) <= 6.0f;
    if (b.liste) b.liste->AddCircleFilled(s, 3.5f, uzerinde ? VURGU : soluk);
    if (uzerinde && b.solTiklandi) {
      *b.aktifOlcum = sid;
      *b.aktifOlcuTutamagi = n;
    }
    if (surukleniyor(n)) {
      if (b.surukleme) *b.surukleme = true;
      if (b.solBasili) {
        eksenSurukle(taban, deger);
      } else {
        *b.aktifOlcum = 0;
      }
    }
  }

  void olcu() {
    const Vec3<float>& A = k.nokta1;
    const Vec3<float>& B = k.nokta2;
    // The common offset moves both ends together, while ucOfset1 and ucOfset2 move one end each
    // and can slant the line.
    const Vec3<float> oaW = A + oy * (k.ofset + k.ucOfset1), obW = B + oy * (k.ofset + k.ucOfset2);
    ImVec2 ga, gb, oa, ob;
    // Every point is projected before anything is drawn, so a dimension partly out of reach of the
    // projection is left out whole instead of drawn in pieces.
    if (!ekran(A + oy * k.bosluk1, ga) || !ekran(B + oy * k.bosluk2, gb) || !ekran(oaW, oa) || !ekran(obW, ob))
      return;
    ImVec2 et;
    const Vec3<float> etW = (oaW + obW) * 0.5f;
    if (!ekran(etW, et)) return;
    cizgi(ga, oa, soluk, 1.0f);
    cizgi(gb, ob, soluk, 1.0f);
    cizgi(oa, ob, ana, 1.8f);
    okCiz(oa, ob);
    okCiz(ob, oa);
    // The handles and then the label write the same state on a press, so where they overlap the
    // later one keeps the drag.
    ucTutamak(oa, A, 2, k.ucOfset1);
    ucTutamak(ob, B, 3, k.ucOfset2);
    ucTutamak(ga, A, 4, k.bosluk1);
    ucTutamak(gb, B, 5, k.bosluk2);
    et.y -= 12.0f;
    if (etiketCiz(et, k.metin)) {
      if (b.solTiklandi) {
        *b.aktifOlcum = sid;
        *b.aktifOlcuTutamagi = 0;
      } else if (b.sagTiklandi) {
        *b.aktifOlcum = sid;
        *b.aktifOlcuTutamagi = 1;
      }
    }
    for (int parca = 0; parca < 2; ++parca) {
      if (!surukleniyor(parca)) continue;
      if (b.surukleme) *b.surukleme = true;
      // The left button shifts the line and the right button turns it, and each drag lasts as long
      // as its own button is held.
      const bool basili = parca == 0 ? b.solBasili : b.sagBasili;
      if (!basili) {
        *b.aktifOlcum = 0;
      } else if (parca == 0) {
        eksenSurukle(etW, k.ofset);
      } else {
        // Radians: 100 pixels to the right add 1 rad, about 57 degrees. Vertical movement has no
        // effect.
        k.donus += b.hareket.x * 0.01f;
      }
    }
  }

  // For an angle, etiket holds the corner point and nokta1 and nokta2 the ends of the arms. The
  // arc is drawn piece by piece, so a point that cannot be projected costs just the pieces
  // touching it. The label's hover result is ignored: it lights up but cannot be dragged.
  void aci() const {
    ImVec2 c, a, s;
    if (!ekran(k.etiket, c) || !ekran(k.nokta1, a) || !ekran(k.nokta2, s)) return;
    cizgi(c, a, soluk, 1.0f);
    cizgi(c, s, soluk, 1.0f);
    const std::vector<Vec3<float>>& yay = k.yayNoktalari;
    for (size_t i = 1; i < yay.size(); ++i) {
      ImVec2 p0, p1;
      if (ekran(yay[i - 1], p0) && ekran(yay[i], p1)) cizgi(p0, p1, ana, 1.8f);
    }
    ImVec2 et;
    // The label sits at the middle sample, index 4 of 9, or halfway between the arm ends when
    // there is no arc.
    if (!ekran(yay.empty() ? (k.nokta1 + k.nokta2) * 0.5f : yay[yay.size() / 2], et)) return;
    et.y -= 12.0f;
    etiketCiz(et, k.metin);
  }

  void yaricap() const {
    ImVec2 a, s, m;
    if (!ekran(k.nokta1, a) || !ekran(k.nokta2, s) || !ekran(k.etiket, m)) return;
    cizgi(a, s, ana, 1.8f);
    artiCiz(m);
    okCiz(s, a);
    etiketCiz(ImVec2((a.x + s.x) * 0.5f, (a.y + s.y) * 0.5f - 12.0f), k.metin);
  }

  // The leader stops 8 pixels short of the label centre in x and y, running from the point to
  // (+8,-8) with the label at (+16,-16).
  void isaret() const {
    ImVec2 a;
    if (!ekran(k.nokta1, a)) return;
    artiCiz(a);
    const ImVec2 capa(a.x + 16, a.y - 16);
    cizgi(a, ImVec2(capa.x - 8, capa.y + 8), soluk, 1.0f);
    etiketCiz(capa, k.metin);
  }
};

std::string tekSatir(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

void sekme(OlcumSistemi& o, const char* etiket, int sekmeNo, const char* ipucu) {
  // Read once before the button, because a click changes o.kip. Testing it again afterwards could
  // leave the colour push without its pop. A click on the tab already open also resets the
  // selection state.
  const bool aktif = o.kip == sekmeNo;
  if (aktif) ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.13f, 0.5f, 0.85f, 1.0f));
  if (ImGui::Button(etiket, ImVec2(88.0f, 0.0f))) {
    o.kip = sekmeNo;
    o.sifirla();
  }
  if (aktif) ImGui::PopStyleColor();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
}

void refSatir(const char* baslik, const OlcumSecimi& s) {
  ImGui::TextDisabled("%s", baslik);
  ImGui::SameLine();
  if (!s.gecerli) {
    ImGui::TextUnformatted("Seçilen Yok");
    return;
  }
  ImGui::TextColored(ImVec4(0.9f, 0.85f, 0.5f, 1.0f), "%s", s.tur.c_str());
  if (!s.altTur.empty()) {
    ImGui::SameLine();
    ImGui::TextDisabled("(%s)", s.altTur.c_str());
  }
}

// Works on a local int, as the combo expects one, and writes deger back when an entry was picked.
// The return value tells the caller to recompute.
bool secimKutusu(const char* etiket, int32_t& deger, const char* const* adlar, int sayi) {
  ImGui::SetNextItemWidth(-1.0f);
  int v = deger;
  if (!ImGui::Combo(etiket, &v, adlar, sayi)) return false;
  deger = v;
  return true;
}

}  // namespace

// Maps a world point to pixels in the view rectangle. Points at or behind the camera plane are
// refused, as dividing by their w would mirror them or blow up. With x0 100 and width 800, a clip
// x of 0 lands on 500. The y axis is not flipped: -1 is the top edge.
bool ekranaIzdusur(const Mat4<float>& vp, const Vec3<float>& p, float x0, float y0, float genislik, float yukseklik,
                   ImVec2& cikti) {
  const Vec4<float> v = vp * Vec4<float>(p, 1.0f);
  if (v.w <= 1e-4f) return false;
  cikti = ImVec2(x0 + (v.x / v.w * 0.5f + 0.5f) * genislik, y0 + (v.y / v.w * 0.5f + 0.5f) * yukseklik);
  return true;
}

// Rotates yon about the line from nokta1 to nokta2 by donus radians, using Rodrigues' formula. For
// a line along X, yon along Y and a quarter turn, the result is Z. A negligible turn, or points
// too close together to give an axis, returns yon unchanged.
Vec3<float> ofsetEt(const OlcumKaydi& k) {
  if (std::fabs(k.donus) < 1e-5f) return k.yon;
  Vec3<float> e = k.nokta2 - k.nokta1;
  if (e.uzunlukKare() < 1e-10f) return k.yon;
  e = e.birim();
  const Vec3<float>& v = k.yon;
  const float c = std::cos(k.donus), s = std::sin(k.donus);
  return v * c + e.capraz(v) * s + e * (e.nokta(v) * (1.0f - c));
}

void cizOlcum(OlcumCizimBaglami& b, OlcumKaydi& k, bool bekleyen) {
  if (!k.gecerli) return;
  Cizici c{b, k, bekleyen ? -1 : static_cast<int32_t>(k.kimlik), bekleyen ? BEKLEYEN_ANA : OLCU_ANA,
           bekleyen ? BEKLEYEN_SOLUK : OLCU_SOLUK, ofsetEt(k)};
  switch (k.tur) {
    case olcum_turu::Mesafe:
    case olcum_turu::Uzunluk:
    case olcum_turu::Cap:
      c.olcu();
      break;
    case olcum_turu::Aci:
      c.aci();
      break;
    case olcum_turu::Yaricap:
      c.yaricap();
      break;
    // Every other record type is shown as a cross with a label at nokta1.
    default:
      c.isaret();
      break;
  }
}

void refIsaret(OlcumCizimBaglami& b, const OlcumSecimi& s) {
  ImVec2 p;
  if (!s.gecerli || !b.ekrana || !b.ekrana(s.konum, p)) return;
  if (b.liste) b.liste->AddCircleFilled(p, 5.0f, BEKLEYEN_ANA);
}

void olcumleriCiz(OlcumCizimBaglami& b, OlcumSistemi& olcum) {
  // Kept records are drawn, and can be dragged, even while the tool is closed; the pending result
  // and the pick marks need it open.
  for (OlcumKaydi& k : olcum.kaliciOlcumler()) cizOlcum(b, k, false);
  if (!olcum.aktif) return;
  if (olcum.sonucVar) cizOlcum(b, olcum.bekleyen, true);
  refIsaret(b, olcum.secim1);
  refIsaret(b, olcum.secim2);
}

void olcumPenceresi(OlcumSistemi& o, ArayuzDurumu& d, UygulamaBaglam& baglam) {
  if (!o.aktif) return;
  const ImVec2 ekran = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSize(ImVec2(296.0f, 0.0f), ImGuiCond_FirstUseEver);
  // A first-use default: 316 pixels from the right for a width of 296 leaves a margin of 20.
  ImGui::SetNextWindowPos(ImVec2(ekran.x - 316.0f, 92.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.96f);
  ui::ustteTutPencereSinifi(d.olcumUstte);
  if (ImGui::Begin("Zerkon Ölçüm", &o.aktif)) {
    ui::ustteTutDugmesi("olcum", &d.olcumUstte);
    sekme(o, "⌖ Kumpas", 0, "Tekli öğe özellikleri (çap, alan, uzunluk, koordinat)");
    ImGui::SameLine();
    sekme(o, "↔ Cetvel", 1, "İki öğe arası mesafe / açı (5 mod)");
    ImGui::SameLine();
    sekme(o, "⚙", 2, "Ayarlar");
    ImGui::Separator();
    if (o.kip == 2) {
      ImGui::TextDisabled("Ölçüm Ayarları");
      ImGui::Checkbox("Ölçümler Kalıcı Olsun (otomatik)", &o.otomatikKalici);
      ImGui::SetNextItemWidth(-1.0f);
      int ondalik = o.ondalik;
      if (ImGui::SliderInt("Ondalık Hane", &ondalik, 0, 6, "%d hane")) {
        o.ondalik = ondalik;
        o.metinleriYenile();
      }
      int32_t mod = o.mod1;
      if (secimKutusu("Varsayılan Mod (ikisi)", mod, MOD_ADLARI, 6)) {
        // The combo shows mod1, but a choice here overwrites both modes, even if they differed
        // before.
        o.mod1 = o.mod2 = mod;
        o.bekleyeniGuncelle();
      }
      ImGui::Separator();
      ImGui::TextDisabled("Akıllı: geometriye göre otomatik seçer\n(silindir→merkez, düzlem→dik, diğer→en kısa).");
      ImGui::TextDisabled("Kalıcı ölçümler ürün ağacı/geometri ile\nparametrik bağlı — çizim değişince güncellenir.");
    } else {
      const bool cetvel = o.kip == 1;
      secimKutusu(cetvel ? "Seçim 1:" : "Filtre:", o.filtre1, FILTRE_ADLARI, 5);
      if (cetvel) secimKutusu("Seçim 2:", o.filtre2, FILTRE_ADLARI, 5);
      ImGui::Separator();
      ImGui::TextColored(BASLIK_RENGI, "Seçimler:");
      refSatir("Seçim 1 Tipi:", o.secim1);
      if (cetvel) {
        refSatir("Seçim 2 Tipi:", o.secim2);
        if (secimKutusu("Seçim 1 Modu", o.mod1, MOD_ADLARI, 6)) o.bekleyeniGuncelle();
        if (secimKutusu("Seçim 2 Modu", o.mod2, MOD_ADLARI, 6)) o.bekleyeniGuncelle();
      }
      ImGui::Separator();
      ImGui::TextColored(BASLIK_RENGI, "Sonuç:");
      if (o.sonucVar) {
        if (!o.bekleyen.baslik.empty()) ImGui::TextWrapped("%s", o.bekleyen.baslik.c_str());
        ImGui::TextColored(ImVec4(1.0f, 0.82f, 0.35f, 1.0f), "  %s", tekSatir(o.bekleyen.metin).c_str());
      } else {
        ImGui::TextDisabled(cetvel ? "3D'de iki öğe seçin" : "3D'de bir öğe seçin");
      }
      ImGui::Dummy(ImVec2(0.0f, 2.0f));
      ImGui::BeginDisabled(!o.sonucVar);
      ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.3f, 0.68f, 0.32f, 1.0f));
      ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.34f, 0.76f, 0.36f, 1.0f));
      // kayitEkle runs on a click alone, and if it returns false the pending result stays and no
      // message appears.
      if (ImGui::Button("📌 Ölçüm Kalıcı Olsun", ImVec2(-1.0f, 0.0f)) && o.kayitEkle()) {
        o.sifirla();
        if (baglam.mesajGoster) baglam.mesajGoster("Ölçüm kalıcı yapıldı");
      }
      ImGui::PopStyleColor(2);
      ImGui::EndDisabled();
      ImGui::Checkbox("Ölçümler Kalıcı Olsun", &o.otomatikKalici);
    }
    const std::vector<OlcumKaydi>& liste = o.kaliciOlcumler();
    if (!liste.empty()) {
      ImGui::Separator();
      ImGui::TextDisabled("Kalıcı Ölçümler (%zu)", liste.size());
      // Deletion waits until the loop has ended, because removing a record inside it would disturb
      // the list being walked. Zero means that no button was pressed.
      uint32_t silinecek = 0;
      for (const OlcumKaydi& k : liste) {
        // The delete buttons share one caption, so the record id is what keeps them apart for
        // ImGui.
        ImGui::PushID(static_cast<int>(k.kimlik));
        const std::string metin = tekSatir(k.metin);
        if (k.gecerli) {
          ImGui::TextUnformatted(metin.c_str());
        } else {
          ImGui::TextColored(ImVec4(0.6f, 0.4f, 0.4f, 1.0f), "%s", metin.c_str());
        }
        ImGui::SameLine(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 18.0f);
        if (ImGui::SmallButton("✕")) silinecek = k.kimlik;
        ImGui::PopID();
      }
      if (silinecek != 0) o.olcumSil(silinecek);
      if (ImGui::SmallButton("Tümünü Temizle")) o.hepsiniSil();
    }
  }
  // End must follow Begin even when Begin returned false.
  ImGui::End();
}

}  // namespace zerka
