#pragma once
// Shared fixture of the scene tests: a core with a CPU-only scene and an event recorder.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay.h"

namespace zerka::test {

// What the log calls made by f wrote to the console.
template <typename F>
std::string gunlukYakala(F&& f) {
  ::testing::internal::CaptureStdout();
  f();
  return ::testing::internal::GetCapturedStdout();
}

// Number of times the text occurs in the log output.
inline size_t kacKez(const std::string& gunluk, const std::string& metin) {
  size_t n = 0;
  for (size_t p = gunluk.find(metin); p != std::string::npos; p = gunluk.find(metin, p + 1)) ++n;
  return n;
}

struct OlayKayit {
  std::string tur;
  VarlikId varlik;
  bool operator==(const OlayKayit&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const OlayKayit& k) {
  return os << k.tur << ":" << k.varlik;
}

class SahneTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  std::vector<OlayKayit> olaylar;

  void SetUp() override {
    auto& o = cekirdek.olaylar();
    o.abone<VarlikEklendi>([this](const VarlikEklendi& e) { olaylar.push_back({"Eklendi", e.varlik}); });
    o.abone<VarlikSilindi>([this](const VarlikSilindi& e) { olaylar.push_back({"Silindi", e.varlik}); });
    o.abone<BrepDegisti>([this](const BrepDegisti& e) { olaylar.push_back({"Brep", e.varlik}); });
    o.abone<SecimDegisti>([this](const SecimDegisti&) { olaylar.push_back({"Secim", 0}); });
    o.abone<KipDegisti>([this](const KipDegisti& e) { olaylar.push_back({"Kip", e.kip}); });
    o.abone<DonusumDegisti>([this](const DonusumDegisti& e) { olaylar.push_back({"Donusum", e.varlik}); });
    o.abone<RenkDegisti>([this](const RenkDegisti& e) { olaylar.push_back({"Renk", e.varlik}); });
    o.abone<GorunurlukDegisti>([this](const GorunurlukDegisti& e) {
      olaylar.push_back({"Gorunurluk", e.varlik});
    });
    o.abone<SketchCozuldu>([this](const SketchCozuldu& e) { olaylar.push_back({"Sketch", e.sketch}); });
  }

  VarlikId kutuEkle(float x = 0, float y = 0, float z = 0) {
    Dugum* d = sahne.primitifEkle(0);
    d->donusum.konum = {x, y, z};
    return d->varlik;
  }

  // Snapshots, removes and restores the entity (the recorded events cleared before the restore);
  // its node afterwards.
  const Dugum* silVeGeriYukle(VarlikId id) {
    const AnlikGoruntu a = sahne.anlikGoruntu(id);
    sahne.sil(id);
    olaylar.clear();
    sahne.geriYukle(a);
    return sahne.dugum(id);
  }
};

}  // namespace zerka::test
