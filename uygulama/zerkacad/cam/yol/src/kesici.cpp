/*
 * Builds each cutter's outline, its height over the distance from the axis, as a row of line and
 * arc pieces, and drops a cutter onto a single triangle. The constructors check the sizes, set the
 * radius and then append pieces from the axis outwards through parcaEkle, which refreshes the
 * stored slopes and the monoton and kure flags that the contact code reads. The radius must be set
 * first, since the ball test compares the piece with it. ofsetKesici derives a grown outline from
 * a finished one, and ucgeneDusur works on either.
 */
#include "zerka/cam/yol/kesici.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "temas_geometrisi.h"

namespace zerka::cam {

using detay::parcaBasEgimi;
using detay::parcaSonEgimi;
using detay::parcaYuksekligi;

double Profil::yukseklik(double r) const {
  if (sayi == 0) return 0;
  return parcaYuksekligi(parca[detay::parcaBul(*this, r)], r);
}

namespace {

ProfilParcasi dogruParca(double r0, double r1, double h0, double egim, TemasTipi tip) {
  ProfilParcasi q;
  q.r0 = r0;
  q.r1 = r1;
  q.h0 = h0;
  q.egim = egim;
  q.kenarTipi = tip;
  return q;
}

ProfilParcasi yayParca(double r0, double r1, double mr, double mh, double rho, TemasTipi tip) {
  ProfilParcasi q;
  q.r0 = r0;
  q.r1 = r1;
  q.mr = mr;
  q.mh = mh;
  q.rho = rho;
  q.kenarTipi = tip;
  // Computed last because the height of an arc reads mr, mh and rho.
  q.h0 = parcaYuksekligi(q, r0);
  return q;
}

void egimleriHesapla(ProfilParcasi& q) {
  q.basEgim = parcaBasEgimi(q);
  q.sonEgim = parcaSonEgimi(q);
}

void parcaEkle(Profil& p, const ProfilParcasi& q) {
  if (q.r1 <= q.r0) return;  // nothing of it remains
  p.parca[p.sayi] = q;
  egimleriHesapla(p.parca[p.sayi++]);
  // Both flags read the new sayi and slopes, and tekKure also reads monoton, so this order
  // matters.
  p.monoton = detay::yukseklikMonoton(p);
  p.kure = detay::tekKure(p);
}

// Arc of radius s around the outline's corner (rj, hj), turning from slope e0 to slope e1.
void koseYayiEkle(Profil& p, double rj, double hj, double e0, double e1, double s, TemasTipi tip) {
  const double a0 = std::atan(e0);
  const double a1 = std::isinf(e1) ? std::numbers::pi / 2 : std::atan(e1);
  // A point of the arc with slope angle a lies s sin(a) out from the corner. Corner (5, 0), s = 1,
  // turning from 0 to vertical: the arc runs from r = 5 to 6 about (5, 1), rising from 0 to 1.
  parcaEkle(p, yayParca(rj + s * std::sin(a0), rj + s * std::sin(a1), rj, hj + s, s, tip));
}

// The outline grown by s along its normals, lifted so that its lowest point is at h = 0 again;
// convex corners (a cone's tip, the rim of a flat bottom or a cone) become arcs of radius s.
Profil ofsetProfil(const Profil& p, double s) {
  Profil q;
  q.R = p.R + s;
  // Adds up over repeated offsets, so it stays the full drop from the original lowest point to the
  // grown one.
  q.pay = p.pay + s;
  const double e0 = parcaBasEgimi(p.parca[0]);
  if (e0 > 0) koseYayiEkle(q, 0, 0, 0, e0, s, p.parca[0].kenarTipi);
  for (int i = 0; i < p.sayi; ++i) {
    const ProfilParcasi& x = p.parca[i];
    if (x.rho == 0) {
      const double c = 1.0 / std::sqrt(1.0 + x.egim * x.egim);
      // The normal of a line with slope angle a is (sin a, -cos a), and c is cos a. Slope 1 and s
      // = 1 move the line's start from (0, 0) to (0.707, 0.293), just where the tip's arc ends.
      const double dr = s * x.egim * c;
      parcaEkle(q, dogruParca(x.r0 + dr, x.r1 + dr, x.h0 - s * c + s, x.egim, x.kenarTipi));
    } else {
      // An arc grows about its own centre, so its ends scale by k: a ball of radius 5 with s = 1
      // has k = 1.2 and ends at 6.
      const double k = (x.rho + s) / x.rho;
      parcaEkle(q, yayParca(x.mr + (x.r0 - x.mr) * k, x.mr + (x.r1 - x.mr) * k, x.mr, x.mh + s, x.rho + s,
                            x.kenarTipi));
    }
    const double son = parcaSonEgimi(x);
    if (i + 1 < p.sayi) {
      const double bas = parcaBasEgimi(p.parca[i + 1]);
      // The tolerance keeps rounding at a smooth join from adding a sliver of an arc.
      if (bas > son + 1e-12)
        koseYayiEkle(q, x.r1, parcaYuksekligi(x, x.r1), son, bas, s, p.parca[i + 1].kenarTipi);
    } else if (!std::isinf(son)) {
      koseYayiEkle(q, x.r1, parcaYuksekligi(x, x.r1), son, INFINITY, s, x.kenarTipi);
    }
  }
  // The last piece ends exactly at the outer radius.
  q.parca[q.sayi - 1].r1 = q.R;
  // Moving r1 can change the end slope, and the flags depend on both.
  egimleriHesapla(q.parca[q.sayi - 1]);
  q.monoton = detay::yukseklikMonoton(q);
  q.kure = detay::tekKure(q);
  return q;
}

void olcuDenetle(double cap, double uzunluk) {
  if (!(cap > 0) || !std::isfinite(cap)) throw std::invalid_argument("kesici capi sifirdan buyuk olmali");
  if (!(uzunluk > 0) || !std::isfinite(uzunluk))
    throw std::invalid_argument("kesici boyu sifirdan buyuk olmali");
}

class OfsetKesici : public Kesici {
 public:
  // Type, diameter and length stay those of the original cutter; only the outline grows.
  OfsetKesici(const Kesici& k, double pay) : Kesici(k.tip(), k.cap(), k.uzunluk()) {
    profil_ = ofsetProfil(k.profil(), pay);
  }
};

}  // namespace

Kesici::Kesici(KesiciTipi tip, double cap, double uzunluk) : tip_(tip), cap_(cap), uzunluk_(uzunluk) {}

std::unique_ptr<Kesici> Kesici::ofsetKesici(double pay) const {
  // Written as a negated test so that NaN is refused too. Zero passes: its corner arcs have no
  // width and parcaEkle drops them.
  if (!(pay >= 0) || !std::isfinite(pay)) throw std::invalid_argument("ofset payi negatif olamaz");
  return std::make_unique<OfsetKesici>(*this, pay);
}

bool Kesici::ucgeneDusur(KesiciKonumu& cl, const Ucgen& u) const {
  const detay::UcgenKaydi k = detay::kayitYap(u);
  // The search works with the outline's lowest point, which lies pay below konum.z. With pay = 1
  // and z = 10 it starts at 9, and a contact at 9.5 gives z = 10.5.
  const double baslangic = cl.konum.z - profil_.pay;
  detay::Arama a{cl.konum.x, cl.konum.y, baslangic, {}};
  detay::ucgenTemasi(profil_, a, k);
  // The cutter is only ever raised; a contact at the same height leaves cl untouched.
  if (!(a.enIyi > baslangic)) return false;
  cl.konum.z = a.enIyi + profil_.pay;
  cl.temas = a.temas;
  return true;
}

SilindirKesici::SilindirKesici(double cap, double uzunluk) : Kesici(KesiciTipi::Silindir, cap, uzunluk) {
  olcuDenetle(cap, uzunluk);
  const double R = cap / 2;
  profil_.R = R;
  parcaEkle(profil_, dogruParca(0, R, 0, 0, TemasTipi::Kenar));
}

KureKesici::KureKesici(double cap, double uzunluk) : Kesici(KesiciTipi::Kure, cap, uzunluk) {
  olcuDenetle(cap, uzunluk);
  const double R = cap / 2;
  profil_.R = R;
  parcaEkle(profil_, yayParca(0, R, 0, R, R, TemasTipi::KenarKure));
}

TorusKesici::TorusKesici(double cap, double koseYaricapi, double uzunluk)
    : Kesici(KesiciTipi::Torus, cap, uzunluk) {
  olcuDenetle(cap, uzunluk);
  const double R = cap / 2, rc = koseYaricapi;
  // Strict bounds leave both the flat and the corner arc some width.
  if (!(rc > 0) || !(rc < R)) throw std::invalid_argument("kose yaricapi sifir ile cap/2 arasinda olmali");
  profil_.R = R;
  parcaEkle(profil_, dogruParca(0, R - rc, 0, 0, TemasTipi::Kenar));
  // Diameter 10 with corner radius 1: flat up to r = 4, then an arc about (4, 1) out to r = 5,
  // tangent to the flat.
  parcaEkle(profil_, yayParca(R - rc, R, R - rc, rc, rc, TemasTipi::KenarTorus));
}

KonikKesici::KonikKesici(double cap, double yariAci, double uzunluk)
    : Kesici(KesiciTipi::Konik, cap, uzunluk) {
  olcuDenetle(cap, uzunluk);
  if (!(yariAci > 0) || !(yariAci < std::numbers::pi / 2))
    throw std::invalid_argument("koni yari acisi 0 ile 90 derece arasinda olmali");
  const double R = cap / 2;
  profil_.R = R;
  // yariAci is in radians, measured from the axis, hence the inverse tangent ratio: pi/6 gives
  // slope 1.732, so at diameter 10 the rim is 8.66 high.
  parcaEkle(profil_, dogruParca(0, R, 0, 1.0 / std::tan(yariAci), TemasTipi::KenarKoni));
}

}  // namespace zerka::cam
