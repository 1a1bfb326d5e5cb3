#pragma once
// Mouse gestures over the 3D view: clicks, double clicks, long presses, drags, the wheel and
// two-button chords, each carrying the hover record of what lay under the cursor. Also the hover
// record itself and the holder that reports when it changes.
#include <cstdint>
#include <functional>
#include <vector>

#include "zerka/cekirdek/matematik.h"

namespace zerka::girdi {

// What is under the cursor: 0 nothing, 1 vertex, 2 edge, 3 face, 4 body.
struct HoverBilgi {
  uint8_t tur = 0;
  uint32_t varlik = 0;
  int32_t alt = 0;  // face, edge or vertex index in the body; 0 for a whole body
  bool operator==(const HoverBilgi& b) const { return tur == b.tur && varlik == b.varlik && alt == b.alt; }
  bool operator!=(const HoverBilgi& b) const { return !(*this == b); }
};

// The hover kind of a scene selection mode (1 face, 2 edge, 3 vertex, other body) for an entity.
uint8_t turdenOneriTuru(int kip, uint32_t varlik);

class HoverDurumu {
 public:
  using Geri = std::function<void(const HoverBilgi& yeni, const HoverBilgi& eski)>;
  // Stores the record; calls the listener with (new, old) only when it differs from the held one.
  void ayarla(const HoverBilgi& h);
  void dinle(Geri geri) { geri_ = std::move(geri); }
  const HoverBilgi& simdiki() const { return simdiki_; }

 private:
  HoverBilgi simdiki_;
  Geri geri_;
};

struct FareJestAyari {
  float surukleEsigi = 6.0f;
  float uzunBasmaSuresi = 0.45f;
  float ciftTikSuresi = 0.35f;
  float ciftTikMesafesi = 6.0f;
  float akorPenceresi = 0.04f;
};

enum FareJestiTuru : uint8_t {
  Tik = 1,
  CiftTik = 2,
  UzunBasma = 3,
  SurukleBasla = 4,
  SurukleBitir = 5,
  Tekerlek = 6,
  AkorKisa = 8,
  AkorBasili = 9,
};

// Button codes: 1 left, 2 middle, 3 right; 4 stands for the wheel.
struct FareKareGirdisi {
  bool sol = false, orta = false, sag = false;
  Vec2<float> konum;
  float tekerlek = 0.0f;
  float dt = 0.0f;
  bool engel = false;  // gestures blocked this frame
  HoverBilgi hover;
};

struct FareJesti {
  uint8_t tur = 0;
  uint8_t dugme = 0;
  uint8_t dugme2 = 0;
  Vec2<float> konum;
  float tekerlek = 0.0f;
  HoverBilgi hover;
};

class FareJestAlgilayici {
 public:
  using Dinleyici = std::function<void(const FareJesti&)>;

  FareJestAyari ayar;

  void dinle(Dinleyici d) { dinleyiciler_.push_back(std::move(d)); }
  // One frame: every gesture found goes to each listener at once, in registration order.
  void kareIsle(const FareKareGirdisi& g);

 private:
  struct DugmeDurumu {
    bool basili = false;
    Vec2<float> basmaKonumu;
    float sure = 0.0f;
    bool surukleniyor = false;
    bool uzunBasildi = false;
    bool akorda = false;
    bool digerBasili = false;
    HoverBilgi basmaHover;
  };

  void yay(uint8_t tur, uint8_t dugme, uint8_t dugme2, const FareKareGirdisi& g, const HoverBilgi& hover);

  DugmeDurumu dugmeler_[5];
  std::vector<Dinleyici> dinleyiciler_;
  uint8_t sonTikDugme_ = 0;
  Vec2<float> sonTikKonum_;
  float sonTiktanBeri_ = 1e9f;
  uint8_t bekleyenAkor_ = 0;
  float bekleyenSure_ = 0.0f;
  uint8_t akorA_ = 0, akorB_ = 0;
  float akorSuresi_ = 0.0f;
  bool akorBildirildi_ = false;
};

}  // namespace zerka::girdi
