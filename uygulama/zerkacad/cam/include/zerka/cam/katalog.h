#pragma once
// Display names and glyphs of every coded CAM value, the default tool library, the workpiece
// materials and the cutting-data formula. Names are static UTF-8 texts; a code outside its table
// gives "?".
#include <cstdint>
#include <vector>

#include "zerka/cam/takim.h"

namespace zerka::cam {

const char* islemTipAdi(uint8_t tip);
const char* islemTipSimgesi(uint8_t tip);
const char* opTipAdi(uint8_t tip);
const char* opTipSimgesi(uint8_t tip);
const char* girisTipAdi(uint8_t tip);
const char* delikDongusuAdi(uint8_t dongu);
const char* hareketTipAdi(uint8_t tip);
const char* takimEkseniKipAdi(uint8_t kip);
const char* takimTipAdi(uint8_t tip);
const char* kontrolcuAdi(uint8_t kontrolcu);
const char* kinematikAdi(uint8_t kinematik);
const char* isOfsetiAdi(uint8_t ofset);
const char* stokTipAdi(uint8_t tip);

// The kind of tool (takimTipAdi) an operation type (opTipAdi) cuts with: a spot drill for spot
// drilling, a drill for drilling, a tap for tapping, ...; an end mill for the milling types.
uint8_t opTakimTipi(uint8_t opTip);
// Whether the tool is a spot drill (plain or centre drill).
inline bool puntaTakimiMi(const Takim& t) { return t.tip == 5 || t.tip == 14; }

// The ten tools a new tool library starts with; a new vector on every call.
std::vector<Takim> varsayilanTakimlar();

struct IsMalzemesi {
  const char* ad;
  double vc;  // cutting speed, m/min
  double fz;  // feed per tooth, mm
};

// The workpiece materials, built once; a material is referred to by its index here.
const std::vector<IsMalzemesi>& malzemeKatalogu();

struct KesmeVerisi {
  double devir = 0.0;     // 1/min
  double ilerleme = 0.0;  // mm/min
};

// Spindle speed from the cutting speed and the diameter, feed from the feed per tooth and the
// flutes; both 0 for a diameter of 0 or less.
KesmeVerisi kesmeVerisiHesapla(const IsMalzemesi& malzeme, double cap, int agiz);

}  // namespace zerka::cam
