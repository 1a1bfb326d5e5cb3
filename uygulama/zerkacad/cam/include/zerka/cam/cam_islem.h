#pragma once
// One işlem: a machining job of one of ten kinds on one source body, with its heights, passes,
// entry, tabs, drill cycle, feeds and sampling inline. The manufacturing program lists, sums and
// writes these as NC code.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cam/cam_operasyon.h"
#include "zerka/cam/takim_yolu.h"

namespace zerka::cam {

struct CamIslem {
  uint32_t kimlik = 0;
  std::string ad;
  uint8_t tip = 0;  // islemTipAdi, 0..9
  bool aktif = true;
  uint32_t kaynakGovde = 0;
  uint32_t yuzId = 0;
  std::vector<uint32_t> delikYuzleri;
  // The hole of each face in delikYuzleri as its pick read it: top centre (world), diameter and
  // depth. A depth of 0 (a face read as no hole, a record from an older file): the işlem's bottom.
  std::vector<DelikNoktasi> delikler;
  uint32_t takimNo = 1;
  double guvenliZ = 25.0;
  // The person typed guvenliZ: the işlem retracts to it instead of its set-up's safety plane.
  bool guvenliZKendi = false;
  double geriCekmeZ = 5.0;
  double ustZ = 0.0;
  double altZ = -10.0;
  double zHatvesi = 2.0;
  double yanalHatve = 0.4;  // fraction of the tool diameter
  double yuzeyPayi = 0.0;
  uint8_t ofsetYonu = 0;  // 0 outside (left), 1 inside (right), 2 on
  uint8_t girisTipi = 1;  // girisTipAdi
  double rampaAcisi = 5.0;
  double helisCapi = 0.6;  // multiple of the tool diameter
  bool tabEtkin = false;
  double tabGenisligi = 5.0;
  double tabYuksekligi = 2.0;
  int32_t tabSayisi = 4;
  uint8_t delikDongusu = 1;  // delikDongusuAdi
  double peckDerinligi = 5.0;
  // How far past the exit a drill's full diameter goes in a through hole (its point comes on top).
  double delikGecisPayi = 1.0;
  double bekleme = 0.0;  // seconds
  double disAdimi = 1.0;
  double devir = 3000.0;
  double ilerleme = 1500.0;
  double dalmaIlerlemesi = 500.0;
  double ornekleme = 0.5;
  double minOrnekleme = 0.05;
  double taramaAcisi = 0.0;
  bool cepIciDoldur = true;
  double oncekiTakimCapi = 12.0;
  double scallop = 0.0;  // 0: the stepover fraction is used
  double dikEsigi = 45.0;
  std::vector<uint32_t> surusKenarlari;
  int32_t ofsetPaso = 8;
  bool kirli = true;
  bool hesaplaniyor = false;
  uint32_t yolVarlik = 0;
  TakimYolu yol;
  std::string mesaj;
  // The last path drills a hole deeper than three diameters in one stroke: the editor offers the
  // peck cycle. Not saved.
  bool kademeliOnerisi = false;
  // The axis system the heights above were taken in and the path is made in: the world's in a
  // set-up standing along world Z, else that set-up's.
  EksenTakimi cerceve;
};

}  // namespace zerka::cam
