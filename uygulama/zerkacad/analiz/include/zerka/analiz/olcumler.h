#pragma once
// Per-face and per-edge measures of one body: draft angle against a pull direction, radius,
// curvature, continuity across edges, and the thinnest wall of each face by rays. Faces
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

// The rays of the wall-thickness measure: points on every face on a grid about `aralik` apart
// (the spacing the legend states; small faces get a finer one), each with the face's outward unit
// normal, in body coordinates. The ray runs from the point against the normal, into the material.
struct KalinlikOrnekleri {
  std::vector<Vec3<double>> noktalar, normaller;
  std::vector<uint32_t> yuzler;  // face number of each point
  double aralik = 0.0;           // body units
};
// About this many points over the whole body; every face gets at least a few cells across.
inline constexpr double KALINLIK_ORNEK_BUTCESI = 12000.0;
inline constexpr int KALINLIK_EN_AZ_BOLUM = 6;
inline constexpr int KALINLIK_EN_FAZLA_BOLUM = 256;
KalinlikOrnekleri kalinlikOrnekleri(const geometri::BrepGovde& govde);

// The wall along each ray in world units, cast through the node's ray tree: the distance to where
// the ray leaves the material; -1 for a ray that never does within the body's size.
std::vector<float> cpuKalinlikIsinlari(Dugum& dugum, const KalinlikOrnekleri& ornekler);

// The thinnest wall of each face 1..n over its rays (distances not above 0 are misses) into
// degerler (at least n + 1 entries; faces without a hit keep theirs), widening enKucuk and
// enBuyuk; faces under inceEsik count as thin. The mesh distances only pick each face's
// KALINLIK_KESIN_ISIN thinnest rays; those are measured again on the node's exact body.
inline constexpr size_t KALINLIK_KESIN_ISIN = 4;
KalinlikSayilari yuzEnInceDuvarlari(const Dugum& dugum, const KalinlikOrnekleri& ornekler,
                                    const std::vector<float>& mesafeler, uint32_t n,
                                    std::vector<float>& degerler, double& enKucuk, double& enBuyuk,
                                    float inceEsik);

// Sampling, CPU rays and the fold in one.
KalinlikSayilari cpuKalinlikPerYuz(Dugum& dugum, uint32_t n, std::vector<float>& degerler, double& enKucuk,
                                   double& enBuyuk, float inceEsik);

// Number of faces: the last f counting from 1 that the body answers.
uint32_t yuzSayisi(const geometri::BrepGovde& govde);

}  // namespace zerka::analiz
