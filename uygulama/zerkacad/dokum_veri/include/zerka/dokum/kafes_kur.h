#pragma once
// Building the voxel lattice of a casting: sizing the padded box, classifying every cell by an
// inside test of its centre against the part's triangles, the one-cell metal skin, and the
// feeder and runner cells of the set-up.
#include <cstdint>
#include <string>
#include <vector>

#include "zerka/dokum/kurulum.h"
#include "zerka/dokum/malzeme.h"
#include "zerka/dokum/voxel_kafes.h"

namespace zerka::geometri {
class BrepGovde;
}

namespace zerka::dokum {

// Limits of a lattice. The solvers keep about KAFES_HUCRE_BAYTI bytes per cell (lattice, work
// arrays and result), so the cell count is bounded both absolutely and by the machine's memory.
inline constexpr uint32_t ENAZ_COZUNURLUK = 4;  // smallest resolution an edit may set
inline constexpr uint32_t AZAMI_COZUNURLUK = 1000;
inline constexpr uint64_t AZAMI_HUCRE_SAYISI = uint64_t{1} << 26;
inline constexpr uint64_t KAFES_HUCRE_BAYTI = 112;

// Triangle soup: three consecutive corners per triangle, and the box of all corners.
struct UcgenCorbasi {
  std::vector<Vec3<double>> koseler;
  SinirKutusuD sinir;

  void ucgenEkle(const Vec3<double>& a, const Vec3<double>& b, const Vec3<double>& c) {
    koseler.push_back(a);
    koseler.push_back(b);
    koseler.push_back(c);
    sinir.genislet(a);
    sinir.genislet(b);
    sinir.genislet(c);
  }
  size_t ucgenSayisi() const { return koseler.size() / 3; }
};

// Inclusive cell bounds of a box; `bos` when no cell lies in it.
struct HucreAraligi {
  int i0 = 0, i1 = -1, j0 = 0, j1 = -1, k0 = 0, k1 = -1;
  bool bos = true;
};

// Checks a resolution typed by the user: finite, whole and within ENAZ..AZAMI_COZUNURLUK.
// False with a message otherwise; `cozunurluk` is then unchanged.
bool cozunurlukDonustur(double deger, uint32_t& cozunurluk, std::string* hata = nullptr);

// Lays the lattice out over `kutu` grown by `pay` × its extent on each side, with `cozunurluk`
// cells along the longest axis, and zeroes every per-cell vector. False (all counts 0) for an
// invalid box, a zero, negative or non-finite extent, a resolution of 0 or above the limit, or a
// lattice whose cell count or memory exceeds the limits; the last two with a message.
bool kafesKur(VoxelKafes& kafes, const SinirKutusuD& kutu, uint32_t cozunurluk, double pay, double birimOlcek,
              std::string* hata = nullptr);

// Triangles of a body tessellated with the deflection factor (relative to its box diagonal);
// empty for an invalid body.
UcgenCorbasi ucgenCorbasiCikar(const geometri::BrepGovde& govde, double sapmaOrani);

// Möller–Trumbore: true when the ray from `baslangic` along `yon` hits triangle abc at t > 1e-9.
bool isinUcgenKesisimi(const Vec3<double>& baslangic, const Vec3<double>& yon, const Vec3<double>& a,
                       const Vec3<double>& b, const Vec3<double>& c);

// The three fixed ray directions of the inside test, unit length.
const Vec3<double>* icTestYonleri();

// Inside test by brute force: three rays against every triangle, inside when at least two of
// them cross the surface an odd number of times.
bool icerideMi(const UcgenCorbasi& corba, const Vec3<double>& nokta);

// Kind 1 for cells whose centre is inside the soup, else 0, then the skin pass.
void hucreleriIsaretle(VoxelKafes& kafes, const UcgenCorbasi& corba);

// Grows the box by the active feeders (cylinders) and runners (tube points ± radius).
void kurulumSiniriniGenislet(SinirKutusuD& kutu, const DokumKurulum& kurulum);

// Active feeder cylinders and runner tubes become kind 1; the skin is then derived again.
void besleyiciVeYolluklariIsaretle(VoxelKafes& kafes, const DokumKurulum& kurulum);

// Every kind-2 cell back to 0, then kind 2 for every kind-0 face neighbour of a kind-1 cell.
void kabukIsaretle(VoxelKafes& kafes);

HucreAraligi hucreAraligi(const VoxelKafes& kafes, const Vec3<double>& min, const Vec3<double>& max);

bool silindirIcindeMi(const Vec3<double>& p, const Vec3<double>& taban, const Vec3<double>& eksen,
                      double yukseklik, double yaricap);

// Squared distance of p to the segment ab.
double parcaUzaklikKaresi(const Vec3<double>& p, const Vec3<double>& a, const Vec3<double>& b);

// The whole build for a part body: soup (deflection 0.01), box grown by the gating, layout with
// margin 0.4 and unit 0.001, cell kinds, feeders and runners, and the permanent-mould rule
// (`kokilDokum` 1 swaps the silica-sand mould for the steel preset). False when the body is
// invalid or has no triangles (the lattice is then left as it was) or the layout fails.
bool kafesHazirla(VoxelKafes& kafes, Kalip& kalip, uint8_t kokilDokum, uint32_t cozunurluk,
                  const DokumKurulum& kurulum, const geometri::BrepGovde& govde, std::string* hata = nullptr);

}  // namespace zerka::dokum
