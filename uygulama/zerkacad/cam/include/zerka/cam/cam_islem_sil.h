#pragma once
// Undoable deletion of one CAM işlem: apply keeps a copy of the record with its places in the
// işlem list and the program and deletes it, undo puts the copy back under its id at those places
// (the NC order is kept), redo deletes it again.
#include <cstddef>
#include <cstdint>

#include "zerka/cam/cam_islem.h"
#include "zerka/cekirdek/islem.h"

namespace zerka::cam {

class CamSistemi;

class CamIslemSilIslem : public Islem {
 public:
  CamIslemSilIslem(CamSistemi* sistem, uint32_t kimlik) : sistem(sistem), kimlik(kimlik) {}
  const char* ad() const override { return "CAM İşlem Sil"; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  // An id that named no işlem deleted nothing: the stack does not keep the step.
  bool bosMu() const override { return !silindi_; }

  CamSistemi* sistem;
  uint32_t kimlik;
  CamIslem kayit;
  size_t listeYeri = static_cast<size_t>(-1);
  size_t programYeri = static_cast<size_t>(-1);

 private:
  bool silindi_ = false;
};

}  // namespace zerka::cam
