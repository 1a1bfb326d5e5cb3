#pragma once
// Records of a sketch: geometry, constraints, point roles and the result of a solve.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerka::eskiz {

enum EskizGeometriTip : uint32_t { Nokta = 0, Cizgi = 1, Daire = 2, Yay = 3, Elips = 4 };

enum KisitTip : uint32_t {
  Cakisik = 0,
  NoktaUzerinde = 1,
  Yatay = 2,
  Dikey = 3,
  Paralel = 4,
  Dik = 5,
  Teget = 6,
  Esit = 7,
  Simetrik = 8,
  Mesafe = 9,
  YatayMesafe = 10,
  DikeyMesafe = 11,
  Yaricap = 12,
  Cap = 13,
  Aci = 14,
};

// The name the panels show for a constraint kind; empty for an unknown kind.
const char* kisitAdi(uint32_t tip);

enum NoktaRolu : int { Baslangic = 0, Bitis = 1, Merkez = 2 };

enum CozumDurumu : uint32_t {
  TamBelirli = 0,
  AzBelirli = 1,
  AsiriBelirli = 2,
  Celiskili = 3,
  Yakinsamadi = 4,
};

// Parameter indices of one point; -1 means absent.
struct IndisCifti {
  int x = -1;
  int y = -1;
  bool gecerli() const { return x >= 0 && y >= 0; }
  bool operator==(const IndisCifti&) const = default;
};

struct EskizGeometri {
  uint32_t tip = 0;
  uint32_t yapi = 0;  // 1: construction geometry
  IndisCifti baslangic;
  IndisCifti bitis;
  IndisCifti merkez;
  int yaricap = -1;
  int yaricap2 = -1;
  int donme = -1;
  int baslangicAci = -1;
  int bitisAci = -1;
  uint32_t id = 0;

  // The point a role picks: start (or the centre where there is no start), end, or centre.
  const IndisCifti* nokta(int rol) const;
  // An arc whose end points follow from its centre, radius and angles.
  bool acili() const {
    return tip == Yay && merkez.gecerli() && yaricap >= 0 && baslangicAci >= 0 && bitisAci >= 0;
  }
  bool operator==(const EskizGeometri&) const = default;
};

struct EskizKisit {
  uint32_t tip = 0;
  std::vector<uint32_t> elemanlar;
  std::vector<int> roller;  // a position without an entry counts as role 0
  double deger = 0.0;
  uint8_t surucu = 1;  // 0: reference, shown but not solved
  uint32_t id = 0;

  int rol(std::size_t i) const { return i < roller.size() ? roller[i] : 0; }
  bool operator==(const EskizKisit&) const = default;
};

// A constraint whose only element is a line named without a point role holds the line itself (its
// direction or length). One point alone (a point, or a line's end named by its role) is held
// against the sketch's own origin and axes instead: a distance from the origin, a horizontal
// distance from the Y axis, a vertical one from the X axis.
inline bool tekCizgiKisiti(const EskizKisit& k, bool ilkCizgi) {
  return ilkCizgi && k.elemanlar.size() == 1 && k.roller.empty();
}

// A distance between two lines named without point roles: how far the second line's midpoint lies
// from the first line (the lines' distance when they are parallel).
inline bool cizgiAraligiKisiti(const EskizKisit& k, bool ilkCizgi, bool ikinciCizgi) {
  return k.tip == Mesafe && ilkCizgi && ikinciCizgi && k.elemanlar.size() == 2 && k.roller.empty();
}

struct CozumSonucu {
  uint32_t durum = 0;
  int dof = 0;
  int iterasyon = 0;
  double artik = 0.0;
  // The constraints that make the sketch conflicting or over-determined: for redundancy each one
  // whose equations the ones before it in table order already decide, for a conflict the newest
  // ones without which the sketch solves. Empty when the sketch is sound. Not stored in files.
  std::vector<uint32_t> sorunluKisitlar;
  bool operator==(const CozumSonucu&) const = default;
};

}  // namespace zerka::eskiz
