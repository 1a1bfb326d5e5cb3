#pragma once
// Read-only questions asked of a body: measures, picked sub-shape geometry, samples and
// whole-body reports. Sub-shapes are addressed by the numbers of brep_govde.h.
#include <cstdint>
#include <vector>

#include "zerka/geometri/brep_govde.h"

namespace zerka {
struct DonusumBilesen;
}

namespace zerka::geometri {

// Filled in place: a query writes only the fields that apply, so pass a fresh record.
struct KenarBilgisi {
  double uzunluk = 0.0;
  Vec3<double> baslangic;  // point at the first parameter
  Vec3<double> bitis;      // point at the last parameter
  Vec3<double> orta;       // point at the middle parameter
  bool dogru = false;
  Vec3<double> yon;  // line direction
  bool cember = false;
  Vec3<double> merkez;  // circle centre
  Vec3<double> eksen;   // circle axis
  double yaricap = 0.0;
};

struct YuzBilgisi {
  double alan = 0.0;
  Vec3<double> merkez;  // centre of mass of the face
  bool duzlem = false;
  Vec3<double> normal;  // outward plane normal
  bool silindir = false;
  bool kure = false;
  bool torus = false;
  bool koni = false;
  Vec3<double> eksen;         // cylinder, cone or torus axis
  Vec3<double> eksenMerkezi;  // point on the cylinder or cone axis, the sphere or torus centre
  double yaricap = 0.0;       // a torus's minor radius (the radius of a fillet around a circle);
                              // a cone's radius at eksenMerkezi
  double buyukYaricap = 0.0;  // a torus's major radius
  double yarimAci = 0.0;      // a cone's half angle, radians
};

struct KutleOzellikleri {
  double hacim = 0.0;
  double alan = 0.0;
  double kutle = 0.0;
  Vec3<double> merkez;
  Vec3<double> momentler;  // principal moments times the density
  Vec3<double> eksen1;
  Vec3<double> eksen2;
  Vec3<double> eksen3;
  bool gecerli = false;
};

struct TopolojiRaporu {
  int32_t koseSayisi = 0;  // distinct sub-shapes
  int32_t kenarSayisi = 0;
  int32_t yuzSayisi = 0;
  int32_t kabukSayisi = 0;
  int32_t katiSayisi = 0;
  bool gecerli = false;     // passes the kernel's validity check
  bool hesaplandi = false;  // the report was made
};

struct HacimKarsilastirma {
  double hacimA = 0.0;
  double hacimB = 0.0;
  double farkAB = 0.0;  // volume of a - b
  double farkBA = 0.0;  // volume of b - a
  double ortak = 0.0;   // volume of a ∩ b
  bool ayni = false;
  bool gecerli = false;  // false also when one of the booleans failed
};

struct YuzTuruSayilari {
  int32_t duzlem = 0;
  int32_t silindir = 0;
  int32_t koni = 0;
  int32_t kure = 0;
  int32_t torus = 0;
  int32_t diger = 0;
};

struct EksenZarfi {
  double yaricap = 0.0;  // largest distance from the axis
  double uzunluk = 0.0;  // extent along the axis
};

// Edge and face answers for the body placed by `donusum` (translation, rotation and a scale per
// axis): points, lengths, areas, directions and normals in world space. A circle, cylinder or
// sphere keeps its kind only where the scale leaves it round; otherwise it is a general curve or
// surface. False where the body-frame query fails or the scale has a zero or non-finite axis.
bool dunyaKenarBilgisi(const BrepGovde& govde, int numara, const DonusumBilesen& donusum,
                       KenarBilgisi& bilgi);
bool dunyaYuzBilgisi(const BrepGovde& govde, int numara, const DonusumBilesen& donusum, YuzBilgisi& bilgi);

// Whether the point (body coordinates) lies inside the body's material, not on or outside its
// boundary; false for a body without a solid.
bool govdeIcindeMi(const BrepGovde& govde, const Vec3<double>& nokta);

KutleOzellikleri kutleOzellikleri(const BrepGovde& govde, double yogunluk);
HacimKarsilastirma hacimKarsilastir(const BrepGovde& a, const BrepGovde& b, double tolerans);
TopolojiRaporu topolojiRaporu(const BrepGovde& govde);
double govdeMesafesi(const BrepGovde& a, const BrepGovde& b);  // -1 on failure
double toplamKenarUzunlugu(const BrepGovde& govde);
YuzTuruSayilari yuzTuruSayilari(const BrepGovde& govde);
std::vector<double> silindirYaricaplari(const BrepGovde& govde);
Vec3<double> sinirBoyutu(const BrepGovde& govde);
EksenZarfi eksenZarfi(const BrepGovde& govde, const Vec3<double>& merkez, const Vec3<double>& yon);

}  // namespace zerka::geometri
