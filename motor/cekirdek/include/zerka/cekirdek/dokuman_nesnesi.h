#pragma once
// Base of every document object: lives as the owned component of its entity in the world.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/matematik.h"

namespace zerka {

class OlayGunlugu;

namespace ui {
// Badge of a product-tree row: text, optional glyph, packed colour (red in the lowest byte, alpha
// in the highest; 0 takes a theme colour) and a pulse flag.
struct AgacRozeti {
  std::string metin;
  const char* simge = nullptr;
  uint32_t renk = 0;
  bool nabiz = false;
};
}  // namespace ui

// Kind of a property row.
struct OzellikTuru {
  enum : int { Sayi = 0, Metin = 1, Mantiksal = 2, Konum = 3, Renk = 4 };
};

// One property row. Only the getter and setter of the row's own kind are filled; a read-only row
// has no setter. Accessors capture the world and the entity id, never a component pointer.
struct Ozellik {
  std::string ad;
  int tur = 0;
  bool saltOkunur = false;
  std::function<double()> sayiAl;
  std::function<void(double)> sayiAyarla;
  // Why a number typed into the row is refused (empty: it is taken); none: every number is.
  std::function<std::string(double)> sayiDenetle;
  std::function<std::string()> metinAl;
  std::function<void(const std::string&)> metinAyarla;
  std::function<bool()> boolAl;
  std::function<void(bool)> boolAyarla;
  std::function<Vec3<float>()> vecAl;
  std::function<void(Vec3<float>)> vecAyarla;
};

// A row of kind `tur` whose getter and setter go to the given members of Ozellik.
template <typename Al, typename Ayarla>
Ozellik ozellikKur(std::string ad, int tur, Al Ozellik::*alUyesi, Al al, Ayarla Ozellik::*ayarlaUyesi,
                   Ayarla ayarla) {
  Ozellik o;
  o.ad = std::move(ad);
  o.tur = tur;
  o.*alUyesi = std::move(al);
  o.*ayarlaUyesi = std::move(ayarla);
  return o;
}

inline Ozellik ozellikSayi(std::string ad, std::function<double()> al, std::function<void(double)> ayarla) {
  return ozellikKur(std::move(ad), OzellikTuru::Sayi, &Ozellik::sayiAl, std::move(al), &Ozellik::sayiAyarla,
                    std::move(ayarla));
}
inline Ozellik ozellikMetin(std::string ad, std::function<std::string()> al,
                            std::function<void(const std::string&)> ayarla) {
  return ozellikKur(std::move(ad), OzellikTuru::Metin, &Ozellik::metinAl, std::move(al),
                    &Ozellik::metinAyarla, std::move(ayarla));
}
inline Ozellik ozellikBool(std::string ad, std::function<bool()> al, std::function<void(bool)> ayarla) {
  return ozellikKur(std::move(ad), OzellikTuru::Mantiksal, &Ozellik::boolAl, std::move(al),
                    &Ozellik::boolAyarla, std::move(ayarla));
}
inline Ozellik ozellikVec3(std::string ad, std::function<Vec3<float>()> al,
                           std::function<void(Vec3<float>)> ayarla) {
  return ozellikKur(std::move(ad), OzellikTuru::Renk, &Ozellik::vecAl, std::move(al), &Ozellik::vecAyarla,
                    std::move(ayarla));
}

class DokumanNesnesi {
 public:
  explicit DokumanNesnesi(VarlikId varlik) : varlik_(varlik) {}
  virtual ~DokumanNesnesi() = default;

  DokumanNesnesi(const DokumanNesnesi&) = delete;
  DokumanNesnesi& operator=(const DokumanNesnesi&) = delete;

  // The entity that holds this object.
  VarlikId varlik() const { return varlik_; }

  // Type name, a string with static lifetime.
  virtual const char* tipAdi() const { return ""; }

  // Display name, shown as the product-tree label.
  virtual std::string ad() const = 0;

  // Renames the item; the base keeps its name.
  virtual void adAyarla(const std::string& yeniAd) { (void)yeniAd; }

  // Property rows, built afresh on every call.
  virtual std::vector<Ozellik> ozellikler(Dunya& dunya) {
    (void)dunya;
    return {};
  }

  // Recompute from the inputs; the core calls it in dependency order on the main thread.
  virtual void hesapla(Dunya& dunya, OlayGunlugu& olaylar) {
    (void)dunya;
    (void)olaylar;
  }

  // Entities whose recompute must come first, in this object's order. Must not change the world.
  virtual std::vector<VarlikId> bagimliliklar() const { return {}; }

 protected:
  VarlikId varlik_;
};

// How the product tree shows an entity: visibility, glyph, colour tag, row kind, status, detail
// text and badges. Lives as the owned component std::unique_ptr<GorunumSaglayici> of its entity.
class GorunumSaglayici {
 public:
  explicit GorunumSaglayici(VarlikId varlik) : varlik(varlik) {}
  virtual ~GorunumSaglayici() = default;
  GorunumSaglayici(const GorunumSaglayici&) = delete;
  GorunumSaglayici& operator=(const GorunumSaglayici&) = delete;

  virtual bool gorunur() const { return true; }
  virtual void gorunurAyarla(bool acik) { (void)acik; }
  virtual const char* simge() const { return "\u25AA"; }
  virtual bool renkGoster() const { return false; }
  virtual Vec3<float> renk() const { return {0.6f, 0.6f, 0.6f}; }
  // Row kind: 0 none, 1 body, 2 sketch, 3 feature, 4 reference, 5 wire, 6 surface, 14 group.
  virtual uint8_t agacTuru() const { return 0; }
  // Status: 0 none, 3 error.
  virtual uint8_t durum() const { return 0; }
  virtual std::string ozet(Dunya& dunya) const {
    (void)dunya;
    return {};
  }
  virtual void rozetler(Dunya& dunya, std::vector<ui::AgacRozeti>& liste) const {
    (void)dunya;
    (void)liste;
  }

  VarlikId varlik;
};

}  // namespace zerka
