#pragma once
// 3D toolpaths over the triangulated part: waterline roughing with pocket fill, parallel
// finishing, rest roughing, sweep finishing along drive curves, slope-aware finishing,
// contour-driven finishing and pencil rest finishing. Like the 2.5D strategies they never throw
// for bad input: an empty path means nothing could be made. Each ends with the path's length and
// time computed.
#include "zerka/cam/cam_islem.h"
#include "zerka/cam/strateji.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"
#include "zerka/cam/yol/waterline.h"
#include "zerka/cam/yol_araclari.h"

namespace zerka::cam {

TakimYolu waterlineKabaYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                   const StratejiBaglam& baglam = {});
TakimYolu paralelFinisYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                  const StratejiBaglam& baglam = {});
TakimYolu kalanKabaYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                               const StratejiBaglam& baglam = {});
TakimYolu sweepYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                           const BolgeListesi& surus, const StratejiBaglam& baglam = {});
TakimYolu egimeDuyarliYolOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                 const StratejiBaglam& baglam = {});
TakimYolu konturGudumluYolOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                  const BolgeListesi& surus, const StratejiBaglam& baglam = {});
TakimYolu kalanFinisYoluOlustur(const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                                const StratejiBaglam& baglam = {});

// The strategy of the işlem type (3 to 9; others give an empty path); the drive curves serve
// types 6 and 8.
TakimYolu ucBoyutluYolOlustur(uint8_t tip, const CamIslem& islem, const Takim& takim, const YuzeyAgi& ag,
                              const BolgeListesi& surus, const StratejiBaglam& baglam = {});

// Where the cutter may move at one waterline level, from the level's loops: loops running
// clockwise seen from above bound free space (a cavity), counter-clockwise ones bound material
// (a boss). `bosluk` is the free space enclosed by clockwise loops with the bosses inside them
// as holes; `adalar` the bosses that no clockwise loop encloses. The outlines are the loops with
// the points dropped that lie within `tolerans` of their neighbours' line.
struct SeviyeBolgeleri {
  BolgeListesi bosluk;
  BolgeListesi adalar;
};
SeviyeBolgeleri seviyeBolgeleri(const std::vector<WaterlineDongusu>& donguler, double tolerans = 0);

}  // namespace zerka::cam
