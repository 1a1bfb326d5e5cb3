#pragma once
// The fixture of the window tests that draw in a sketch: a window with a sketch opened on the XY
// plane through "Sketch Oluştur", the camera put where it glides to, and pointer, key, panel and
// sketch-to-screen helpers.
#include <imgui_internal.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "kutu_gorunum_fikstur.h"
#include "zerka/belge/eskiz_islemi.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/eskiz/sketcher_paneli.h"
#include "zerka/platform/tus_kodu.h"

namespace zerka::pencere_test {

namespace gt = eskiz;

class SketchPencereTest : public ::testing::Test {
 protected:
  SuruluSaat saat;  // before the window, which reads it until it goes
  std::unique_ptr<ZerkaBelgePenceresi> p;

  void SetUp() override {
    p = std::make_unique<ZerkaBelgePenceresi>(0, false, true);
    saat.bagla(*p);
    p->kur();
    p->senaryoHazirla();
    p->pencere.mesajIsle(pm::FareGirdi, 0, 0);
    kareler(*p, 2);
    // "Sketch Oluştur" on the XY plane of the axis system.
    Sahne& sahne = belge().sahne;
    sahne.secimTemizle();
    sahne.sec({sahne.eksenSistemi(), 4}, false);
    ASSERT_TRUE(calistir("Sketch", "Sketch Oluştur"));
    ASSERT_NE(s().duzenlenenSketch, 0u);
    ASSERT_EQ(belge().cekirdek.workbenchler().aktif(), "sketcher");
    // The camera glides to face the plane; it is put there at once so that screen points hold.
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe(), k.fovDerece(), k.ortografik());
    kareler(*p, 2);
  }

  Belge& belge() { return *p->arayuzDurumu.belge; }
  ArayuzDurumu& d() { return p->arayuzDurumu; }
  SketchDurumu& s() { return d().sketchDurumu; }
  gt::EskizVeri& eskiz() { return d().baglam->aktifSketch()->eskiz(); }
  const Dugum* destek() { return belge().sahne.dugum(d().baglam->aktifSketch()->duzlem()); }

  bool calistir(const char* grup, const char* etiket) { return menuCalistir(belge(), grup, etiket); }
  parca::PartDesignSistemi& pd() { return belge().partDesign; }
  // The body of the last part-design feature, its volume; 0 when it has none or failed, and the
  // failed features with their reasons, for a test's message.
  double sonHacim() {
    gorevleriBekle(*p);
    kareler(*p, 2);
    const std::vector<VarlikId>& f = pd().featurelar();
    if (f.empty()) return 0.0;
    const parca::Feature* son = pd().featureBul(f.back());
    const Dugum* n = son ? belge().sahne.dugum(son->sonuc()) : nullptr;
    return son && son->hata().empty() && n && n->govde && n->govde->gecerli() ? n->govde->hacim() : 0.0;
  }
  std::string hatalar() {
    std::string h;
    for (const VarlikId id : pd().featurelar())
      if (const parca::Feature* f = pd().featureBul(id); f && !f->hata().empty())
        h += f->ad() + ": " + f->hata() + "; ";
    return h;
  }
  // Screen point of the view's centre plus an offset.
  ImVec2 orta(float dx, float dy) {
    return ImVec2(d().gorunumX + d().gorunumGenislik * 0.5f + dx,
                  d().gorunumY + d().gorunumYukseklik * 0.5f + dy);
  }
  // Screen pixel of a sketch point as the last frame drew it.
  ImVec2 ekran(double u, double v) {
    const ArayuzDurumu& a = d();
    const Mat4<float> vp = belge().kamera.izdusum(a.gorunumOrani) * belge().kamera.gorunumMatrisi();
    ImVec2 s(-1, -1);
    EXPECT_TRUE(ekranaIzdusur(vp, a.baglam->duzlemdenDunyaya(destek(), u, v), a.gorunumX, a.gorunumY,
                              static_cast<float>(a.gorunumGenislik), static_cast<float>(a.gorunumYukseklik),
                              s));
    return s;
  }
  // The item `oge` of the window `pencereAdi`, found by moving the pointer along its first row of
  // content (a toolbar) or down it.
  ImVec2 ogeyeGel(const char* pencereAdi, const char* oge, bool satir) {
    ImGuiWindow* w = ImGui::FindWindowByName(pencereAdi);
    if (!w) return ImVec2(-1, -1);
    const ImGuiID id = ImHashStr(oge, 0, w->ID);
    const ImVec2 a =
        satir ? ImVec2(w->Pos.x + 2, w->DC.CursorStartPos.y + 8.0f) : ImVec2(w->Pos.x + 40, w->Pos.y);
    const float uzunluk = satir ? w->Size.x + 200.0f : w->Size.y;
    for (float k = 0; k < uzunluk; k += 3.0f) {
      const ImVec2 n = satir ? ImVec2(a.x + k, a.y) : ImVec2(a.x, a.y + k);
      git(n);
      if (ImGui::GetCurrentContext()->HoveredId == id) return n;
    }
    return ImVec2(-1, -1);
  }
  void git(ImVec2 s, int kare = 1) {
    fareGit(p->pencere, s.x, s.y);
    kareler(*p, kare);
  }
  // A click is a press and a release one frame (1/60 s of the driven clock) apart.
  void tikla(ImVec2 s, uint32_t basma = pm::SolBasildi) {
    git(s, 2);  // the editor snaps at the new position before the click
    fareTusu(p->pencere, basma, s.x, s.y);
    kareler(*p, 1);
    fareTusu(p->pencere, basma + 1, s.x, s.y);
    kareler(*p, 1);
  }
  // The Sketcher panel's constraint list (a child window), or null while none is drawn.
  static ImGuiWindow* kisitListesi() {
    for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
      if (std::string(w->Name).rfind("Sketcher/##kisitListe", 0) == 0) return w;
    return nullptr;
  }
  // The value field of a driving dimension in the Sketcher panel's list, found with the pointer.
  ImVec2 olcuAlani(uint32_t kisit) {
    // The list sits low in the panel and the dimensions come last in it: the wheel over the panel,
    // then over the list, brings them into view.
    auto tekerlek = [&](ImGuiWindow* w) {
      git(ImVec2(w->Pos.x + w->Size.x * 0.5f, w->Pos.y + std::min(w->Size.y * 0.5f, 40.0f)));
      p->pencere.mesajIsle(pm::Tekerlek, std::bit_cast<uint32_t>(-30.0f), 0);
      kareler(*p, 3);
    };
    ImGuiWindow* panel = ImGui::FindWindowByName("Sketcher");
    if (!panel) return ImVec2(-1, -1);
    tekerlek(panel);
    auto listeyiBul = [this] { return kisitListesi(); };
    ImGuiWindow* liste = listeyiBul();
    if (!liste) return ImVec2(-1, -1);
    tekerlek(liste);
    // From the list's end upwards, a wheel step at a time, for a dimension further up a long list.
    for (int adim = 0; adim < 24; ++adim) {
      liste = listeyiBul();
      const int n = static_cast<int>(kisit);
      const ImGuiID id = ImHashStr("##deger", 0, ImHashData(&n, sizeof n, liste->ID));
      for (float y = liste->Pos.y + 2; y < liste->Pos.y + liste->Size.y; y += 3.0f) {
        const ImVec2 q(liste->Pos.x + liste->Size.x - 70.0f, y);
        git(q);
        if (ImGui::GetCurrentContext()->HoveredId == id) return q;
      }
      if (liste->Scroll.y <= 0.0f) break;
      git(ImVec2(liste->Pos.x + liste->Size.x * 0.5f, liste->Pos.y + liste->Size.y * 0.5f));
      p->pencere.mesajIsle(pm::Tekerlek, std::bit_cast<uint32_t>(1.0f), 0);
      kareler(*p, 3);
    }
    return ImVec2(-1, -1);
  }
  // A click with Ctrl held: Ctrl goes down before the press and up after the release; the button
  // messages carry it, as the platform reports them.
  void ctrlTikla(ImVec2 q) {
    auto tusMesaji = [&](uint32_t mesaj, int32_t bitler) {
      const int64_t lp = static_cast<int64_t>((static_cast<uint64_t>(GLFW_KEY_LEFT_CONTROL) << 32) |
                                              static_cast<uint32_t>(bitler));
      p->pencere.mesajIsle(mesaj, static_cast<uint32_t>(tus::Ctrl), lp);
    };
    git(q, 2);
    tusMesaji(pm::TusBasildi, 0);
    kareler(*p, 1);
    p->pencere.mesajIsle(pm::SolBasildi, pm::DEGISTIRICI_CTRL, konumPaketle(q.x, q.y));
    kareler(*p, 1);
    p->pencere.mesajIsle(pm::SolBirakildi, pm::DEGISTIRICI_CTRL, konumPaketle(q.x, q.y));
    kareler(*p, 1);
    tusMesaji(pm::TusBirakildi, pm::DEGISTIRICI_CTRL);
    kareler(*p, 1);
  }
  // A constraint button of the Sketcher panel (54 px wide, four to a row; `sira` is its place),
  // found with the pointer down its column, and clicked.
  bool kisitDugmesi(const char* etiket, int sira) {
    // Where a button was found last time is tried first (the panel may still be scrolled as then).
    if (ImGuiWindow* w = ImGui::FindWindowByName("Sketcher"); w && dugmeYeri.y > 0.0f) {
      git(ImVec2(w->DC.CursorStartPos.x +
                     static_cast<float>(sira % 4) * (54.0f + ImGui::GetStyle().ItemSpacing.x) + 27.0f,
                 dugmeYeri.y),
          2);
      if (ImGui::GetCurrentContext()->HoveredId == ImHashStr(etiket, 0, w->ID)) {
        tikla(ImGui::GetIO().MousePos);
        return true;
      }
    }
    paneliKaydir(30.0f);  // from the top, a wheel step at a time down to the buttons
    for (int adim = 0; adim < 12; ++adim) {
      ImGuiWindow* w = ImGui::FindWindowByName("Sketcher");
      if (!w) return false;
      const ImGuiID id = ImHashStr(etiket, 0, w->ID);
      const float x = w->DC.CursorStartPos.x +
                      static_cast<float>(sira % 4) * (54.0f + ImGui::GetStyle().ItemSpacing.x) + 27.0f;
      for (float y = w->Pos.y + 20.0f; y < w->Pos.y + w->Size.y; y += 3.0f) {
        git(ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId != id) continue;
        dugmeYeri = ImVec2(x, y);
        tikla(ImVec2(x, y));
        return true;
      }
      paneliKaydir(-2.0f);
    }
    ADD_FAILURE() << "the panel's button " << etiket;
    return false;
  }
  ImVec2 dugmeYeri{-1.0f, -1.0f};
  // The wheel over the Sketcher panel's heading: positive scrolls up, negative down.
  void paneliKaydir(float adim) {
    ImGuiWindow* w = ImGui::FindWindowByName("Sketcher");
    if (!w) return;
    git(ImVec2(w->Pos.x + w->Size.x * 0.5f, w->Pos.y + std::min(w->Size.y * 0.5f, 40.0f)));
    p->pencere.mesajIsle(pm::Tekerlek, std::bit_cast<uint32_t>(adim), 0);
    kareler(*p, 3);
  }
  // A dimension's value typed over in the panel's list and taken with Enter.
  void olcuYaz(uint32_t kisit, std::u32string_view deger) {
    const ImVec2 alan = olcuAlani(kisit);
    ASSERT_GE(alan.x, 0.0f) << "the dimension's value field in the panel";
    tikla(alan);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    ctrlTus('A', GLFW_KEY_A);
    yaz(p->pencere, deger);
    kareler(*p, 1);
    tusBas(p->pencere, tus::Giris, GLFW_KEY_ENTER);
    kareler(*p, 2);
  }
  // The camera put at its glide target at once, so that screen points hold.
  void kameraHedefte() {
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe(), k.fovDerece(), k.ortografik());
    kareler(*p, 2);
  }
  // Screen pixels of one sketch millimetre.
  float pikselMm() {
    const ImVec2 a = ekran(0, 0), b = ekran(1, 0);
    return std::hypot(b.x - a.x, b.y - a.y);
  }
  // Whether a screen point lies inside the 3D view.
  bool gorunumde(ImVec2 q) {
    return q.x > d().gorunumX && q.y > d().gorunumY && q.x < d().gorunumX + d().gorunumGenislik &&
           q.y < d().gorunumY + d().gorunumYukseklik;
  }
  // A key with Ctrl held, as GLFW reports the chord.
  void ctrlTus(int32_t vk, int glfw) {
    kareler(*p, 1);
    ctrlIleBas(p->pencere, vk, glfw);
    kareler(*p, 2);
  }
  double uzunluk(uint32_t id) {
    return std::hypot(eskiz().noktaX(id, 1) - eskiz().noktaX(id, 0),
                      eskiz().noktaY(id, 1) - eskiz().noktaY(id, 0));
  }
  const gt::EskizKisit* kisitBul(uint32_t tip, uint32_t eleman) {
    for (const gt::EskizKisit& k : eskiz().kisitlar())
      if (k.tip == tip && k.elemanlar == std::vector<uint32_t>{eleman}) return &k;
    return nullptr;
  }
  std::vector<const gt::EskizGeometri*> turden(uint32_t tip) {
    std::vector<const gt::EskizGeometri*> v;
    for (const gt::EskizGeometri& g : eskiz().geometriler())
      if (g.tip == tip) v.push_back(&g);
    return v;
  }
  // The camera put at its glide target, at the distance that shows `piksel` screen pixels to the
  // sketch millimetre.
  void olcekAyarla(float piksel) {
    kameraHedefte();
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), k.hedefMerkez(), k.hedefMesafe() * pikselMm() / piksel, k.fovDerece(),
                  k.ortografik());
    kareler(*p, 2);
  }
  // The view centred on the sketch point (u, v) at `piksel` screen pixels to the millimetre.
  void bak(double u, double v, float piksel) {
    kameraHedefte();
    Kamera& k = belge().kamera;
    k.durumAyarla(k.hedefYon(), d().baglam->duzlemdenDunyaya(destek(), u, v), k.hedefMesafe(), k.fovDerece(),
                  k.ortografik());
    kareler(*p, 2);
    olcekAyarla(piksel);
  }
  // A click on the sketch point (u, v), a moment after the last click so that two are never one
  // double click.
  void noktayaTikla(double u, double v) {
    saat.ilerle(std::chrono::milliseconds(400));
    tikla(ekran(u, v));
  }
  void noktayaCtrlTikla(double u, double v) {
    saat.ilerle(std::chrono::milliseconds(400));
    ctrlTikla(ekran(u, v));
  }
  // Screen pixel of a world point.
  ImVec2 dunyaEkrani(const Vec3<float>& w) {
    const ArayuzDurumu& a = d();
    const Mat4<float> vp = belge().kamera.izdusum(a.gorunumOrani) * belge().kamera.gorunumMatrisi();
    ImVec2 s(-1, -1);
    EXPECT_TRUE(ekranaIzdusur(vp, w, a.gorunumX, a.gorunumY, static_cast<float>(a.gorunumGenislik),
                              static_cast<float>(a.gorunumYukseklik), s));
    return s;
  }
  // The button `etiket` of the window whose identity is `kimlik` ("###feat_7"), found by moving
  // the pointer down the window 40 pixels from its left, and clicked; false when it is not there.
  bool pencereDugmesi(const std::string& kimlik, const char* etiket) {
    kareler(*p, 3);  // a window opened by a command is drawn from the next frame on
    ImGuiWindow* w = nullptr;
    for (ImGuiWindow* x : ImGui::GetCurrentContext()->Windows) {
      const std::string ad = x->Name;
      if (x->Active && ad.size() >= kimlik.size() &&
          ad.compare(ad.size() - kimlik.size(), kimlik.size(), kimlik) == 0)
        w = x;
    }
    if (!w) return false;
    const ImGuiID id = ImHashStr(etiket, 0, w->ID);
    // A page at a time down a window taller than the screen leaves it.
    for (float kaydirma = 0.0f;; kaydirma += w->Size.y - 120.0f) {
      ImGui::SetScrollY(w, kaydirma);
      kareler(*p, 1);
      for (float y = w->Pos.y + 4.0f; y < w->Pos.y + w->Size.y; y += 4.0f) {
        git(ImVec2(w->Pos.x + 40.0f, y));
        if (ImGui::GetCurrentContext()->HoveredId != id) continue;
        saat.ilerle(std::chrono::milliseconds(400));
        tikla(ImVec2(w->Pos.x + 40.0f, y));
        return true;
      }
      if (kaydirma >= w->ScrollMax.y) return false;
    }
  }
  // The screen point of a geometry's point role lies on the clicked pixel.
  void ayniNokta(uint32_t id, int rol, ImVec2 beklenen) {
    const ImVec2 e = ekran(eskiz().noktaX(id, rol), eskiz().noktaY(id, rol));
    EXPECT_NEAR(e.x, beklenen.x, 1.0f) << "geometry " << id << " role " << rol;
    EXPECT_NEAR(e.y, beklenen.y, 1.0f) << "geometry " << id << " role " << rol;
  }
};

}  // namespace zerka::pencere_test
