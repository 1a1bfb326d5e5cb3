#pragma once
// 2.5D toolpaths (profile, pocket, drilling) and the move-building blocks the operation path
// builder shares with them. A strategy never throws: bad input or an empty geometric result
// gives an empty path, and every path it returns has its length and time computed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zerka/cam/cam_islem.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka::cam {

class StokHaritasi;

// Contours in the XY plane, closed implicitly: the first is the outer boundary, the rest islands.
using BolgeListesi = std::vector<std::vector<Vec2<double>>>;

// Axis-aligned 2D box; a new one is empty (inverted).
struct Kutu2 {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;

  bool gecerli() const { return maxX > minX && maxY > minY; }
  double genislik() const { return maxX - minX; }
  double yukseklik() const { return maxY - minY; }
};

// What a job hands a strategy: progress (fraction 0..1 and a text) and a stop query. Either may
// be empty.
// The one rule for the height a record's rapids cross at and it retracts to (world Z): its set-up's
// safety plane (`kurulumDuzlemi`, -1e300 without a set-up), unless the person set the record's own
// clearance (`kendisi`); the record's own without a set-up.
inline double gecisYuksekligi(double kendi, bool kendisi, double kurulumDuzlemi) {
  return kendisi || !(kurulumDuzlemi > -1e299) ? kendi : kurulumDuzlemi;
}

struct StratejiBaglam {
  std::function<void(float, const char*)> ilerleme;
  std::function<bool()> iptal;
  // The set-up the path is made for: the stock's outline in XY (no bound while empty), which no
  // raster or contour leaves, and the lowest height a rapid may cross at (the safety plane).
  Kutu2 stokSiniri;
  double enAzGuvenliZ = -1e300;
  // The stock's top (none while -1e300): a pass entered from above comes down to just over it by
  // rapid.
  double stokUstZ = -1e300;
  // The stock the records before this one left (none while null), along the path's Z: a finishing
  // pass comes down by rapid to just over it.
  std::shared_ptr<const StokHaritasi> kalanStok;
  // Where a strategy says what it left undone (none while null).
  std::string* uyari = nullptr;

  void bildir(float oran, const char* metin) const {
    if (ilerleme) ilerleme(oran, metin);
  }
  bool iptalMi() const { return iptal && iptal(); }
};

// One closed contour with the running length at each point (n + 1 entries, the closing segment
// last).
struct KapaliKontur {
  std::vector<Vec2<double>> noktalar;
  std::vector<double> kumulatif;
  double uzunluk = 0.0;

  explicit KapaliKontur(std::vector<Vec2<double>> kontur);
};

// Move kinds: 0 rapid (no feed), 1 feed at the işlem's feed, 2 plunge at its plunge feed.
void hamleEkle(TakimYolu& yol, uint8_t tip, double x, double y, double z, double ilerleme);

// Depth levels from one step below the top down to exactly the bottom.
std::vector<double> zSeviyeleri(const CamIslem& islem);

// Entry at the contour's first point from zBaslangic down to zHedef: plunge, ramp along the
// contour or counter-clockwise helix, by the işlem's entry type.
void girisEkle(TakimYolu& yol, const CamIslem& islem, const Takim& takim, const KapaliKontur& k,
               double zBaslangic, double zHedef);

// One pass around the contour at z from its first point back to it; with tabs allowed and the
// level below the tab top, the tool rides over the tabs.
void konturPasosuEkle(TakimYolu& yol, const CamIslem& islem, const KapaliKontur& k, double z, bool tabIzni);

// Whether the arc-length position s lies on a tab of a contour of length L.
bool tabIcindeMi(const CamIslem& islem, double L, double s);

// Contours [ilk, son) with at least 3 points.
BolgeListesi adaKonturlari(const BolgeListesi& bolge, size_t ilk, size_t son);

// Even-odd point in polygon.
bool noktaIcindeMi(const std::vector<Vec2<double>>& kontur, double x, double y);
// Even-odd over every contour of a region: inside the outer boundaries and outside their holes.
bool bolgeIcindeMi(const BolgeListesi& bolge, double x, double y);

TakimYolu profilYoluOlustur(const CamIslem& islem, const Takim& takim, const BolgeListesi& bolge);
TakimYolu cepYoluOlustur(const CamIslem& islem, const Takim& takim, const BolgeListesi& bolge,
                         const StratejiBaglam& baglam = {});
// Holes from the first point on, each next the nearest one left, or in the given order when
// enYakinSira is false. With noktaUstu each point's Z is its hole's top: the retract plane and the
// bottom move with it, and the tool rises to the safe height between holes. `derinlikler`, when
// given, holds each point's own depth below its top (0 or less: the işlem's).
TakimYolu delikYoluOlustur(const CamIslem& islem, const std::vector<Vec3<double>>& noktalar,
                           bool enYakinSira = true, bool noktaUstu = false,
                           const std::vector<double>* derinlikler = nullptr);

}  // namespace zerka::cam
