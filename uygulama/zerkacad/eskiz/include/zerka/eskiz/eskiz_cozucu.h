#pragma once
// Damped least-squares solver of a sketch's constraints, with its degree-of-freedom count.
#include <vector>

#include "zerka/eskiz/eskiz_tipleri.h"

namespace zerka::eskiz {

struct EskizCozucu {
  int maksIterasyon = 60;          // most accepted steps per solve
  double tolerans = 1e-10;         // the iteration stops once the residual norm is below it
  double turevAdimi = 1e-7;        // kept with the settings; the Jacobian is differentiated exactly
  double baslangicLambda = 0.001;  // damping at the start of every solve

  // Moves the parameters of the live geometry until the driving constraints hold, then classifies
  // the sketch. An arc's centre, radius and angles are its free values; its end points follow them.
  // Never throws.
  CozumSonucu coz(std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                  const std::vector<EskizKisit>& kisitlar) const;
  bool operator==(const EskizCozucu&) const = default;
};

// Number of equations of a constraint: two for a coincidence, one otherwise.
int denklemSayisi(const EskizKisit& k);
// Residuals of the driving constraints in table order (cleared first).
void artiklariHesapla(const std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                      const std::vector<EskizKisit>& kisitlar, std::vector<double>& artiklar);
double kareNorm(const std::vector<double>& v);
// Whether a further driving constraint would add equations that the driving ones in the table do not
// already decide, judged where the geometry stands now.
bool kisitBagimsizMi(const std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler,
                     const std::vector<EskizKisit>& kisitlar, const EskizKisit& yeni);
// Writes every angled arc's end points from its centre, radius and angles.
void yayUclariniYaz(std::vector<double>& parametreler, const std::vector<EskizGeometri>& geometriler);

}  // namespace zerka::eskiz
