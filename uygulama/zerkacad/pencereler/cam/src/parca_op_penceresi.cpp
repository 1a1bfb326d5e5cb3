// The window of one part operation (a machining set-up): the machining axis system, machine and
// controller, work offset, motion and safety values, the stock and the fixture.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "cam_ic.h"
#include "zerka/cam/cam_secim.h"
#include "zerka/cam/katalog.h"
#include "zerka/pencereler/cam/cam_ortak.h"
#include "zerka/pencereler/cam/cam_pencereleri.h"
#include "zerka/pencereler/cam/eksen_pencereleri.h"
#include "zerka/ui/gosterim.h"

namespace zerka::cam_pencere {

namespace {

// Holds the open flag of each set-up window by id. Being a function static, it is shared by the
// functions at the end that open, close and draw the windows.
std::unordered_map<uint32_t, bool>& acikPencereler() {
  static std::unordered_map<uint32_t, bool> h;
  return h;
}
// The pin flag lives in a map of its own, so it survives closing the window:
// parcaOpPencereleriniKapat clears just the open flags. A set-up asked for the first time starts
// unpinned.
bool& ustteBayragi(uint32_t k) {
  static std::unordered_map<uint32_t, bool> h;
  return h[k];
}

bool secimCalisiyor(cam::CamSistemi& cam, uint32_t po, uint8_t hedef) {
  const cam::CamSecimSistemi& s = cam.secimSistemi();
  return s.hedef == hedef && s.partOpId == po;
}

// Draws the pick button beside the field before it. Callers give one of the two callbacks and null
// for the other: a point callback with target 5, a body callback with target 9.
void hedefDugmesi(cam::CamSistemi& cam, uint32_t po, const char* id, const char* ipucu, uint8_t hedef,
                  cam::CamSecimSistemi::GovdeGeriCagir govde, cam::CamSecimSistemi::NoktaGeriCagir nokta) {
  ImGui::SameLine();
  ImGui::PushID(id);
  // Read once, before the button. The click can start a pick and so change the answer, and asking
  // again for the pop would unbalance ImGui's style stack.
  const bool etkin = secimCalisiyor(cam, po, hedef);
  if (etkin) ImGui::PushStyleColor(ImGuiCol_Button, kEtkinDugme);
  if (ImGui::SmallButton("🎯"))
    cam.secimSistemi().parcaOpSecimBaslat(po, hedef, std::move(govde), std::move(nokta), {});
  if (etkin) ImGui::PopStyleColor();
  ImGui::PopID();
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", ipucu);
}

// Pick callbacks look the set-up up by id when the click comes.
template <class F>
cam::CamSecimSistemi::NoktaGeriCagir noktaIle(cam::CamSistemi& cam, uint32_t po, F f) {
  // The callback keeps the address of the CamSistemi, which therefore has to outlive the pick. The
  // set-up itself may be deleted meanwhile: the lookup then gives null and the click does nothing.
  cam::CamSistemi* c = &cam;
  return [c, po, f](Vec3<double> nokta, Vec3<double> normal) {
    if (cam::PartOperasyon* p = c->parcaOpBul(po)) f(*p, nokta, normal);
  };
}
template <class F>
cam::CamSecimSistemi::GovdeGeriCagir govdeIle(cam::CamSistemi& cam, uint32_t po, F f) {
  cam::CamSistemi* c = &cam;
  return [c, po, f](unsigned varlik) {
    if (cam::PartOperasyon* p = c->parcaOpBul(po)) f(*p, varlik);
  };
}

// Edits a string through a fixed buffer. utf8Kes shortens the copy to kAdSiniri, which leaves room
// for the terminator copied with it. metin is replaced only on an edit, so a longer name stays
// whole until someone types in the box.
bool adKutusu(const char* etiket, std::string& metin) {
  char t[kAdSiniri + 1];
  const std::string k = utf8Kes(metin, kAdSiniri);
  std::memcpy(t, k.c_str(), k.size() + 1);
  if (!ImGui::InputText(etiket, t, sizeof t)) return false;
  metin = t;
  return true;
}

// A combo over the values 0 to adet - 1, with names from a function instead of a list. adet has to
// fit what ad can name.
template <class Ad>
void adCombo(const char* etiket, uint8_t& alan, int adet, Ad ad) {
  if (ImGui::BeginCombo(etiket, ad(alan))) {
    for (int i = 0; i < adet; ++i)
      if (ImGui::Selectable(ad(uint8_t(i)), alan == i)) alan = uint8_t(i);
    ImGui::EndCombo();
  }
}

void eksenBolumu(cam::CamSistemi& cam, cam::PartOperasyon& p) {
  if (!ImGui::CollapsingHeader("İşleme Ekseni (Machining Axis System)", ImGuiTreeNodeFlags_DefaultOpen))
    return;
  ImGui::TextColored(kSonuk, "G-kod bu eksen sistemine göre üretilir");
  mmSurukle3("Origin", p.orijin, 0.1f, "%.2f");
  hedefDugmesi(
      cam, p.kimlik, "axO", "Sahnede yüze tıkla → origin yüz merkezine oturur", 5, nullptr,
      noktaIle(cam, p.kimlik, [](cam::PartOperasyon& x, Vec3<double> n, Vec3<double>) { x.orijin = n; }));
  mmSurukle3("Z Ekseni", p.zEkseni, 0.01f, "%.3f");
  // Must be read before the pick button is drawn, since ImGui answers for the last item and would
  // then speak of the button.
  const bool zBitti = ImGui::IsItemDeactivatedAfterEdit();
  // The origin moves only when the alignment succeeded, so a face without a usable normal changes
  // neither the axes nor the origin.
  hedefDugmesi(cam, p.kimlik, "axZ", "Sahnede yüze tıkla → Z ekseni yüz normaline hizalanır", 5, nullptr,
               noktaIle(cam, p.kimlik, [](cam::PartOperasyon& x, Vec3<double> n, Vec3<double> normal) {
                 // The frame stays orthonormal: G-code is never written in a skewed frame.
                 if (cerceveyiZyeHizala(x, normal)) x.orijin = n;
               }));
  mmSurukle3("X Ekseni", p.xEkseni, 0.01f, "%.3f");
  // The axes the program is written in: Z as typed, X made square to it, Y = Z × X. A typed axis
  // is squared once it is entered; Y is never typed.
  if (zBitti || ImGui::IsItemDeactivatedAfterEdit()) {
    const cam::EksenTakimi e = cam::kurulumEksenleri(p);
    p.zEkseni = e.z;
    p.xEkseni = e.x;
  }
  // Worked out anew in each frame the section is open, so Y follows even while X or Z is still
  // being typed. The typed values themselves are left alone until the entry ends.
  const cam::EksenTakimi e = cam::kurulumEksenleri(p);
  p.yEkseni = e.y;
  // Adding 0.0 turns a negative zero into a plain one, which would otherwise print as -0.000.
  ImGui::TextColored(kSonuk, "Y Ekseni (Z × X): %.3f, %.3f, %.3f", e.y.x + 0.0, e.y.y + 0.0, e.y.z + 0.0);
}

void makineBolumu(cam::PartOperasyon& p) {
  if (!ImGui::CollapsingHeader("Makine", ImGuiTreeNodeFlags_DefaultOpen)) return;
  adKutusu("Makine Adı", p.makineAdi);
  adCombo("Kinematik", p.kinematik, 3, cam::kinematikAdi);
  adCombo("Kontrolcü (Post)", p.kontrolcu, 4, cam::kontrolcuAdi);
}

void isOfsetiBolumu(const cam::CamSistemi& cam, cam::PartOperasyon& p) {
  if (!ImGui::CollapsingHeader("Work Offset", ImGuiTreeNodeFlags_DefaultOpen)) return;
  adCombo("Çalışma Sıfırı", p.isOfseti, 6, cam::isOfsetiAdi);
  if (const std::string u = cam.isSifiriUyarisi(p); !u.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, kKirmizi);
    ImGui::TextWrapped("%s", u.c_str());
    ImGui::PopStyleColor();
  }
}

void hareketBolumu(cam::PartOperasyon& p) {
  if (!ImGui::CollapsingHeader("Hareket / Güvenlik", ImGuiTreeNodeFlags_DefaultOpen)) return;
  mmSurukle("Hızlı Hareket (mm/dk)", p.hizliHareket, 100, "%.0f");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Rapid rate — takımın işlemesiz hareket hızı");
  mmSurukle3("Takım Değişim Poz.", p.takimDegisimPozisyonu, 0.5f, "%.1f");
  mmSurukle("Spindle Min (rpm)", p.devirMin, 10, "%.0f");
  mmSurukle("Spindle Maks (rpm)", p.devirMaks, 100, "%.0f");
  ImGui::Checkbox("Soğutma (flood) varsayılan açık", &p.sogutma);
  mmSurukle("Güvenlik Düzlemi (Z)", p.guvenlikDuzlemi, 0.5f, "%.2f");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Clearance Z — güvenli hızlı hareket düzlemi");
}

void stokBolumu(cam::CamSistemi& cam, cam::PartOperasyon& p) {
  if (!ImGui::CollapsingHeader("Stok (Kütük)", ImGuiTreeNodeFlags_DefaultOpen)) return;
  cam::Stok& s = p.stok;
  adCombo("Tip", s.tip, 3, cam::stokTipAdi);
  // Every size and place of the stock is checked as a whole: positive, and around the part.
  const cam::Stok eski = s;
  // Hands denetliAlan the field, the check of the whole stock and the way back to eski. eski was
  // copied after the type combo, so going back never undoes a change of type.
  const auto denetli = [&](const std::function<bool()>& alan) {
    denetliAlan(
        alan, [&] { return cam.stokHatasi(p); }, [&] { s = eski; });
  };
  if (s.tip == 0) {
    denetli([&] { return mmSurukle3("Boyut (X/Y/Z)", s.boyut, 0.5f, "%.2f"); });
  } else if (s.tip == 1) {
    // Type 1 keeps its diameter in boyut.x and its length in boyut.z; boyut.y is neither shown nor
    // changed.
    denetli([&] { return mmSurukle("Çap (mm)", s.boyut.x, 0.5f, "%.2f"); });
    denetli([&] { return mmSurukle("Boy (mm)", s.boyut.z, 0.5f, "%.2f"); });
  } else {
    denetli([&] { return mmSurukle("Pay (mm)", s.pay, 0.1f, "%.2f"); });
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Kaynak gövde etrafına eklenecek malzeme payı");
    if (s.kaynakGovde != 0)
      ImGui::TextColored(kYesil, "● Kaynak Gövde: #%u", s.kaynakGovde);
    else
      ImGui::TextColored(kKirmizi, "● Kaynak Gövde: seçilmedi");
    hedefDugmesi(cam, p.kimlik, "stokGovde", "Sahnede kaynak gövdeye tıkla", 9,
                 govdeIle(cam, p.kimlik, [](cam::PartOperasyon& x, unsigned v) { x.stok.kaynakGovde = v; }),
                 nullptr);
  }
  // Its own id: the axis system above has an "Origin" field too.
  denetli([&] { return mmSurukle3("Origin##stok", s.orijin, 0.5f, "%.2f"); });
  ImGui::SeparatorText("Fikstür");
  // Zero means no fixture. The state is read once, so the text and the ✕ button agree within a
  // frame.
  const bool vardi = p.fikstur != 0;
  if (vardi)
    ImGui::TextColored(kYesil, "● Fikstür: ref #%u", p.fikstur);
  else
    ImGui::TextColored(kSonuk, "○ Fikstür: yok (opsiyonel)");
  hedefDugmesi(cam, p.kimlik, "fikstur", "Sahnede fikstür gövdesine tıkla", 9,
               govdeIle(cam, p.kimlik, [](cam::PartOperasyon& x, unsigned v) { x.fikstur = v; }), nullptr);
  if (vardi) {
    ImGui::SameLine();
    if (ImGui::SmallButton("✕##fikstur")) p.fikstur = 0;
  }
}

// Draws one set-up window and returns whether it stays open: false after its close button or after
// the set-up was deleted.
bool parcaOpPenceresiCiz(cam::CamSistemi& cam, cam::PartOperasyon& p) {
  const uint32_t k = p.kimlik;
  bool& ustte = ustteBayragi(k);
  char baslik[176];
  // ImGui takes the window's identity from the part after ###, so renaming the set-up does not
  // make it a new window and lose its place and size.
  std::snprintf(baslik, sizeof baslik, "⚙ %s###camparcaop_%u", utf8Kes(p.ad, 150).c_str(), k);
  camPenceresiYeri(ImVec2(400, 560));
  ui::ustteTutPencereSinifi(ustte);
  bool acik = true;
  if (ImGui::Begin(baslik, &acik, ImGuiWindowFlags_None)) {
    // The fields leave room beside them for the longest label, so no label is cut at any width.
    float etiket = 0.0f;
    for (const char* e : {"Hızlı Hareket (mm/dk)", "Güvenlik Düzlemi (Z)", "Takım Değişim Poz.", "Spindle Maks (rpm)",
                          "Kontrolcü (Post)", "Çalışma Sıfırı", "Boyut (X/Y/Z)"})
      etiket = std::max(etiket, ImGui::CalcTextSize(e).x);
    // A negative width leaves that many pixels free on the right: with a longest label of 150 and
    // a spacing of 4, the fields end 154 pixels before the edge.
    ImGui::PushItemWidth(-(etiket + ImGui::GetStyle().ItemInnerSpacing.x));
    char pin[32];
    std::snprintf(pin, sizeof pin, "camparcaop_%u", k);
    ui::ustteTutDugmesi(pin, &ustte);
    adAlani(p.ad);
    const bool aktif = cam.aktifParcaOp == k;
    if (aktif)
      ImGui::TextColored(kVurgu, "● Aktif parça operasyonu");
    else
      ImGui::TextColored(kSonuk, "○ Pasif");
    ImGui::TextColored(kSonuk, "%d operasyon bağlı",
                       static_cast<int>(p.operasyonlar.size() + p.islemler.size()));
    ImGui::Spacing();
    eksenBolumu(cam, p);
    makineBolumu(p);
    isOfsetiBolumu(cam, p);
    hareketBolumu(p);
    stokBolumu(cam, p);
    ImGui::Separator();
    if (!aktif) {
      if (ImGui::Button("◉ Aktif Yap", ImVec2(std::max(40.0f, ImGui::GetContentRegionAvail().x - 90), 0)))
        cam.aktifParcaOp = k;
      ImGui::SameLine();
    }
    const bool sil = ImGui::Button("🗑 Sil", ImVec2(-1, 0));
    ImGui::PopItemWidth();
    // The order matters. A pick running for this set-up is ended while the set-up still exists, p
    // must not be used after parcaOpSil, and End still has to close the Begin before the early
    // return.
    if (sil) {
      cam::CamSecimSistemi& s = cam.secimSistemi();
      if (s.aktif() && s.partOpId == k) s.secimBitir();
      cam.parcaOpSil(k);
      ImGui::End();
      return false;
    }
  }
  ImGui::End();
  return acik;
}

}  // namespace

// Turns the set-up's frame so that Z lies along n, keeping X as near to its old direction as it
// can. On false p is unchanged, since nothing is written before the last lines.
bool cerceveyiZyeHizala(cam::PartOperasyon& p, const Vec3<double>& n) {
  const double u = n.uzunluk();
  // Written as a negated comparison so that NaN is refused too; a zero or infinite length also
  // ends here, before the division.
  if (!(u > 1e-12) || !std::isfinite(u)) return false;
  const Vec3<double> z = n / u;
  // X: the old X without its part along the new Z; the old Y, then a world axis, when that vanishes.
  Vec3<double> x = p.xEkseni - z * p.xEkseni.nokta(z);
  if (!(x.uzunluk() > 1e-6) || !std::isfinite(x.uzunluk())) {
    const Vec3<double> y = p.yEkseni - z * p.yEkseni.nokta(z);
    // Y × Z gives X in a right-handed frame, so the old Y is kept. With the old X (1,0,0), the old
    // Y (0,1,0) and a new Z of (1,0,0), X becomes (0,0,-1) and Y comes out as (0,1,0) again. The
    // 0.9 limit picks a world axis that is not nearly parallel to Z.
    x = y.uzunluk() > 1e-6 ? y.capraz(z)
                           : (std::fabs(z.x) < 0.9 ? Vec3<double>{1, 0, 0} : Vec3<double>{0, 1, 0});
    // A world axis is generally not square to Z, so its part along Z is removed here; for Y × Z
    // this changes nothing.
    x = x - z * x.nokta(z);
  }
  x = x / x.uzunluk();
  p.zEkseni = z;
  p.xEkseni = x;
  p.yEkseni = z.capraz(x);
  return true;
}

}  // namespace zerka::cam_pencere

namespace zerka {

using namespace cam_pencere;

void camParcaOpPenceresiAc(uint32_t kimlik) { acikPencereler()[kimlik] = true; }

void cam_pencere::parcaOpPencereleriniKapat() { acikPencereler().clear(); }

void parcaOpPencereleriCiz(Cekirdek&, Sahne&, cam::CamSistemi& cam) {
  acikPencereleriCiz(
      acikPencereler(), [&](uint32_t k) { return cam.parcaOpBul(k); },
      [&](cam::PartOperasyon& p) { return parcaOpPenceresiCiz(cam, p); });
}

}  // namespace zerka
