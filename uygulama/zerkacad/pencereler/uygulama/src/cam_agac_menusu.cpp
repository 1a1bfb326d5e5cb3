/*
 * Draws the menu items for the CAM node that was clicked, choosing the set by the node's kind and
 * looking the record up again by id in every frame. Opening the menu of an operation or an işlem
 * also makes that record the active one, while a set-up becomes active only by its own command.
 * Deleting an operation or a set-up just reports the id to the caller, whereas an işlem is deleted
 * here through an undoable command.
 */
#include "zerka/pencereler/cam_agac_menusu.h"

#include <imgui.h>

#include <cstdio>
#include <memory>

#include "zerka/cam/cam_agac.h"
#include "zerka/cam/cam_islem_sil.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"

namespace zerka {

namespace {

const ImVec4 SIL_RENGI{1.0f, 0.42f, 0.38f, 1.0f};

bool silOgesi() {
  ImGui::PushStyleColor(ImGuiCol_Text, SIL_RENGI);
  const bool secildi = ImGui::MenuItem("Sil");
  ImGui::PopStyleColor();
  return secildi;
}

// An işlem's items: its editor, its path, its state and its (undoable) deletion.
void islemMenusu(cam::CamSistemi& cam, uint32_t id) {
  cam::CamIslem* i = cam.islemBul(id);
  if (!i) return;
  cam.aktifIslem = id;
  if (ImGui::MenuItem("Düzenle")) cam.duzenlemeAc(id);
  if (ImGui::MenuItem("Hesapla")) cam.hesapla(id);
  if (ImGui::MenuItem(i->aktif ? "Bastır (pasif)" : "Aç (etkin)")) i->aktif = !i->aktif;
  ImGui::Separator();
  if (silOgesi()) cam.cekirdek->islemUygula(std::make_unique<cam::CamIslemSilIslem>(&cam, id));
}

}  // namespace

void takimDegistir(cam::CamOperasyon& op, int32_t numara) {
  // Choosing the current tool again must not make a valid path stale. With tool 3 set, 3 returns
  // here, while 5 is stored and marks the path out of date.
  if (op.takimId == static_cast<uint32_t>(numara)) return;
  op.takimId = static_cast<uint32_t>(numara);
  op.kirli = true;
}

void takimDegistirMenusu(cam::CamSistemi& cam, cam::CamOperasyon& op) {
  for (const cam::Takim& t : cam.takimlar()) {
    char etiket[160];
    std::snprintf(etiket, sizeof etiket, "T%d  %s  Ø%.1f", t.numara, t.ad.c_str(), t.cap);
    // The tool number serves as the id, so tools with identical labels would still be separate
    // items.
    ImGui::PushID(t.numara);
    if (ImGui::MenuItem(etiket, nullptr, op.takimId == static_cast<uint32_t>(t.numara)))
      takimDegistir(op, t.numara);
    ImGui::PopID();
  }
}

void camAgacBaglamMenusu(cam::CamSistemi& cam, uint8_t tur, uint32_t id, uint32_t& silinecekOp,
                         uint32_t& silinecekParcaOp, const CamAgacMenuKancalari& k) {
  // The range tests here and below rely on the order of the kind constants. Every kind inside this
  // range must carry the id of a set-up.
  if (tur >= cam::cam_dugum::ParcaOp && tur <= cam::cam_dugum::Stok) {
    if (!cam.parcaOpBul(id)) return;
    // Looking at a set-up leaves the active one alone: only this command changes it.
    const bool aktif = cam.aktifParcaOp == id;
    // The item is ticked and disabled when this set-up is already the active one.
    if (ImGui::MenuItem("◉ Aktif Yap", nullptr, aktif, !aktif)) cam.aktifParcaOp = id;
    if (ImGui::MenuItem("Düzenle", nullptr, false, static_cast<bool>(k.parcaOpDuzenle))) k.parcaOpDuzenle(id);
    ImGui::Separator();
    if (silOgesi()) silinecekParcaOp = id;
    return;
  }
  if (tur == cam::cam_dugum::Islem) {
    islemMenusu(cam, id);
    return;
  }
  if (tur < cam::cam_dugum::Operasyon || tur > cam::cam_dugum::NcProgram) return;
  cam::CamOperasyon* op = cam.opBul(id);
  if (!op) return;
  cam.aktifOp = id;
  if (ImGui::MenuItem("Düzenle", nullptr, false, static_cast<bool>(k.opDuzenle))) k.opDuzenle(id);
  if (ImGui::MenuItem("Hesapla")) cam.opHesapla(id);
  // Simulation needs both a callback and a computed path, so the item stays disabled while the
  // path is empty.
  if (ImGui::MenuItem("Simüle Et", nullptr, false, static_cast<bool>(k.simuleEt) && !op->yol.bos()))
    k.simuleEt(id);
  if (ImGui::MenuItem(op->bastirildi ? "Aç (etkin)" : "Bastır (pasif)")) op->bastirildi = !op->bastirildi;
  ImGui::Separator();
  if (ImGui::BeginMenu("Takım Değiştir")) {
    takimDegistirMenusu(cam, *op);
    ImGui::EndMenu();
  }
  ImGui::Separator();
  if (silOgesi()) silinecekOp = id;
}

}  // namespace zerka
