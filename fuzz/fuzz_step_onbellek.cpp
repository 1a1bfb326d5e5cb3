// The geometry cache beside a STEP file: its records read with every count and index checked (the
// import decodes only caches marked with this user's key, but the decoder stays bounded for any
// bytes), its bodies read through the reader program as outside bytes; then the work a prepared
// body gets and the save of a scene that holds them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "okuyucu_siniri.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/geometri/degisim.h"
#include "zerka/geometri/step_ithal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zerka::fuzz::okuyucuSiniriKoy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka::geometri;
  // Any source: the fuzzer cannot match a hash, so the header's own identity is taken.
  OnbellekAgaci agac;
  if (onbellekCoz(std::string_view(reinterpret_cast<const char*>(veri), n), nullptr, agac) !=
      OnbellekDurumu::Tamam)
    return 0;
  // The nodes with a body in pre-order, the order of their bytes.
  std::vector<HazirDugum*> govdeli;
  auto topla = [&govdeli](auto& kendi, std::vector<HazirDugum>& dugumler) -> void {
    for (HazirDugum& d : dugumler) {
      if (d.govdeVar) govdeli.push_back(&d);
      kendi(kendi, d.cocuklar);
    }
  };
  topla(topla, agac.kokler);
  std::vector<BrepGovde> govdeler = brepBaytlariOku(agac.govdeBaytlari, 0.5);
  for (size_t i = 0; i < govdeli.size() && i < govdeler.size(); ++i) {
    govdeler[i].hacim();
    govdeli[i]->govde.govde = std::move(govdeler[i]);
  }
  std::vector<HazirDugum>& kokler = agac.kokler;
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
    if (d->govdeVar && d->govde.govde.gecerli())
      sahne.ithalGovdeEkle(std::move(d->govde), std::move(d->ag), std::move(d->kenarlar),
                           std::move(d->noktalar), zerka::VARLIK_YOK);
    for (HazirDugum& c : d->cocuklar) yigin.push_back(&c);
  }
  std::string cikti, hata;
  zerka::io::belgePaketle(zerka::io::sahnedenBelge(sahne, kamera), cikti, hata, {});
  return 0;
}
