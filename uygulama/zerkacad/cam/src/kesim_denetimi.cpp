/*
 * Plays a toolpath through a model of the stock to find cuts deeper than the tool's cutter reaches
 * and holes drilled too deep in one stroke. The verdict counts both kinds and keeps the first of
 * each, which the two text functions turn into Turkish messages.
 */
#include "zerka/cam/kesim_denetimi.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace zerka::cam {

// Without a stock map the default verdict comes back, the same as when nothing is found.
YolHukmu yoluDenetle(const NcCercevesi& c, const std::vector<KesimKaydi>& onceki,
                     const std::vector<Hamle>& yol, const HaritaTakimi& takim, double dalmaSiniri) {
  YolHukmu h;
  const std::unique_ptr<StokHaritasi> stok = cerceveStokHaritasi(c);
  if (!stok) return h;
  // A tool that reaches the stock's whole height under its deepest cut and drills nothing has
  // nothing to be found: the walk is spared.
  double enAlt = 1e300;
  for (size_t i = 1; i < yol.size(); ++i)
    if (yol[i].tip != 0) enAlt = std::min(enAlt, makineKoordinati(&c, yol[i].konum).z);
  // With the stock top at 20 and the deepest cut at -5, a cutter of 25 mm or more ends here. So
  // does a path of rapids alone, as enAlt then stays at 1e300.
  if (!takim.matkap && (takim.kesiciBoyu <= 0 || stok->tepe() - enAlt <= takim.kesiciBoyu)) return h;
  // Earlier operations are cut away first, so the path meets only the material they left.
  for (const KesimKaydi& k : onceki)
    for (size_t i = 1; i < k.hamleler.size(); ++i)
      if (k.hamleler[i].tip != 0)
        stok->kes(makineKoordinati(&c, k.hamleler[i - 1].konum), makineKoordinati(&c, k.hamleler[i].konum),
                  k.takim);
  for (size_t i = 1; i < yol.size(); ++i) {
    if (yol[i].tip == 0) continue;
    const Vec3<double> a = makineKoordinati(&c, yol[i - 1].konum), b = makineKoordinati(&c, yol[i].konum);
    // Judged before its own cut is taken out; afterwards the material would be gone.
    const KesimHukmu k = stok->kesimiDenetle(a, b, takim, dalmaSiniri);
    if (k.erisim > 0 && h.erisimSayisi++ == 0) {
      h.ilkErisim = k.erisim;
      h.ilkErisimYeri = b;
    }
    if (k.tekDarbe > 0 && h.derinDelikSayisi++ == 0) {
      h.ilkDerinDelik = k.tekDarbe;
      h.ilkDerinDelikYeri = b;
    }
    stok->kes(a, b, takim);
  }
  return h;
}

// Meaningful only when erisimSayisi is above zero, since it describes the first find.
std::string erisimMetni(const Takim& takim, const YolHukmu& h) {
  char b[400];
  const Vec3<double>& p = h.ilkErisimYeri;
  std::snprintf(b, sizeof b,
                "Takım erişemez: T%d \"%s\" kesici boyu %.3f mm, kesim %.3f mm derin (X%.3f Y%.3f Z%.3f; %d "
                "kesim) — daha uzun kesicili takım seçin ya da derinliği azaltın",
                takim.numara, takim.ad.c_str(), takim.kesiciBoyu, h.ilkErisim, p.x, p.y, p.z, h.erisimSayisi);
  return b;
}

std::string derinDelikMetni(const Takim& takim, const YolHukmu& h, bool gagali) {
  char b[400];
  const Vec3<double>& p = h.ilkDerinDelikYeri;
  // Keeps the division below defined when the tool has no diameter. For 5 mm, the limit printed is
  // 15.000 and a 22.5 mm stroke reads 4.5 × D.
  const double D = takim.cap > 0 ? takim.cap : 1.0;
  std::snprintf(
      b, sizeof b,
      "Derin delik: %d delik tek darbede 3×D'den (%.3f mm) derin — ilk %.3f mm (%.1f × D) (X%.3f Y%.3f "
      "Z%.3f) — %s",
      h.derinDelikSayisi, 3 * D, h.ilkDerinDelik, h.ilkDerinDelik / D, p.x, p.y, p.z,
      gagali ? "peck derinliğini 3×D'ye indirin" : "Kademeli (G83) döngüsü önerilir");
  return b;
}

}  // namespace zerka::cam
