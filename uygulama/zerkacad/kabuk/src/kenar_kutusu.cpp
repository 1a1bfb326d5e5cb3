#include "zerka/kabuk/kenar_kutusu.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>

#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/baglam/uygulama_baglam.h"

namespace zerka {

void KenarIslemi::uygula(Cekirdek&, OlayGunlugu&) {
  if (uygulandi) {
    govdeleriYaz(true);
    return;
  }
  uygulandi = true;
  for (const SecimOgesi& o : sahne->secim()) {
    if (o.alt == 0) continue;
    if (std::any_of(govdeler_.begin(), govdeler_.end(), [&](const Govde& g) { return g.varlik == o.varlik; }))
      continue;
    if (const Dugum* d = sahne->dugum(o.varlik)) govdeler_.push_back({o.varlik, d->tip, d->tip, d->govde, nullptr});
  }
  sayi = sahne->pahYuvarlatmaUygula(deger, yuvarlat);
  if (sayiCikti) *sayiCikti = sayi;
  sayiCikti = nullptr;
  // Keep only the bodies that changed.
  std::erase_if(govdeler_, [&](Govde& g) {
    const Dugum* d = sahne->dugum(g.varlik);
    if (!d || d->govde == g.once) return true;
    g.tipSonra = d->tip;
    g.sonra = d->govde;
    return false;
  });
}

void KenarIslemi::geriAl(Cekirdek&, OlayGunlugu&) { govdeleriYaz(false); }

void KenarIslemi::govdeleriYaz(bool sonra) {
  for (const Govde& g : govdeler_) {
    Dugum* d = sahne->dugum(g.varlik);
    if (!d) continue;
    d->tip = sonra ? g.tipSonra : g.tipOnce;
    d->govde = sonra ? g.sonra : g.once;
    sahne->geometriGuncelle(*d);
  }
}

int seciliKenarSayisi(Sahne& sahne) {
  const auto& secim = sahne.secim();
  return static_cast<int>(std::count_if(secim.begin(), secim.end(), [](const SecimOgesi& o) { return o.alt != 0; }));
}

KenarSonucu kenarIsleminiUygula(Cekirdek& cekirdek, Sahne& sahne, const char* degerMetni, bool yuvarlat) {
  const double deger = std::strtod(degerMetni, nullptr);  // the leading number; 0 without one
  if (seciliKenarSayisi(sahne) == 0) return {"Önce kenar seçin (Kenar seçim kipi)", false};
  if (!(deger > 1e-9)) return {"Geçerli bir değer girin", false};
  auto islem = std::make_unique<KenarIslemi>(&sahne, deger, yuvarlat);
  int sayi = 0;
  islem->sayiCikti = &sayi;
  cekirdek.islemUygula(std::move(islem));
  if (sayi < 1) return {"İşlem başarısız (kenar/değer geçersiz veya OCCT reddetti)", false};
  return {yuvarlat ? "Kenar yuvarlatıldı" : "Pah kırıldı", true};
}

void pahKutusuCiz(ArayuzDurumu& d, UygulamaBaglam& b) {
  if (!d.pahKutusuAcik || !d.belge) return;
  const bool yuvarlat = d.pahKutusuYaricap;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowSize(ImVec2(260.0f, 0.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f - 130.0f, 96.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.96f);
  if (ImGui::Begin(yuvarlat ? "Kenar Yuvarlat (3B)" : "Pah (3B)", &d.pahKutusuAcik, ImGuiWindowFlags_NoCollapse)) {
    Sahne& sahne = d.belge->sahne;
    ImGui::TextDisabled("%d kenar seçili", seciliKenarSayisi(sahne));
    ImGui::SetNextItemWidth(120.0f);
    bool uygula = ImGui::InputText(yuvarlat ? "Yarıçap" : "Mesafe", d.pahDegeri, sizeof d.pahDegeri,
                                   ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Spacing();
    uygula = ImGui::Button("Uygula") || uygula;
    ImGui::SameLine();
    if (ImGui::Button("Kapat")) d.pahKutusuAcik = false;
    if (uygula) {
      const KenarSonucu s = kenarIsleminiUygula(d.belge->cekirdek, sahne, d.pahDegeri, yuvarlat);
      if (b.mesajGoster) b.mesajGoster(s.mesaj);
      if (s.kapat) d.pahKutusuAcik = false;
    }
  }
  ImGui::End();
}

}  // namespace zerka
