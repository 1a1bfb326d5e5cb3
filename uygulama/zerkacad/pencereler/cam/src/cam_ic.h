#pragma once
// Functions shared between the CAM window files of this library.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "zerka/cam/cam_sistemi.h"

namespace zerka {
class Cekirdek;
class Sahne;
}  // namespace zerka

namespace zerka::cam_pencere {

// One işlem editor window (islem_duzenleyici.cpp).
void islemDuzenleyiciCiz(Cekirdek& cekirdek, Sahne& sahne, cam::CamSistemi& cam, cam::CamIslem& islem);

// The tabs of an operation window (geometri_sekmesi.cpp, parametre_sekmeleri.cpp).
void geometriSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti);
// `takim`: the operation's tool (null without one), against which the step-down is checked.
void stratejiSekmesi(cam::CamOperasyon& op, const cam::Takim* takim, bool& degisti);
void takimSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti);
void hizSekmesi(cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti);
void makroSekmesi(const cam::CamSistemi& cam, cam::CamOperasyon& op, bool& degisti);

// Heights in the record's set-up's frame, as the NC program writes them: the dim caption naming
// that frame; a drag field showing the record's height `h` so, a typed value going back into `h` as
// the record holds it (true when it changed); and the line with the height the tool retracts to,
// the set-up's safety plane or the record's own (`kendisi` names it).
void yukseklikCercevesiYazisi(const cam::CamSistemi& cam, cam::ProgramKaydi k);
bool yukseklikAlani(const cam::CamSistemi& cam, cam::ProgramKaydi k, const char* etiket, double& h, float hiz,
                    const char* bicim);
void kullanilanGuvenliZSatiri(const cam::CamSistemi& cam, cam::ProgramKaydi k, const char* kendisi);

// Starts a face pick whose Z and face go into the operation's fields chosen by `yaz` (looked up
// by id when the click comes: the operation may have moved in its list by then).
void yuzSecimiBaslat(cam::CamSistemi& cam, cam::CamOperasyon& op, uint8_t hedef, int alan);

// Draws the open windows of a map from id to "open", in id order: `bul` finds the record (none: the
// window goes), `ciz` draws it and answers whether it stays open; closed entries are erased. A window
// may change the map while it is drawn.
template <class K, class Bul, class Ciz>
void acikPencereleriCiz(std::unordered_map<K, bool>& harita, Bul bul, Ciz ciz) {
  std::vector<K> kimlikler;
  kimlikler.reserve(harita.size());
  for (const auto& [k, acik] : harita) kimlikler.push_back(k);
  std::sort(kimlikler.begin(), kimlikler.end());
  for (K k : kimlikler) {
    auto it = harita.find(k);
    if (it == harita.end()) continue;
    auto* kayit = it->second ? bul(k) : nullptr;
    if (!kayit) {
      harita.erase(it);
      continue;
    }
    if (!ciz(*kayit)) harita.erase(k);
  }
}

// Starts the record's path job from a window; what the job ends with (a refusal, a warning) is
// then said in the status bar and a toast, and a job refused before it starts says why at once.
bool hesaplaVeBildir(cam::CamSistemi& cam, cam::ProgramKaydi k);
// The end of the record's running path job is to be said so.
void hesabiBildir(cam::ProgramKaydi k);

// Each window family's "close all" (the windows keep their state per process).
void camOperasyonPencereleriniKapat();
void takimPencereleriniKapat();
void takimEkseniPencereleriniKapat();
void parcaOpPencereleriniKapat();
// Forgets the last NC export's failure and the program waiting for "Yine de yaz": they belong to
// the document that is closing.
void ncYazimDurumunuSifirla();

// Appends a default 10 mm tool of kind `tip` (an end mill unless told) one number above the
// highest in use and opens its window; returns its number.
int32_t yeniTakimEkle(cam::CamSistemi& cam, uint8_t tip = 0);

}  // namespace zerka::cam_pencere

namespace zerka::cam_pencere {
// The macro tab's selection and next kind, one pair per operation window.
struct MakroSekmeDurumu {
  int seciliMakro = 0;
  int yeniTur = 0;
};
MakroSekmeDurumu& makroSekmeDurumu(uint32_t opKimlik);
}  // namespace zerka::cam_pencere
