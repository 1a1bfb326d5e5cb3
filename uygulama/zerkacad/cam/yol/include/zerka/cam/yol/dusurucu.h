#pragma once
// Drop-cutter: the cutter comes down its vertical axis until it touches the surface. For one
// point, for a list of points (in parallel), and along a guide path, evenly or adaptively
// sampled. Results do not depend on the number of threads.
#include <algorithm>
#include <cmath>
#include <vector>

#include "zerka/cam/yol/kesici.h"
#include "zerka/cam/yol/temas.h"
#include "zerka/cam/yol/ucgen_yuzey.h"
#include "zerka/cam/yol/yol.h"

namespace zerka::cam {

// Raises cl.konum.z to the height where the cutter touches the surface, when that is above it,
// and records the contact. Returns true when the point was raised.
bool noktaDusur(const UcgenYuzey& yuzey, const Kesici& kesici, KesiciKonumu& cl);

// Surface and cutter of a drop-cutter run; both must outlive the run. Running without them
// throws std::logic_error.
class DusurucuTemeli {
 public:
  void yuzeyAyarla(const UcgenYuzey& y) { yuzey_ = &y; }
  void kesiciAyarla(const Kesici& k) { kesici_ = &k; }
  const std::vector<KesiciKonumu>& noktalar() const { return noktalar_; }

 protected:
  void hazirlikDenetle() const;
  const UcgenYuzey* yuzey_ = nullptr;
  const Kesici* kesici_ = nullptr;
  std::vector<KesiciKonumu> noktalar_;
};

// Drops every added point, each from its own z upwards.
class TopluDusurucu : public DusurucuTemeli {
 public:
  void noktaEkle(const KesiciKonumu& p) {
    noktalar_.push_back(p);
    // The rectangle of the finite points, kept as they come: a run then need not pass over all
    // of them for it before it can tile them.
    if (std::isfinite(p.konum.x) && std::isfinite(p.konum.y)) {
      kutu_[0] = std::min(kutu_[0], p.konum.x);
      kutu_[1] = std::min(kutu_[1], p.konum.y);
      kutu_[2] = std::max(kutu_[2], p.konum.x);
      kutu_[3] = std::max(kutu_[3], p.konum.y);
    }
  }
  void noktalariTemizle() {
    noktalar_.clear();
    kutu_[0] = kutu_[1] = INFINITY;
    kutu_[2] = kutu_[3] = -INFINITY;
  }
  void calistir();

 private:
  double kutu_[4] = {INFINITY, INFINITY, -INFINITY, -INFINITY};  // min x, y, max x, y
};

// Samples every line of the path evenly, at most `ornekleme` apart, and drops the samples from
// the minimum z. The end of a line shared with the start of the next is taken once.
class YolDusurucu : public DusurucuTemeli {
 public:
  void yolAyarla(const Yol& y) { yol_ = &y; }
  void orneklemeAyarla(double d) { ornekleme_ = d; }
  void minZAyarla(double z) { minZ_ = z; }
  void calistir();

 protected:
  struct Ornek {
    KesiciKonumu cl;
    uint32_t dogru;  // index of the line in the path
    double t;        // 0..1 along it
  };
  std::vector<Ornek> esitOrnekle() const;
  void dusur(std::vector<Ornek>& ornekler, const std::vector<uint8_t>* secili) const;

  const Yol* yol_ = nullptr;
  double ornekleme_ = 0.1;
  double minZ_ = 0;
};

// As YolDusurucu, then halves every gap, down to `minOrnekleme`, where the cutter's height at the
// middle departs from the straight line between its neighbours by more than the tolerance
// (a tenth of the minimum sampling).
class AdaptifYolDusurucu : public YolDusurucu {
 public:
  void minOrneklemeAyarla(double d) { minOrnekleme_ = d; }
  void calistir();

 private:
  double minOrnekleme_ = 0.01;
};

}  // namespace zerka::cam
