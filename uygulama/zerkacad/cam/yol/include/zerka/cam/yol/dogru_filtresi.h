#pragma once
// Thins a run of cutter-location points: a point is dropped while every point between the last
// kept one and the next lies within the tolerance of the straight line joining them. The first
// and the last point are always kept.
#include <vector>

#include "zerka/cam/yol/temas.h"

namespace zerka::cam {

class DogruFiltresi {
 public:
  void toleransAyarla(double t) { tolerans_ = t; }
  void noktaEkle(const KesiciKonumu& p) { girdi_.push_back(p); }
  void calistir();
  const std::vector<KesiciKonumu>& noktalar() const { return cikti_; }

 private:
  double tolerans_ = 0.001;
  std::vector<KesiciKonumu> girdi_, cikti_;
};

}  // namespace zerka::cam
