#pragma once
// Sketch data: parameters, geometry and constraint tables, solver settings and the last solve result.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zerka::eskiz {

enum EskizGeometriTip : uint32_t { Nokta = 0, Cizgi = 1, Daire = 2, Yay = 3, Elips = 4 };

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
};

struct EskizGeometri {
  uint32_t tip = 0;
  uint32_t yapi = 0;
  IndisCifti baslangic;
  IndisCifti bitis;
  IndisCifti merkez;
  int yaricap = -1;
  int yaricap2 = -1;
  int donme = -1;
  int baslangicAci = -1;
  int bitisAci = -1;
  uint32_t id = 0;
};

struct EskizKisit {
  uint32_t tip = 0;
  std::vector<uint32_t> elemanlar;
  std::vector<int> roller;
  double deger = 0.0;
  uint8_t surucu = 1;
  uint32_t id = 0;
};

struct CozumSonucu {
  uint32_t durum = 0;
  int dof = 0;
  int iterasyon = 0;
  double artikNorm = 0.0;
};

// Solver settings; the numerical solve itself belongs to the sketcher.
struct EskizCozucu {
  int maksIterasyon = 60;
  double tolerans = 1e-10;
  double turevAdimi = 1e-7;
  double baslangicLambda = 0.001;
};

class EskizVeri {
 public:
  EskizVeri() = default;

  // Solves with the stored settings, keeps the result as the last one and returns it. Never throws.
  CozumSonucu coz();

  int dof() const { return sonSonuc_.dof; }
  uint32_t durum() const { return sonSonuc_.durum; }
  const CozumSonucu& sonSonuc() const { return sonSonuc_; }
  const EskizCozucu& cozucu() const { return cozucu_; }

  size_t geometriSayisi() const { return geometriler_.size(); }
  size_t kisitSayisi() const { return kisitlar_.size(); }
  const std::vector<double>& parametreler() const { return parametreler_; }
  const std::vector<EskizGeometri>& geometriler() const { return geometriler_; }
  const std::vector<EskizKisit>& kisitlar() const { return kisitlar_; }

  int parametreEkle(double deger);
  uint32_t noktaEkle(double x, double y);
  uint32_t cizgiEkle(double x1, double y1, double x2, double y2);
  uint32_t daireEkle(double cx, double cy, double r);
  uint32_t kisitEkle(uint32_t tip, const std::vector<uint32_t>& elemanlar, double deger);

 private:
  // Two new parameters holding a point.
  IndisCifti noktaParametreleri(double x, double y);
  // Gives g the next geometry id and appends it; returns the id.
  uint32_t geometriEkle(EskizGeometri g);

  std::vector<double> parametreler_;
  std::vector<EskizGeometri> geometriler_;
  std::vector<EskizKisit> kisitlar_;
  EskizCozucu cozucu_;
  CozumSonucu sonSonuc_;
  int sonrakiGeometriId_ = 1;
  int sonrakiKisitId_ = 1;
};

}  // namespace zerka::eskiz
