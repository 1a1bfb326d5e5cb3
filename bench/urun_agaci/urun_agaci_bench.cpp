// The product tree's rows as every frame rebuilds them: provider nodes of a document with many
// bodies in groups plus CAM records, turned into rows with the key lookup and the selection, with
// and without a filter. CPU scene, no window.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "zerka/baglam/uygulama_baglam.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_agac.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/pencereler/urun_agaci_paneli.h"

namespace {

using Saat = std::chrono::steady_clock;
using ms = std::chrono::duration<double, std::milli>;

// Takes a copy, so the caller's samples keep their order. An even count gives the upper middle
// value: v[30] of 60. Needs at least one sample.
double medyan(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void olc(int govdeSayisi) {
  zerka::Cekirdek cekirdek;
  zerka::Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
  zerka::cam::CamSistemi cam(cekirdek, sahne);
  cekirdek.urunAgaciSaglayicilari().ekle(zerka::urunAgaciSaglayici);
  // The callback holds cam by reference, so this provider may run only while cam lives, which here
  // is until olc returns.
  cekirdek.urunAgaciSaglayicilari().ekle([&cam](zerka::Cekirdek& c, std::vector<zerka::AgacDugum>& d) {
    zerka::cam::camAgacSaglayici(c, cam, d);
  });

  // Setup time covers filling the scene and the CAM records, not constructing the systems above.
  const auto k0 = Saat::now();
  zerka::VarlikId grup = zerka::VARLIK_YOK;
  for (int i = 0; i < govdeSayisi; ++i) {
    // Body 0 opens the first group, so grup is set before its first use; 100 bodies make 2 groups,
    // 5000 make 100.
    if (i % 50 == 0) grup = sahne.grupEkle("Grup " + std::to_string(i / 50), zerka::VARLIK_YOK);
    const zerka::Dugum* d = sahne.primitifEkle(zerka::dugum_tip::Kutu);
    sahne.ebeveynAyarla(d->varlik, grup);
    if (i % 7 == 0) sahne.sec({d->varlik, 0}, true);
  }
  cam.parcaOpEkle();
  // The argument cycles through 1, 2, 3, 4, ten operations of each.
  for (int i = 0; i < 40; ++i) cam.opEkle(static_cast<uint8_t>(1 + i % 4));
  const double kurulum = ms(Saat::now() - k0).count();

  zerka::UygulamaBaglam b;
  b.cekirdek = &cekirdek;
  b.sahne = &sahne;
  b.cam = &cam;
  // One state serves both filters, so the second pass starts with whatever the first one left in
  // it.
  zerka::UrunAgaciDurumu durum;
  for (const char* filtre : {"", "kutu.1"}) {
    std::snprintf(durum.filtre, sizeof durum.filtre, "%s", filtre);
    std::vector<double> sureler;
    for (int i = 0; i < 60; ++i) {
      const auto a = Saat::now();
      zerka::urunAgaciSatirlariniKur(b, durum);
      sureler.push_back(ms(Saat::now() - a).count());
    }
    std::printf(
        "urun agaci: %6d govde, %4zu anahtar, filtre '%s': %8.3f ms/kare en az, %8.3f medyan; kurulum %.0f "
        "ms\n",
        govdeSayisi, durum.tablo.size(), filtre, *std::min_element(sureler.begin(), sureler.end()),
        medyan(sureler), kurulum);
  }
}

}  // namespace

int main() {
  for (int n : {100, 1000, 5000}) olc(n);
  return 0;
}
