#pragma once
// Sketch edits as undo steps: the sketch data before and after an edit, put back by undo and redo.
// Every edit of a sketch's data (geometry, constraints, values, edit tools) goes through
// `eskizDuzenle`, so Ctrl+Z inside a sketch takes back exactly one edit.
#include <cstdint>
#include <functional>

#include "zerka/cekirdek/dunya.h"
#include "zerka/cekirdek/islem.h"
#include "zerka/eskiz/eskiz_veri.h"

namespace zerka {

class Cekirdek;

// Apply and undo write the kept data into the sketch and publish ParametreDegisti {sketch}, so what
// is built from the sketch is rebuilt. The first apply finds the edit already made.
class EskizDegisimIslem : public Islem {
 public:
  EskizDegisimIslem(VarlikId sketch, const char* ad, eskiz::EskizVeri once, eskiz::EskizVeri sonra)
      : sketch_(sketch), ad_(ad), once_(std::move(once)), sonra_(std::move(sonra)) {}
  const char* ad() const override { return ad_; }
  void uygula(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  void geriAl(Cekirdek& cekirdek, OlayGunlugu& olaylar) override;
  bool bosMu() const override { return once_ == sonra_; }

 private:
  VarlikId sketch_;
  const char* ad_;
  eskiz::EskizVeri once_;
  eskiz::EskizVeri sonra_;
};

// Runs an edit on the sketch's data and keeps it as one undo step named `ad` (a static text) when it
// changed anything. False when nothing changed or the entity holds no sketch. An exception out of
// the edit puts the data back as it was and goes on to the caller.
bool eskizDuzenle(Cekirdek& cekirdek, VarlikId sketch, const char* ad,
                  const std::function<void(eskiz::EskizVeri&)>& duzenle);

// Sets a dimension's value and solves, as one undo step: the sketch follows the value (see
// `EskizVeri::olcuDegeriAyarla`; angles in radians). A refused value throws std::invalid_argument
// with the message for the user and changes nothing; an entity without a sketch gives a default
// result.
eskiz::CozumSonucu eskizOlcuAyarla(Cekirdek& cekirdek, VarlikId sketch, uint32_t kisit, double deger);

}  // namespace zerka
