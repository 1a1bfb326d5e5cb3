/*
 * Defines the GSD element types and their parameter rows, with small builders for each row kind
 * and conditions that show a row only in the matching mode. The table is built once and then
 * shared read-only. The keys, choice orders and point counts are a contract with
 * gsdGeometriOlustur, which reads the same keys and numbers, so both sides must change together.
 */
#include "zerka/parca/gsd_tanim.h"

namespace zerka::gsd {

// Compares through modDegeri, the same conversion the geometry builder uses, so the rows shown and
// the shape built agree on the mode. A missing key hides the row.
Kosul modEsit(const char* anahtar, int deger) {
  return [anahtar = std::string(anahtar), deger](const ParametreHaritasi& p) {
    const auto it = p.find(anahtar);
    return it != p.end() && modDegeri(it->second) == deger;
  };
}

ParametreTanim sayiParametresi(const char* anahtar, const char* etiket, double varsayilan, const char* birim,
                               Kosul kosul) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = parca::Sayi;
  p.varsayilan = varsayilan;
  // The declared lower limit admits negative values, which direction components such as dx need.
  p.enAz = -1e9;
  p.enCok = 0.0;
  p.adim = 0.1;
  p.birim = birim;
  p.kosul = std::move(kosul);
  return p;
}

// Sets no unit, so a label names one itself where needed, as in "Açı (°)".
ParametreTanim aralikParametresi(const char* anahtar, const char* etiket, double varsayilan, double enAz,
                                 double enCok, double adim, Kosul kosul) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = parca::Aralik;
  p.varsayilan = varsayilan;
  p.enAz = enAz;
  p.enCok = enCok;
  p.adim = adim;
  p.kosul = std::move(kosul);
  return p;
}

ParametreTanim secimParametresi(const char* anahtar, const char* etiket, std::vector<std::string> secenekler) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = parca::Secim;
  p.adim = 0.1;
  // The stored value is an index into this list, so inserting an option in the middle changes the
  // meaning of saved values.
  p.secenekler = std::move(secenekler);
  return p;
}

ParametreTanim noktaParametresi(const char* anahtar, const char* etiket, double x, double y, double z,
                                Kosul kosul) {
  ParametreTanim p;
  p.anahtar = anahtar;
  p.etiket = etiket;
  p.tur = parca::Nokta;
  // For a point these three fields are the default coordinates, not a default and limits: p3 keeps
  // -5, 0, 0 as x, y, z. Code that handles ranges must test for Nokta first.
  p.varsayilan = x;
  p.enAz = y;
  p.enCok = z;
  p.adim = 0.1;
  p.birim = "mm";
  p.kosul = std::move(kosul);
  return p;
}

namespace {

std::vector<FeatureTanim> tabloKur() {
  std::vector<FeatureTanim> t;
  t.push_back({"nokta", "Nokta", "\u2022", "GSD-Tel", true, {noktaParametresi("p", "Nokta", 0, 0, 0)}});

  // The start point has no condition because both modes use it. Mode 0 adds the end point, mode 1
  // the direction and length.
  t.push_back({"cizgi",
               "Çizgi",
               "\u2571",
               "GSD-Tel",
               true,
               {secimParametresi("cizgiTip", "Tür", {"İki Nokta", "Nokta-Yön"}),
                noktaParametresi("a", "Başlangıç", 0, 0, 0),
                noktaParametresi("b", "Bitiş", 10, 0, 0, modEsit("cizgiTip", 0)),
                sayiParametresi("dx", "Yön X", 1, "", modEsit("cizgiTip", 1)),
                sayiParametresi("dy", "Yön Y", 0, "", modEsit("cizgiTip", 1)),
                sayiParametresi("dz", "Yön Z", 0, "", modEsit("cizgiTip", 1)),
                aralikParametresi("uzunluk", "Uzunluk", 10, 0.001, 0, 0.1, modEsit("cizgiTip", 1))}});

  // The defaults of the two modes describe the same circle: radius 5 about the origin with normal
  // Z passes through (5, 0, 0), (0, 5, 0) and (-5, 0, 0).
  t.push_back({"cember",
               "Çember",
               "\u25EF",
               "GSD-Tel",
               true,
               {secimParametresi("cemberTip", "Tür", {"Merkez + Yarıçap", "Üç Nokta"}),
                noktaParametresi("c", "Merkez", 0, 0, 0, modEsit("cemberTip", 0)),
                sayiParametresi("nx", "Normal X", 0, "", modEsit("cemberTip", 0)),
                sayiParametresi("ny", "Normal Y", 0, "", modEsit("cemberTip", 0)),
                sayiParametresi("nz", "Normal Z", 1, "", modEsit("cemberTip", 0)),
                aralikParametresi("yaricap", "Yarıçap", 5, 0.001, 0, 0.1, modEsit("cemberTip", 0)),
                aralikParametresi("aci", "Açı (°)", 360, 1, 360, 1, modEsit("cemberTip", 0)),
                noktaParametresi("p1", "1. Nokta", 5, 0, 0, modEsit("cemberTip", 1)),
                noktaParametresi("p2", "2. Nokta", 0, 5, 0, modEsit("cemberTip", 1)),
                noktaParametresi("p3", "3. Nokta", -5, 0, 0, modEsit("cemberTip", 1))}});

  FeatureTanim spline{"spline", "Spline", "\u223F", "GSD-Tel", true, {}};
  // The range 2 to 8 matches the clamp in gsdGeometriOlustur and the eight point rows added below.
  spline.parametreler.push_back(aralikParametresi("nokta", "Nokta Sayısı", 4, 2, 8, 1));
  const double xs[8] = {0, 5, 10, 15, 20, 25, 30, 35};
  const double ys[8] = {0, 5, -3, 4, 0, 5, -2, 3};
  for (int i = 0; i < 8; ++i) {
    // Gives s0 to s7, from which the coordinate keys s0x, s0y, s0z and so on are formed.
    const std::string anahtar = "s" + std::to_string(i);
    const std::string etiket = "P" + std::to_string(i);
    spline.parametreler.push_back(
        noktaParametresi(anahtar.c_str(), etiket.c_str(), xs[i], ys[i], 0, [i](const ParametreHaritasi& p) {
          const auto it = p.find("nokta");
          // With a count of 4, P0 to P3 are shown. The other points are hidden but keep their
          // values, so raising the count brings them back.
          return it != p.end() && i < modDegeri(it->second);
        }));
  }
  t.push_back(std::move(spline));

  // The distance row admits negative input; the builder refuses 1e-6 and below with its own
  // message.
  t.push_back({"yuzeyExtrude",
               "Yüzey Extrude",
               "\u25B1",
               "GSD-Yuzey",
               true,
               {sayiParametresi("mesafe", "Uzatma", 10, "mm"),
                {"tersYon", "Yön Ters", parca::Bayrak, 0, 0, 0, 0, "", {}, {}}}});
  // The axis order is fixed by the numbers tested in gsdGeometriOlustur: 0 to 2 are the sketch's
  // own axes, 3 to 5 the world's.
  t.push_back({"yuzeyRevolve",
               "Yüzey Revolve",
               "\u25D7",
               "GSD-Yuzey",
               true,
               {aralikParametresi("aci", "Açı (°)", 360, 1, 360, 1),
                secimParametresi("eksen", "Eksen",
                                 {"Sketch X (U)", "Sketch Y (V)", "Sketch Normal (N)", "Dünya X", "Dünya Y",
                                  "Dünya Z"})}});
  return t;
}

}  // namespace

const std::vector<FeatureTanim>& gsdTanimlari() {
  // The vector is never changed after this, so pointers into it from gsdTanimBul remain valid.
  static const std::vector<FeatureTanim> tablo = tabloKur();
  return tablo;
}

const FeatureTanim* gsdTanimBul(const std::string& tip) {
  for (const FeatureTanim& t : gsdTanimlari())
    if (t.tip == tip) return &t;
  return nullptr;
}

// The category text decides more than grouping: it settles whether an element needs a sketch, and
// which node type, colour and event it gets. A new wire type must use exactly this string.
bool telMi(const FeatureTanim& tanim) { return tanim.kategori == "GSD-Tel"; }

}  // namespace zerka::gsd
