// The geometry cache beside a STEP file: its records read with every count and index checked,
// its bodies checked by the reader program and rebuilt; then the work a prepared body gets and
// the save of a scene that holds them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/step_ithal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka::geometri;
  std::vector<HazirDugum> kokler;
  // Any source: the fuzzer cannot match a hash, so the header's own identity is taken.
  if (onbellekOku(std::string_view(reinterpret_cast<const char*>(veri), n), nullptr, kokler, 1) !=
      OnbellekDurumu::Tamam)
    return 0;
  for (const HazirDugum& d : kokler)
    if (d.govdeVar) d.govde.govde.hacim();
  // What the import does next: the bodies with their cached meshes into a scene without a device,
  // then the scene packed for a save.
  zerka::Cekirdek cekirdek;
  zerka::Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
  zerka::Kamera kamera;
  std::vector<HazirDugum*> yigin;
  for (HazirDugum& d : kokler) yigin.push_back(&d);
  while (!yigin.empty()) {
    HazirDugum* d = yigin.back();
    yigin.pop_back();
    if (d->govdeVar)
      sahne.ithalGovdeEkle(std::move(d->govde), std::move(d->ag), std::move(d->kenarlar),
                           std::move(d->noktalar), zerka::VARLIK_YOK);
    for (HazirDugum& c : d->cocuklar) yigin.push_back(&c);
  }
  std::string cikti, hata;
  zerka::io::belgePaketle(zerka::io::sahnedenBelge(sahne, kamera), cikti, hata, {});
  return 0;
}
