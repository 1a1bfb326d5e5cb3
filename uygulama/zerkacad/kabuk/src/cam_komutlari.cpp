/*
 * Registers the CAM menu and holds the commands behind its entries. Menu actions capture raw
 * pointers to the CAM system, and one check does so for the scene, so both must outlive the menu;
 * the window hooks are kept in one shared copy instead. A 3D strategy is added through the core as
 * a command object, while operations, part operations and tools are added directly on the CAM
 * system and then shown through a hook.
 */
#include "zerka/kabuk/cam_komutlari.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/kabuk/kurulum.h"

namespace zerka {

// The new işlem is reached through aktifIslem, so this relies on the command having made it the
// active one. Its geometry is assigned before the editor opens on it, and nothing is opened if the
// lookup fails.
void camIslemEkleKomut(Cekirdek& cekirdek, cam::CamSistemi& cam, uint8_t tip) {
  cam.programPaneliAcik = true;
  cekirdek.islemUygula(std::make_unique<cam::CamIslemEkleIslem>(&cam, tip));
  if (cam::CamIslem* i = cam.islemBul(cam.aktifIslem)) {
    cam.geometriAta(*i);
    cam.duzenlemeAc(i->kimlik);
  }
}

// The tree is shown even when no operation is added: an id of 0 means failure, so no window opens
// and the caller gets 0.
uint32_t camOpEkleKomut(cam::CamSistemi& cam, const CamKancalari& k, uint8_t tip) {
  if (k.urunAgaciAcik) *k.urunAgaciAcik = true;
  const uint32_t id = cam.opEkle(tip);
  if (id != 0 && k.operasyonPenceresiAc) k.operasyonPenceresiAc(id);
  return id;
}

int32_t takimTanimla(cam::CamSistemi& cam, const CamKancalari& k) {
  const int32_t n = cam.yeniTakimEkle();
  if (k.takimPenceresiAc) k.takimPenceresiAc(n);
  return n;
}

std::function<void(Cekirdek&)> camWorkbenchGirisi(cam::CamSistemi& cam) {
  cam::CamSistemi* c = &cam;
  return [c](Cekirdek&) { c->programPaneliAcik = true; };
}

void camKomutlariniKaydet(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, CamKancalari kancalar) {
  cam::CamSistemi* c = &cam;

  // The stored actions share one immutable copy, which lives until the last of them is destroyed;
  // kancalar itself ends with this call.
  auto k = std::make_shared<const CamKancalari>(std::move(kancalar));
  MenuListesi& liste = cekirdek.menuListesi();
  auto ekle = [&liste](const char* etiket, const char* simge, std::function<void(Cekirdek&)> eylem,
                       std::function<bool(Cekirdek&)> etkin) {
    menuOgesiEkle(liste, "CAM", etiket, simge, std::move(eylem), "cam", std::move(etkin));
  };
  Sahne* s = &sahne;
  const auto govdeVar = [s](Cekirdek&) { return sahnedeGovdeVar(*s); };

  // One entry a strategy: profile, pocket and drilling come once, as operations (below), which
  // the operation windows edit; the 3D strategies are işlemler.
  const struct {
    const char* etiket;
    const char* simge;
    uint8_t tip;
  } islemler[] = {{"3D Kaba", "≋", 3},        {"Kabadan Kalan", "⧉", 5},  {"3D Finiş", "≡", 4},
                  {"Sweep Finiş", "↝", 6},    {"Advanced Finiş", "◈", 7}, {"Kontur Güdümlü", "◠", 8},
                  {"Kalan Finiş (Pencil)", "✎", 9}};
  // tip is copied into the action because the table is local and gone by the time a menu entry
  // runs.
  for (const auto& i : islemler)
    ekle(i.etiket, i.simge, [c, tip = i.tip](Cekirdek& ck) { camIslemEkleKomut(ck, *c, tip); }, govdeVar);

  // This entry toggles the panel, while the workbench entry and adding an işlem only open it.
  ekle("Üretim Programı", "⚙", [c](Cekirdek&) { c->programPaneliAcik = !c->programPaneliAcik; }, {});
  ekle("Tümünü Hesapla", "⟳", [c](Cekirdek&) { c->kirliIslemleriHesapla(); }, {});
  ekle("🎬 Simülasyon", "🎬", [k](Cekirdek&) {
    if (k->simulasyonAc) k->simulasyonAc(0);
  }, {});
  ekle("⭳ APT Aktar", "⭳", [k](Cekirdek&) {
    if (k->aptDisaAktar) k->aptDisaAktar();
  }, {});
  ekle("🔧 Takım Tanımla", "🔧", [c, k](Cekirdek&) { takimTanimla(*c, *k); }, {});
  ekle("◫ Part Operation Ekle", "▤", [c, k](Cekirdek&) {
    if (k->urunAgaciAcik) *k->urunAgaciAcik = true;
    const uint32_t id = c->parcaOpEkle();
    if (id != 0 && k->parcaOpPenceresiAc) k->parcaOpPenceresiAc(id);
  }, {});
  ekle("Üretim Ağacı", "🗂", [k](Cekirdek&) {
    if (k->urunAgaciAcik) *k->urunAgaciAcik = true;
  }, {});

  // These numbers go to opEkle and are separate from the işlem numbers above: 3 is "Eğri Takip"
  // here but "3D Kaba" there.
  const struct {
    const char* etiket;
    const char* simge;
    uint8_t tip;
  } operasyonlar[] = {{"Yüzey Tarama (Facing)", "▱", 0}, {"Cep (Pocketing)", "▣", 1},
                      {"Profil (Contouring)", "▭", 2},   {"Eğri Takip", "◠", 3},
                      {"Dairesel Freze", "◎", 5},        {"Delme (Drilling)", "◉", 7},
                      {"Punta (Spot Drill)", "⊙", 6},    {"Derin Delik (Peck)", "⇟", 8},
                      {"Kılavuz (Tapping)", "⎇", 10},    {"Rayba (Reaming)", "⌾", 16}};
  for (const auto& o : operasyonlar)
    ekle(o.etiket, o.simge, [c, k, tip = o.tip](Cekirdek&) { camOpEkleKomut(*c, *k, tip); }, {});
}

}  // namespace zerka
