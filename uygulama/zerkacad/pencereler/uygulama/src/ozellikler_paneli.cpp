#include "zerka/pencereler/ozellikler_paneli.h"

#include <imgui.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/dokuman_nesnesi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/gosterim.h"

namespace zerka {

namespace {

struct TipGorunumu {
  const char* simge;
  const char* ad;
};
constexpr TipGorunumu TIPLER[] = {
    {"◼", "Kutu"},    {"▮", "Silindir"},   {"●", "Küre"},        {"▲", "Koni"},   {"∪", "Birleşim"},
    {"∖", "Çıkarma"}, {"∩", "Kesişim"},    {"▣", "İthal Gövde"}, {"◇", "Düzlem"}, {"→", "Eksen"},
    {"✎", "Sketch"},  {"⚙", "Takım Yolu"}, {"〜", "Eğri"},       {"▱", "Yüzey"},  {"✛", "Eksen Sistemi"}};
constexpr size_t TIP_SAYISI = sizeof(TIPLER) / sizeof(TIPLER[0]);

// Lets the text field grow its string while the user types.
int metinBoyutla(ImGuiInputTextCallbackData* v) {
  if (v->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    auto* metin = static_cast<std::string*>(v->UserData);
    metin->resize(static_cast<size_t>(v->BufTextLen));
    v->Buf = metin->data();
  }
  return 0;
}

// The row whose last typed number was refused (by the widget's id) and why: shown under the row
// until a number typed there is taken.
std::unordered_map<ImGuiID, std::string>& redNedenleri() {
  static std::unordered_map<ImGuiID, std::string> h;
  return h;
}

// A number refused by the row's check: the row keeps its value, the reason goes under it, to a
// toast and to the status bar (once for the same reason).
bool sayiRed(const Ozellik& o, double deger, const std::function<void(std::string)>& mesaj) {
  const ImGuiID id = ImGui::GetItemID();
  const std::string neden = o.sayiDenetle ? o.sayiDenetle(deger) : std::string();
  if (neden.empty()) {
    redNedenleri().erase(id);
    return false;
  }
  auto it = redNedenleri().find(id);
  if (it == redNedenleri().end() || it->second != neden) {
    ui::bildirimEkle(neden.c_str(), 3, 5.0f);
    if (mesaj) mesaj(neden);
  }
  redNedenleri()[id] = neden;
  return true;
}

void redNedeniCiz(ImGuiID id) {
  auto it = redNedenleri().find(id);
  if (it == redNedenleri().end()) return;
  ImGui::PushTextWrapPos(0.0f);
  ImGui::TextColored(ImVec4(1.0f, 0.42f, 0.38f, 1.0f), "⚠ %s", it->second.c_str());
  ImGui::PopTextWrapPos();
}

// Draws the row's widget (read-only rows as disabled text or disabled widgets); true when the
// value changed this frame. Setters run only for editable rows that have one; a number the row's
// check refuses is not set.
bool satirCiz(const Ozellik& o, const std::function<void(std::string)>& mesaj) {
  const bool yazilir = !o.saltOkunur;
  switch (o.tur) {
    case OzellikTuru::Sayi: {
      const double d = o.sayiAl ? o.sayiAl() : 0.0;
      if (!yazilir || !o.sayiAyarla) {
        ImGui::TextDisabled("%s: %.3f", o.ad.c_str(), d);
        return false;
      }
      float f = static_cast<float>(d);
      const bool degisti = ImGui::DragFloat(o.ad.c_str(), &f, 0.05f, 0.0f, 0.0f, "%.3f");
      if (!degisti || sayiRed(o, static_cast<double>(f), mesaj)) return false;
      o.sayiAyarla(static_cast<double>(f));
      return true;
    }
    case OzellikTuru::Metin: {
      const std::string m = o.metinAl ? o.metinAl() : std::string();
      if (!yazilir || !o.metinAyarla) {
        ImGui::TextDisabled("%s: %s", o.ad.c_str(), m.c_str());
        return false;
      }
      // The field grows with the text: a long value is neither cut nor split inside a character,
      // so an edit never loses its end.
      std::string metin = m;
      if (!ImGui::InputText(o.ad.c_str(), metin.data(), metin.capacity() + 1,
                            ImGuiInputTextFlags_CallbackResize, metinBoyutla, &metin))
        return false;
      o.metinAyarla(metin);
      return true;
    }
    case OzellikTuru::Mantiksal: {
      bool b = o.boolAl ? o.boolAl() : false;
      ImGui::BeginDisabled(!yazilir || !o.boolAyarla);
      const bool degisti = ImGui::Checkbox(o.ad.c_str(), &b);
      ImGui::EndDisabled();
      if (!degisti || !yazilir || !o.boolAyarla) return false;
      o.boolAyarla(b);
      return true;
    }
    case OzellikTuru::Konum:
    case OzellikTuru::Renk: {
      const Vec3<float> v = o.vecAl ? o.vecAl() : Vec3<float>{0.0f, 0.0f, 0.0f};
      float f[3] = {v.x, v.y, v.z};
      ImGui::BeginDisabled(!yazilir || !o.vecAyarla);
      const bool degisti = o.tur == OzellikTuru::Konum
                               ? ImGui::DragFloat3(o.ad.c_str(), f, 0.05f, 0.0f, 0.0f, "%.3f")
                               : ImGui::ColorEdit3(o.ad.c_str(), f, ImGuiColorEditFlags_NoAlpha);
      ImGui::EndDisabled();
      if (!degisti || !yazilir || !o.vecAyarla) return false;
      o.vecAyarla({f[0], f[1], f[2]});
      return true;
    }
    default:
      ImGui::TextDisabled("%s", o.ad.c_str());
      return false;
  }
}

}  // namespace

namespace {
bool tipVar(DugumTip tip) { return tip >= 0 && static_cast<size_t>(tip) < TIP_SAYISI; }
}  // namespace

const char* dugumTipSimgesi(DugumTip tip) { return tipVar(tip) ? TIPLER[tip].simge : "◆"; }
const char* dugumTipAdi(DugumTip tip) { return tipVar(tip) ? TIPLER[tip].ad : "Düğüm"; }

DugumBasligi dugumBasligi(const UygulamaBaglam& b, const Dugum& dugum) {
  // A feature's result is named by its feature's kind, not as an imported body.
  if (b.partDesign)
    if (const parca::Feature* f = b.partDesign->featureBul(b.partDesign->sonucSahibi(dugum.varlik)))
      if (const parca::FeatureTanim* t = parca::featureTanimBul(f->tip()))
        return {t->simge.c_str(), t->ad.c_str()};
  return {dugumTipSimgesi(dugum.tip), dugumTipAdi(dugum.tip)};
}

void ozelliklerPaneliCiz(UygulamaBaglam& b, float ekranGenisligi) {
  Sahne& sahne = *b.sahne;
  const std::vector<VarlikId> secili = sahne.seciliVarliklar();
  const VarlikId gosterilen = secili.empty() ? VARLIK_YOK : secili.back();
  const Dugum* dugum = sahne.dugum(gosterilen);

  bool& acik = *b.ozelliklerAcik;
  bool* oncekiKare = b.ozelliklerOncekiKare;
  if (!acik) {
    if (oncekiKare) *oncekiKare = false;
    return;
  }
  if (oncekiKare && !*oncekiKare) ImGui::SetNextWindowFocus();
  ImGui::SetNextWindowSize(ImVec2(320.0f, 420.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(ekranGenisligi - 340.0f, 70.0f), ImGuiCond_FirstUseEver);
  ui::ustteTutPencereSinifi(b.ozelliklerUstte && *b.ozelliklerUstte);
  if (ImGui::Begin("Özellikler", &acik)) {
    if (b.ozelliklerUstte) ui::ustteTutDugmesi("ozellik", b.ozelliklerUstte);
    DokumanNesnesi* nesne = dugum ? nesneBul(b.cekirdek->dunya(), gosterilen) : nullptr;
    if (!nesne) {
      ImGui::TextDisabled("Seçili gövde yok.");
    } else {
      const DugumBasligi t = dugumBasligi(b, *dugum);
      ImGui::Text("%s  %s  —  %s", t.simge, nesne->ad().c_str(), t.ad);
      ImGui::Separator();
      // The state before anything this frame changes: the before state of an edit that starts now.
      const AnlikGoruntu once = sahne.anlikGoruntu(gosterilen);
      const std::vector<Ozellik> satirlar = nesne->ozellikler(b.cekirdek->dunya());
      for (size_t i = 0; i < satirlar.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        // A row that moves the body (its position, its turn) says so at once, as every move does:
        // sections and analyses on it follow while the value is dragged or typed.
        const bool degisti = satirCiz(satirlar[i], b.mesajGoster);
        const ImGuiID satir = ImGui::GetItemID();
        if (degisti)
          if (const Dugum* d = sahne.dugum(gosterilen); d && !(d->donusum == once.donusum))
            b.cekirdek->olaylar().yayinla(DonusumDegisti{gosterilen});
        if (ImGui::IsItemActivated() && b.ozellikDuzenleme) *b.ozellikDuzenleme = once;
        if (ImGui::IsItemDeactivatedAfterEdit() && b.ozellikDuzenleme &&
            b.ozellikDuzenleme->varlik == gosterilen) {
          b.cekirdek->islemUygula(
              std::make_unique<DuzenleIslem>(b.sahne, *b.ozellikDuzenleme, sahne.anlikGoruntu(gosterilen)));
        }
        redNedeniCiz(satir);
        ImGui::PopID();
      }
    }
  }
  ImGui::End();
  if (oncekiKare) *oncekiKare = acik;
}

void ZerkaOzelliklerPanel::ciz(UygulamaBaglam& baglam) {
  ozelliklerPaneliCiz(baglam, ImGui::GetIO().DisplaySize.x);
}

}  // namespace zerka
