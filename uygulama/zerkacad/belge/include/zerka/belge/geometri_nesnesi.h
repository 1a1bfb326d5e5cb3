#pragma once
// Document object and view provider of body nodes (primitives, boolean results, imported and
// mesh-only bodies, shape-design elements). All data lives in the entity's render node.
#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

class GeometriNesnesi : public DokumanNesnesi {
 public:
  GeometriNesnesi(VarlikId varlik, Dunya* dunya) : DokumanNesnesi(varlik), dunya(dunya) {}
  const char* tipAdi() const override { return "Geometri"; }
  std::string ad() const override;
  void adAyarla(const std::string& yeniAd) override;
  std::vector<Ozellik> ozellikler(Dunya& d) override;

  Dunya* dunya;
};

class GeometriGorunum : public GorunumSaglayici {
 public:
  GeometriGorunum(VarlikId varlik, Dunya* dunya) : GorunumSaglayici(varlik), dunya(dunya) {}
  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override;
  bool renkGoster() const override { return true; }
  Vec3<float> renk() const override;
  uint8_t agacTuru() const override;
  std::string ozet(Dunya& d) const override;

  Dunya* dunya;
};

}  // namespace zerka
