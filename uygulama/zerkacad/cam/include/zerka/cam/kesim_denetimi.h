#pragma once
// A record's new path judged before it is taken, by the rules the NC writer and the simulation
// judge it by (StokHaritasi::kesimiDenetle): its set-up's stock as the records before it leave it,
// then its own feed moves one by one. A cut deeper than the tool reaches refuses the path; a
// drill's stroke deeper than three diameters is said, with the peck cycle to take instead.
#include <string>
#include <vector>

#include "zerka/cam/gkod.h"
#include "zerka/cam/stok_haritasi.h"
#include "zerka/cam/takim.h"
#include "zerka/cam/takim_yolu.h"

namespace zerka::cam {

// The moves (world) of a record before it in its set-up, and its tool as the maps take it.
struct KesimKaydi {
  std::vector<Hamle> hamleler;
  HaritaTakimi takim;
};

// What the walk found: how many cuts went deeper than the tool reaches and how many strokes
// deeper than three diameters, each with its first figure and where it ended (in the set-up's
// machining axis system, as the program writes it).
struct YolHukmu {
  int erisimSayisi = 0;
  double ilkErisim = 0;
  Vec3<double> ilkErisimYeri{};
  int derinDelikSayisi = 0;
  double ilkDerinDelik = 0;
  Vec3<double> ilkDerinDelikYeri{};
};

// The path `yol` (world) of tool `takim`, with step-down `dalmaSiniri` (0: a drilling), walked
// through the stock of frame `c` after `onceki` were cut into it; nothing is found without a
// stock.
YolHukmu yoluDenetle(const NcCercevesi& c, const std::vector<KesimKaydi>& onceki,
                     const std::vector<Hamle>& yol, const HaritaTakimi& takim, double dalmaSiniri);

// "Takım erişemez: T5 "Matkap Ø9" kesici boyu 30.000 mm, kesim 43.704 mm derin (X.. Y.. Z..; 6
// kesim) — ..." for the first cut past the tool's cutting length.
std::string erisimMetni(const Takim& takim, const YolHukmu& h);
// "Derin delik: 6 delik tek darbede 3×D'den (27.000 mm) derin — ilk 43.704 mm (4.9 × D) (X.. Y..
// Z..) — Kademeli (G83) döngüsü önerilir" (`gagali`: the record pecks already, its peck is too deep).
std::string derinDelikMetni(const Takim& takim, const YolHukmu& h, bool gagali);

}  // namespace zerka::cam
