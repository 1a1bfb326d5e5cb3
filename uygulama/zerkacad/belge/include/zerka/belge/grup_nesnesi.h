/*
 * Splits each entity into two halves: a document object for name, type and properties, and a view
 * provider for visibility, icon and tree kind. Neither half declares state beyond a world pointer,
 * so the two meet only through the entity's data in that world.
 */
#pragma once
// Group objects (name, visibility and icon in plain components) and reference objects (axis
// system, planes, axes and line nodes, with their data in the render node).
#include "zerka/cekirdek/dokuman_nesnesi.h"

namespace zerka {

class GrupNesnesi : public DokumanNesnesi {
 public:
  GrupNesnesi(VarlikId varlik, Dunya* dunya) : DokumanNesnesi(varlik), dunya(dunya) {}
  const char* tipAdi() const override { return "Grup"; }
  std::string ad() const override;
  void adAyarla(const std::string& yeniAd) override;
  std::vector<Ozellik> ozellikler(Dunya& d) override;

  // Not owned: destruction leaves it alone, so the world must outlive this object. ad() and
  // adAyarla() get no world argument, unlike ozellikler().
  Dunya* dunya;
};

class GrupGorunum : public GorunumSaglayici {
 public:
  GrupGorunum(VarlikId varlik, Dunya* dunya) : GorunumSaglayici(varlik), dunya(dunya) {}
  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override;
  uint8_t agacTuru() const override { return 14; }

  Dunya* dunya;
};

class ReferansNesnesi : public DokumanNesnesi {
 public:
  ReferansNesnesi(VarlikId varlik, Dunya* dunya) : DokumanNesnesi(varlik), dunya(dunya) {}
  const char* tipAdi() const override;
  std::string ad() const override;
  void adAyarla(const std::string& yeniAd) override;
  std::vector<Ozellik> ozellikler(Dunya& d) override;

  Dunya* dunya;
};

class ReferansGorunum : public GorunumSaglayici {
 public:
  ReferansGorunum(VarlikId varlik, Dunya* dunya) : GorunumSaglayici(varlik), dunya(dunya) {}
  bool gorunur() const override;
  void gorunurAyarla(bool acik) override;
  const char* simge() const override;
  // Overridden together with renk(); a group leaves both to the base class.
  bool renkGoster() const override { return true; }
  Vec3<float> renk() const override;
  // The same number for axis systems, planes and lines alike, distinct from a group's 14.
  uint8_t agacTuru() const override { return 4; }

  Dunya* dunya;
};

}  // namespace zerka
