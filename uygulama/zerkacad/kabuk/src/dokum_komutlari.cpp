/*
 * Connects the casting simulation to the menu, the workbench list and its window. The menu actions
 * create or pick a simulation for the scene's target body and then open its window through the
 * hook that dokumPencereleriniBagla installs. The lambdas hold raw pointers, so the context and
 * the simulation system must outlive them.
 */
#include "zerka/kabuk/dokum_komutlari.h"

#include "zerka/baglam/panel.h"
#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/tasarim_komutlari.h"
#include "zerka/pencereler/dokum/dokum_penceresi.h"
#include "zerka/ui/bildirim.h"

namespace zerka {

namespace {

// Needs b.dokum to be set, which both callers check first. The flag is raised even when no hook is
// installed.
void pencereAc(UygulamaBaglam& b, VarlikId sim) {
  b.dokum->pencereBayragi = true;
  if (b.dokumPenceresiAc) b.dokumPenceresiAc(sim);
}

}  // namespace

VarlikId dokumSimOlusturKomut(UygulamaBaglam& b) {
  if (!b.dokum || !b.sahne) return VARLIK_YOK;
  const VarlikId sim = b.dokum->simulasyonOlustur(hedefGovde(*b.sahne));
  if (sim != VARLIK_YOK) pencereAc(b, sim);
  return sim;
}

// Reuses the last simulation in the list and creates one only when the list is empty. The window
// opens before the solve starts, so a refused start still leaves it open with a message, and the
// returned id does not mean that a solve is running.
VarlikId dokumSimCalistirKomut(UygulamaBaglam& b) {
  if (!b.dokum || !b.sahne) return VARLIK_YOK;
  const std::vector<VarlikId>& liste = b.dokum->simulasyonlar();
  const VarlikId sim = liste.empty() ? b.dokum->simulasyonOlustur(hedefGovde(*b.sahne)) : liste.back();
  if (sim == VARLIK_YOK) return VARLIK_YOK;
  pencereAc(b, sim);
  if (!b.dokum->cozumBaslat(sim) && b.mesajGoster)
    b.mesajGoster(b.dokum->mesgulMu() ? "Bir döküm çözümü zaten çalışıyor" : "Dökülecek geçerli gövde yok");
  return sim;
}

void dokumWorkbenchKaydet(Cekirdek& cekirdek, DokumSistemi& sistem) {
  DokumSistemi* s = &sistem;
  cekirdek.workbenchler().kaydet(
      {"dokum", "Döküm Simülasyonu", "🔥", [s](Cekirdek&) { s->pencereBayragi = true; }, {}});
}

void dokumPencereleriniBagla(UygulamaBaglam& b, DokumSistemi& sistem, PanelListesi& liste) {
  DokumSistemi* s = &sistem;
  UygulamaBaglam* bp = &b;
  b.dokumPenceresiAc = [s](uint32_t sim) {
    if (!dokumPenceresiAc(*s, sim)) return false;
    s->pencereBayragi = true;
    return true;
  };
  // mesajGoster is tested at each call, so it may be set after this binding.
  sistem.bildir = [bp](const std::string& metin) {
    if (bp->mesajGoster) bp->mesajGoster(metin);
    ui::bildirimEkle(metin.c_str(), 3, 6.0f);
  };
  sistem.uyar = [bp](const std::string& metin) {
    if (bp->mesajGoster) bp->mesajGoster(metin);
    ui::bildirimEkle(metin.c_str(), 2, 6.0f);
  };
  liste.ekle(std::make_unique<ZerkaDokumPanel>(sistem));
}

void dokumMenuOgeleriniKaydet(UygulamaBaglam& baglam) {
  MenuListesi& liste = baglam.cekirdek->menuListesi();
  UygulamaBaglam* b = &baglam;
  auto govdeVar = [b](Cekirdek&) { return b->sahne && sahnedeGovdeVar(*b->sahne); };
  menuOgesiEkle(
      liste, "Döküm", "Döküm Sim Oluştur", "🔥", [b](Cekirdek&) { dokumSimOlusturKomut(*b); }, "dokum",
      govdeVar);
  menuOgesiEkle(
      liste, "Döküm", "Döküm Sim Çalıştır", "▶", [b](Cekirdek&) { dokumSimCalistirKomut(*b); }, "dokum",
      govdeVar);
}

}  // namespace zerka
