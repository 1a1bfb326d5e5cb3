/*
 * Rounds or chamfers the picked edges of 3D bodies as undoable operations and draws the small
 * window that asks for the size. The window passes its text to kenarIsleminiUygula, which first
 * lets features take the edges on their result bodies, then gives the edges still selected to a
 * KenarIslemi. Both routes end in Cekirdek::islemUygula, so a mixed selection makes two
 * operations. The selection is the shared state: the feature step shrinks it and KenarIslemi reads
 * it on its first run, so it may be cleared only after both.
 */
#include "zerka/kabuk/kenar_kutusu.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/arayuz_durumu.h"
#include "zerka/parca/feature_islemleri.h"

namespace zerka {

// The first run computes the result from the live selection. Later runs (redo) only write the
// stored bodies back, because the selection may have changed since.
void KenarIslemi::uygula(Cekirdek&, OlayGunlugu&) {
  if (uygulandi) {
    govdeleriYaz(true);
    return;
  }
  uygulandi = true;
  for (const SecimOgesi& o : sahne->secim()) {
    if (o.alt == 0) continue;
    // One snapshot per body: three edges on one body and one on another give two entries.
    if (std::any_of(govdeler_.begin(), govdeler_.end(), [&](const Govde& g) { return g.varlik == o.varlik; }))
      continue;
    // The old body must be saved before the scene call below replaces it. The "after" half is only
    // filled in further down.
    if (const Dugum* d = sahne->dugum(o.varlik)) govdeler_.push_back({o.varlik, d->tip, d->tip, d->govde, nullptr});
  }
  sayi = sahne->pahYuvarlatmaUygula(deger, yuvarlat);
  if (sayiCikti) *sayiCikti = sayi;
  // The pointer aims at a local variable of the caller, and this operation can outlive that call,
  // so it is dropped after one write.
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

// Serves both undo and redo. Nodes are looked up by id each time, and one that no longer exists is
// skipped.
void KenarIslemi::govdeleriYaz(bool sonra) {
  for (const Govde& g : govdeler_) {
    Dugum* d = sahne->dugum(g.varlik);
    if (!d) continue;
    d->tip = sonra ? g.tipSonra : g.tipOnce;
    d->govde = sonra ? g.sonra : g.once;
    // Comes after both assignments so that the refresh sees the matching type and body.
    sahne->geometriGuncelle(*d);
  }
}

int seciliKenarSayisi(Sahne& sahne) {
  // Sub-element numbers are edges only while edges are picked: a face is no edge.
  if (sahne.kip() != secim_kipi::Kenar) return 0;
  const auto& secim = sahne.secim();
  return static_cast<int>(std::count_if(secim.begin(), secim.end(), [](const SecimOgesi& o) { return o.alt != 0; }));
}

namespace {

// Rounds or chamfers the selected edges that lie on features' result bodies, recorded on the
// features as one undoable step, and takes those edges out of the selection. The number of bodies
// changed.
int featureKenarlari(Cekirdek& cekirdek, Sahne& sahne, double deger, bool yuvarlat,
                     parca::PartDesignSistemi& pd) {
  if (sahne.kip() != secim_kipi::Kenar) return 0;
  std::vector<std::pair<VarlikId, std::vector<int32_t>>> gruplar;  // feature, edge numbers
  std::vector<SecimOgesi> kalan;
  for (const SecimOgesi& o : sahne.secim()) {
    // Whole bodies (alt 0) and edges on bodies without an owning feature go to kalan and stay
    // selected for the caller.
    const VarlikId sahip = o.alt != 0 ? pd.sonucSahibi(o.varlik) : VARLIK_YOK;
    if (sahip == VARLIK_YOK) {
      kalan.push_back(o);
      continue;
    }
    auto it = std::find_if(gruplar.begin(), gruplar.end(), [&](const auto& g) { return g.first == sahip; });
    // insert returns an iterator to the new group, so it stays valid even if the vector
    // reallocated.
    if (it == gruplar.end()) it = gruplar.insert(gruplar.end(), {sahip, {}});
    it->second.push_back(o.alt);
  }
  if (gruplar.empty()) return 0;
  std::vector<parca::KenarIslemleriIslem::Degisim> degisimler;
  for (const auto& [id, kenarlar] : gruplar) {
    const parca::Feature* f = pd.featureBul(id);
    // Taken by value before kenarIslemiEkle changes the feature's list, since undo needs the old
    // state.
    std::vector<parca::KenarIslemKaydi> once = f->kenarIslemleri();
    if (!pd.kenarIslemiEkle(id, yuvarlat, deger, kenarlar)) continue;
    degisimler.push_back({id, std::move(once), pd.featureBul(id)->kenarIslemleri()});
  }
  // Returns before the selection is touched, so when no feature accepts the change its edges stay
  // selected.
  if (degisimler.empty()) return 0;
  // Counted before the vector is moved away below.
  const int sayi = static_cast<int>(degisimler.size());
  cekirdek.islemUygula(std::make_unique<parca::KenarIslemleriIslem>(&pd, yuvarlat, std::move(degisimler)));
  sahne.secim() = std::move(kalan);
  return sayi;
}

}  // namespace

// Returns the message to show and whether the window may close. Every failure returns false and
// leaves the window open for another try.
KenarSonucu kenarIsleminiUygula(Cekirdek& cekirdek, Sahne& sahne, const char* degerMetni, bool yuvarlat,
                                parca::PartDesignSistemi* partDesign) {
  const double deger = std::strtod(degerMetni, nullptr);  // the leading number; 0 without one
  if (seciliKenarSayisi(sahne) == 0) {
    // What is picked instead, named, with the way to edges.
    const auto& secim = sahne.secim();
    // Counted afresh because seciliKenarSayisi gives 0 outside edge mode, even with faces or
    // points picked.
    const long altSayisi = std::count_if(secim.begin(), secim.end(), [](const SecimOgesi& o) { return o.alt != 0; });
    if (altSayisi > 0 && (sahne.kip() == secim_kipi::Yuz || sahne.kip() == secim_kipi::Nokta))
      return {"Seçimde kenar yok: " + std::to_string(altSayisi) +
                  (sahne.kip() == secim_kipi::Yuz ? " yüz" : " nokta") +
                  " seçili (kenar seçimi için Kenar filtresi: 2)",
              false};
    return {"Önce kenar seçin (Kenar seçim kipi)", false};
  }
  // Written as a negated comparison so that NaN, which strtod can return, is refused along with
  // zero and negative values.
  if (!(deger > 1e-9)) return {"Geçerli bir değer girin", false};
  int sayi = partDesign ? featureKenarlari(cekirdek, sahne, deger, yuvarlat, *partDesign) : 0;
  // Counts again, because the feature step may have taken some or all of the edges.
  if (seciliKenarSayisi(sahne) > 0) {
    auto islem = std::make_unique<KenarIslemi>(&sahne, deger, yuvarlat);
    int govdeSayisi = 0;
    islem->sayiCikti = &govdeSayisi;
    cekirdek.islemUygula(std::move(islem));
    sayi += govdeSayisi;
  }
  // sayi adds changed features and changed bodies, so one success is enough: two features and one
  // plain body give 3.
  if (sayi < 1)
    return {std::string(yuvarlat ? "Kenar yuvarlatılamadı" : "Pah kırılamadı") +
                ": bu değer seçili kenarlara sığmıyor ya da kenarların yüzleri birleştirilemiyor; daha küçük bir "
                "değer deneyin",
            false};
  sahne.secimTemizle();
  return {yuvarlat ? "Kenar yuvarlatıldı" : "Pah kırıldı", true};
}

void pahKutusuCiz(ArayuzDurumu& d, UygulamaBaglam& b) {
  if (!d.pahKutusuAcik || !d.belge) return;
  const bool yuvarlat = d.pahKutusuYaricap;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowSize(ImVec2(260.0f, 0.0f), ImGuiCond_FirstUseEver);
  // 130 is half the 260 width, which centres the window: on a 1920 wide display its left edge is
  // at 960 - 130 = 830.
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f - 130.0f, 96.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.96f);
  if (ImGui::Begin(yuvarlat ? "Kenar Yuvarlat (3B)" : "Pah (3B)", &d.pahKutusuAcik, ImGuiWindowFlags_NoCollapse)) {
    Sahne& sahne = d.belge->sahne;
    ImGui::TextDisabled("%d kenar seçili", seciliKenarSayisi(sahne));
    ImGui::SetNextItemWidth(120.0f);
    bool uygula = ImGui::InputText(yuvarlat ? "Yarıçap" : "Mesafe", d.pahDegeri, sizeof d.pahDegeri,
                                   ImGuiInputTextFlags_EnterReturnsTrue);
    ImGui::Spacing();
    // The button stands left of || so that it is still drawn in the frame where Enter was pressed.
    uygula = ImGui::Button("Uygula") || uygula;
    ImGui::SameLine();
    if (ImGui::Button("Kapat")) d.pahKutusuAcik = false;
    if (uygula) {
      const KenarSonucu s =
          kenarIsleminiUygula(d.belge->cekirdek, sahne, d.pahDegeri, yuvarlat, b.partDesign);
      if (b.mesajGoster) b.mesajGoster(s.mesaj);
      if (s.kapat) d.pahKutusuAcik = false;
    }
  }
  // ImGui needs End after every Begin, even when Begin returned false for a collapsed or hidden
  // window.
  ImGui::End();
}

}  // namespace zerka
