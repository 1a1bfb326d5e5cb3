#pragma once
// One operasyon: a machining operation of one of 23 kinds with picked geometry, a strategy block,
// feeds, link and approach macros and a tool axis.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/cam/eksen_takimi.h"
#include "zerka/cam/takim_yolu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

struct DelikNoktasi {
  Vec3<double> konum{};
  bool aktif = true;
  bool baslangic = false;  // the first active point so marked starts the hole sequence
  // The hole's diameter and depth as the pick read them from its wall; the hole is drilled to its
  // own depth. 0 when unknown (a point typed or read from an older file): the operation's depth.
  double cap = 0.0;
  double derinlik = 0.0;
  // The hole runs through (it opens at its bottom too): a drill goes past the exit.
  bool boydan = false;
};

struct OperasyonGeometrisi {
  std::vector<std::vector<Vec2<double>>> konturlar;
  std::vector<std::vector<Vec2<double>>> adalar;
  std::vector<DelikNoktasi> noktalar;
  double hedefCap = 0.0;
  bool yedekBayrak1 = false;
  bool yedekBayrak2 = false;
  double ustZ = 0.0;
  double altZ = -10.0;
  uint32_t ustZYuzu = 0;
  uint32_t altZYuzu = 0;
  uint32_t yedekKimlik = 0;
  uint32_t kaynakGovde = 0;
  std::vector<uint32_t> yedekListe;
  double derinlik = 10.0;
  double ofsetUst = 0.0;
  double ofsetKontur = 0.0;
  double ofsetTaban = 0.0;
  double ofsetCheck = 0.0;
  Vec2<double> ustDuzlem{};
  Vec2<double> altDuzlem{};
  // A pocket floor's edges that open to the outside (no wall above them), by number, and their
  // points in the XY plane of `cerceve`: the pocket is cut through them to the stock's edge.
  std::vector<uint32_t> acikKenarlar;
  bool acikTaban = false;
  double gecisPayi = 0.0;
  // The axis system the contours, heights and points above were picked in: the world's in a
  // set-up standing along world Z, else that set-up's; the path is made in it.
  EksenTakimi cerceve;
  std::vector<std::vector<Vec2<double>>> acikKenarCizgileri;
};

struct StratejiParametreleri {
  uint8_t yolStili = 1;    // 0 helical, 1 zigzag, 2 one way
  uint8_t frezYonu = 0;    // 0 climb, 1 conventional
  uint8_t koseTipi = 1;    // 0 round, 1 sharp, 2 optimised, 3 forced
  uint8_t radyalMod = 0;   // 0 diameter %, 1 max, 2 passes
  uint8_t eksenelMod = 0;  // 0 max depth, 1 levels
  uint8_t finisMod = 0;    // 0 none, 1 at the floor
  double koseYaricapi = 1.0;
  double makineToleransi = 0.01;
  uint8_t takimTarafi = 2;   // 0 inside, 1 outside, 2 on
  uint8_t kompanzasyon = 0;  // 0 none, 1 G41, 2 G42
  bool kompanzasyonEtkin = false;
  bool tabEtkin = false;
  int32_t tabAdet = 4;
  double tabGenisligi = 5.0;
  double tabYuksekligi = 2.0;
  int32_t radyalPas = 1;
  double pasMesafe = 1.0;
  double yanalCapYuzde = 40.0;  // percent of the tool diameter
  double yanalHatveMm = 4.0;
  int32_t seviyeSayisi = 1;
  double kesimDerinligi = 2.0;
  double yanPay = 0.0;
  double tabanPayi = 0.0;
  bool tamFinis = false;
  bool scallopOnle = false;
  double rasterAcisi = 0.0;
  bool trokoidalEtkin = false;
  double trokoidalAdim = 1.0;
  double trokoidalGenislik = 5.0;
  uint8_t dongu = 0;        // 0 standard, 1 peck, 2 chip break, 3 dwell
  uint8_t dwellModu = 0;    // 0 off, 1 revolutions, 2 time
  uint8_t noktaSirasi = 0;  // 0 pick order, 1 nearest next
  double peckDerinlik = 5.0;
  double geriCekme = 2.0;
  double dwellDeger = 0.0;
  double peckAzaltma = 0.0;
  double minPeck = 0.5;
  // How far past the exit a drill's full diameter goes in a through hole (its point comes on top).
  double delikGecisPayi = 1.0;
  // A spot's chamfer on the hole's rim, mm: the spot opens the mouth this much wider all round
  // (0: just to the hole's diameter).
  double puntaPahi = 0.0;
};

struct IlerlemeHizlari {
  double devir = 3000.0;
  double kesmeHizi = 150.0;  // Vc, m/min
  double ilerleme = 1500.0;
  double dalmaIlerlemesi = 500.0;
  double yaklasmaIlerlemesi = 800.0;
  double geriCekmeIlerlemesi = 2000.0;
  double disBasinaIlerleme = 0.05;  // fz, mm
  double finisIlerlemesi = 1000.0;
};

struct TakimEkseni {
  Vec3<double> yon{0.0, 0.0, 1.0};
  uint8_t kip = 0;  // takimEkseniKipAdi
  uint32_t yuz = 0;
  Vec3<double> nokta{};
};

// One user-built step of a custom macro.
struct MakroAdimi {
  uint8_t tip = 0;  // 0 axial, 1 tangent, 2 ramp, 3 helix, 4 to plane
  double mesafe = 5.0;
  double aci = 5.0;
  double yaricap = 3.0;
  double hedefZ = 0.0;
  double yedekDeger = 0.0;
};

// One link, approach or retract macro.
struct HareketMakrosu {
  uint8_t tip = 0;  // hareketTipAdi
  bool aktif = true;
  uint8_t ozel = 0;     // 0 ready-made, 1 built by the user
  uint8_t hareket = 1;  // 0 straight, 1 ramp, 2 helix, 3 arc, 4 tangent line, 5 pre-drilled
  std::vector<MakroAdimi> adimlar;
  double aci = 5.0;
  double yaricap = 3.0;
  double mesafe = 5.0;
  double guvenliZ = 25.0;
  double yaklasmaZ = 5.0;
  double sicrama = 3.0;
  int32_t yedekSayi1 = 0;
  int32_t yedekSayi2 = 0;
};

// Types above 5 (the drilling family, boring, reaming, chamfers, T-slots, thread milling) work on
// hole points; 0 to 5 on contours.
inline bool noktaTipiMi(uint8_t tip) { return tip > 5; }

struct CamOperasyon {
  uint32_t kimlik = 0;
  std::string ad;
  uint8_t tip = 1;  // opTipAdi, 0..22; above 5 a hole operation
  std::string aciklama;
  uint32_t takimId = 0;  // tool number, 0 = none chosen
  OperasyonGeometrisi geometri;
  StratejiParametreleri strateji;
  IlerlemeHizlari ilerlemeler;
  std::vector<HareketMakrosu> makrolar;
  TakimEkseni takimEkseni;
  // The person set the clearance macro's height: the operation retracts to it instead of its
  // set-up's safety plane.
  bool guvenliZKendi = false;
  bool yolGecerli = false;
  bool kirli = false;
  bool bastirildi = false;
  TakimYolu yol;
  uint32_t yolVarlik = 0;
  bool hesaplaniyor = false;
  std::string mesaj;
  // The last path drills a hole deeper than three diameters in one stroke: the window offers the
  // peck cycle. Not saved.
  bool kademeliOnerisi = false;

  // The geometry the type needs is missing: a hole point for point types, a contour otherwise.
  bool geometriEksik() const {
    return noktaTipiMi(tip) ? geometri.noktalar.empty() : geometri.konturlar.empty();
  }
};

}  // namespace zerka::cam
