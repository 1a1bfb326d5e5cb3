#pragma once
// Per-face and per-edge measures of one body: draft angle against a pull direction, radius,
// curvature, continuity across edges, and the mean wall thickness of each face on the CPU. Faces
// and edges are numbered from 1; a walk stops at the first number the body does not answer.
#include <cstdint>
#include <vector>

#include "zerka/cekirdek/donusum.h"
#include "zerka/cekirdek/matematik.h"
#include "zerka/geometri/brep_govde.h"

namespace zerka {
struct Dugum;
}

namespace zerka::analiz {

struct YuzCekmeAcisi {
  uint32_t yuz = 0;
  double deger = 0.0;  // equal to enKucuk
  double enKucuk = 0.0;
  double enBuyuk = 0.0;
  bool karisik = false;  // the draft varies by more than 0.5 degrees over the face
  bool ters = false;     // undercut: below the threshold
};

struct YuzYaricapi {
  uint32_t yuz = 0;
  double yaricap = -1.0;  // -1 for a face neither cylindrical nor spherical
  bool esikAlti = false;
};

struct YuzEgriligi {
  uint32_t yuz = 0;
  double deger = 0.0;
};

struct KenarSurekliligi {
  uint32_t kenar = 0;
  uint32_t yuz1 = 0, yuz2 = 0;
  double enBuyukAci = 0.0;  // degrees
  double egrilikFarki = 0.0;
  uint8_t sinif = 2;  // 0 G0, 1 G1, 2 G2
};

// Degrees; 0 for a zero vector.
double cekmeAcisi(const Vec3<double>& n, const Vec3<double>& d);
double normalAcisi(const Vec3<double>& a, const Vec3<double>& b);

std::vector<YuzCekmeAcisi> yuzCekmeAcilari(const geometri::BrepGovde& govde, const DonusumBilesen& donusum,
                                           const Vec3<double>& yon, double esik, double& enKucuk);
std::vector<YuzYaricapi> yuzYaricaplari(const geometri::BrepGovde& govde, double esik,
                                        uint32_t& esikAltiSayisi);
// Measure 0 Gaussian, 1 mean, 2 largest absolute principal curvature.
std::vector<YuzEgriligi> yuzEgrilikleri(const geometri::BrepGovde& govde, uint8_t olcu, double& enKucuk,
                                        double& enBuyuk);
std::vector<KenarSurekliligi> kenarSurekliligi(const geometri::BrepGovde& govde, double aciToleransi,
                                               double egrilikToleransi);

// Counts of a thickness measure.
struct KalinlikSayilari {
  uint32_t olculen = 0;
  uint32_t ince = 0;
};

// Mean wall thickness of faces 1..n of the node's body in world units, by rays from sample points
// of each face along its reversed outward normal through the node's ray tree. Planar, curved and
// cylindrical faces alike; a face with no hit keeps its entry. Widens enKucuk and enBuyuk.
KalinlikSayilari cpuKalinlikPerYuz(Dugum& dugum, uint32_t n, std::vector<float>& degerler, double& enKucuk,
                                   double& enBuyuk, float inceEsik);

// Number of faces: the last f counting from 1 that the body answers.
uint32_t yuzSayisi(const geometri::BrepGovde& govde);

}  // namespace zerka::analiz
