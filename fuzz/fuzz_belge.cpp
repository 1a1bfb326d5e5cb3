// Document container bytes: decoded, their bodies read (through the reader program) and meshed,
// then applied to a scene without a device with its CAM and casting systems, as opening a
// document does.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "okuyucu_siniri.h"
#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/cam/cam_belge.h"
#include "zerka/cam/cam_sistemi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/dokum/dokum_sistemi.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  zerka::fuzz::okuyucuSiniriKoy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t n) {
  using namespace zerka;
  const std::string baytlar(reinterpret_cast<const char*>(veri), n);
  io::ZerkaBelge belge;
  std::string hata;
  if (!io::belgeCoz(baytlar, belge, hata, {})) return 0;
  io::HazirYukleme hazir;
  io::govdeleriHazirla(belge, hazir, {}, {});
  Cekirdek cekirdek;
  Sahne sahne(nullptr, &cekirdek.dunya(), &cekirdek.olaylar());
  Kamera kamera;
  cam::CamSistemi cam(cekirdek, sahne);
  auto camEki = cam::camBelgeEkiKur(&cam);
  DokumSistemi dokum(cekirdek, sahne);
  sahne.belgeUygula(kamera, hazir);
  // What a loaded document is asked next: its NC program and its casting figures.
  try {
    cam.gkodMetni();
  } catch (const std::exception&) {
  }
  for (VarlikId sim : dokum.simulasyonlar()) {
    dokum.sonucAlanlari(sim);
    dokum.havaAnalizi(sim);
    dokum.poroziteBolgeleri(sim, 0.5f);
    dokum.zamanCizelgesi(*dokum.simulasyon(sim));
  }
  // What a loaded scene is asked next: packed again for a save.
  std::string cikti;
  io::belgePaketle(io::sahnedenBelge(sahne, kamera), cikti, hata, {});
  return 0;
}
