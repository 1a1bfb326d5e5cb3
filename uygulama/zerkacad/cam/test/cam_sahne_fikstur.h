#pragma once
// A document core with a CPU-only scene and its CAM system, box bodies in it, the pool driven
// until its jobs are done, and an event recorder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/bilesenler.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/geometri/islemler.h"
#include "zerka/geometri/sorgu.h"

namespace zerka::cam::deneme {

class CamSahneTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  CamSistemi cam{cekirdek, sahne};

  // A 2 mm box primitive standing on z = 0 (moved by `konum`), scaled by `olcek`.
  VarlikId kutuEkle(Vec3<double> konum = {}, float olcek = 1.0f) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    if (olcek != 1.0f) {
      for (float& b : d->boyut) b *= olcek;
      sahne.geometriGuncelle(*d);
      d = sahne.dugum(d->varlik);
      d->donusum.konum.z = -double(d->kutu.min.z);
    }
    d->donusum.konum = d->donusum.konum + konum;
    return d->varlik;
  }

  // A kernel body as a scene body placed at `konum`.
  VarlikId govdeEkle(geometri::BrepGovde govde, Vec3<double> konum = {}) {
    geometri::UcgenAgi ag = govde.ucgenle({0.7f, 0.7f, 0.7f}, -1.0);
    geometri::KenarCizgileri kenarlar = govde.kenarlariCikar(-1.0);
    geometri::KoseNoktalari noktalar = govde.noktalariCikar();
    geometri::RenkliGovde r;
    r.govde = std::move(govde);
    Dugum* d = sahne.ithalGovdeEkle(std::move(r), std::move(ag), std::move(kenarlar), std::move(noktalar),
                                    VARLIK_YOK);
    d->donusum.konum = konum;
    return d->varlik;
  }

  // The first face of the body whose outward normal (in body space) is closest to `yon`.
  int yuzBul(VarlikId govde, Vec3<double> yon, bool duzlem = true) {
    const Dugum* d = sahne.dugum(govde);
    int enIyi = 0;
    double enIyiNokta = -2;
    for (int f = 1; f <= 64; ++f) {
      geometri::YuzBilgisi b;
      if (!d->govde->yuzBilgisi(f, b)) break;
      if (duzlem && !b.duzlem) continue;
      const double n = b.normal.nokta(yon);
      if (n > enIyiNokta) {
        enIyiNokta = n;
        enIyi = f;
      }
    }
    return enIyi;
  }

  // The body's planar face facing up whose centre stands at world height z; 0 when none does.
  int yukariYuzBul(VarlikId govde, double z) {
    const Dugum* d = sahne.dugum(govde);
    for (int f = 1; f <= 64; ++f) {
      geometri::YuzBilgisi b;
      if (!d->govde->yuzBilgisi(f, b)) break;
      if (b.duzlem && b.normal.z > 0.99 && std::abs(d->donusum.noktaDonustur(b.merkez).z - z) < 1e-6)
        return f;
    }
    return 0;
  }

  // Drives the pool on this thread until no task is left (or 20 s pass).
  void havuzuBitir() {
    const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      if (cekirdek.gorevHavuzu().gorevler().empty() || std::chrono::steady_clock::now() > son) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

// Counts the events of one type on the bus while it lives.
template <typename T>
struct OlaySayaci {
  OlayGunlugu& olaylar;
  uint64_t abonelik;
  std::vector<T> gorulen;
  explicit OlaySayaci(OlayGunlugu& o)
      : olaylar(o), abonelik(o.abone<T>([this](const T& e) { gorulen.push_back(e); })) {}
  ~OlaySayaci() { olaylar.aboneligiKaldir(abonelik); }
  size_t adet() const { return gorulen.size(); }
};

}  // namespace zerka::cam::deneme
