#pragma once
// Shared fixture of the part-design tests: a core with a CPU-only scene, the part-design system,
// sketches made with the sketcher's builders and a recorder of the feature events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "zerka/belge/belge_dosyasi.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/parca/belge_kayitlari.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::test {

inline constexpr double PI_D = 3.14159265358979323846;
// Area of a sketch circle in a feature's solid: the solid keeps the circle itself.
inline double daireAlani(double r) { return PI_D * r * r; }

// Saves the scene as a program from before the fillet and chamfer records wrote it: without them.
inline bool eskiBicimdeKaydet(Sahne& sahne, const std::string& yol, std::string& hata) {
  Kamera kamera;
  io::ZerkaBelge b = io::sahnedenBelge(sahne, kamera);
  std::erase_if(b.ekler, [](const io::EkChunk& c) {
    return c.etiket == parca::KNAR_ETIKETI || c.etiket == parca::KNBY_ETIKETI;
  });
  std::string veri;
  return io::belgePaketle(b, veri, hata, {}) && io::atomikYaz(yol, veri, hata);
}

// A second document (core, scene, part-design system) opened from a file the scene `kaynak` was
// saved to, as this program writes it or (eskiBicim) as an older one did; the file is removed.
struct AcilanBelge {
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  parca::PartDesignSistemi sistem{cekirdek, sahne};
  std::string hata;

  bool ac(Sahne& kaynak, bool eskiBicim = false) {
    const std::string yol = (std::filesystem::temp_directory_path() /
                             ("parca_acilan_" + std::to_string(::getpid()) + ".zerkacad"))
                                .string();
    Kamera kamera, k2;
    const bool yazildi =
        eskiBicim ? eskiBicimdeKaydet(kaynak, yol, hata) : io::belgeKaydet(kaynak, kamera, yol, hata);
    const bool acildi = yazildi && io::belgeYukle(sahne, k2, yol, hata);
    std::filesystem::remove(yol);
    return acildi;
  }
};

class ParcaTest : public ::testing::Test {
 protected:
  Cekirdek cekirdek;
  Sahne sahne{nullptr, &cekirdek.dunya(), &cekirdek.olaylar()};
  parca::PartDesignSistemi sistem{cekirdek, sahne};
  std::vector<std::string> olaylar;

  void SetUp() override {
    auto& o = cekirdek.olaylar();
    o.abone<FeatureEklendi>([this](const FeatureEklendi& e) { kaydet("Eklendi", e.varlik); });
    o.abone<FeatureGuncellendi>([this](const FeatureGuncellendi& e) { kaydet("Guncellendi", e.varlik); });
    o.abone<FeatureSilindi>([this](const FeatureSilindi& e) { kaydet("Silindi", e.varlik); });
    o.abone<FeatureHesaplandi>([this](const FeatureHesaplandi& e) { kaydet("Hesaplandi", e.varlik); });
  }

  void kaydet(const char* tur, VarlikId id) { olaylar.push_back(std::string(tur) + ":" + std::to_string(id)); }
  std::string olay(const char* tur, VarlikId id) const { return std::string(tur) + ":" + std::to_string(id); }

  // A sketch on a main plane (4 XY, 5 YZ, 6 ZX) or on another support.
  VarlikId sketchKur(VarlikId destek) { return sahne.sketchEkle(destek); }
  VarlikId sketchKur(int anaDuzlem = 4) { return sahne.sketchEkle(sahne.anaDuzlemEkle(anaDuzlem)); }
  eskiz::EskizVeri& eskizi(VarlikId sketch) { return *eskizBul(cekirdek.dunya(), sketch); }

  VarlikId dikdortgenSketch(double x0, double y0, double x1, double y1, int anaDuzlem = 4) {
    const VarlikId s = sketchKur(anaDuzlem);
    eskizi(s).merkezliDikdortgenEkle((x0 + x1) / 2, (y0 + y1) / 2, std::abs(x1 - x0) / 2, std::abs(y1 - y0) / 2);
    return s;
  }
  VarlikId daireSketch(double cx, double cy, double r, VarlikId destek) {
    const VarlikId s = sketchKur(destek);
    eskizi(s).daireEkle(cx, cy, r);
    return s;
  }

  // A pad of the rectangle (x0, y0)-(x1, y1) on the XY plane by h: a block from z 0 to h.
  VarlikId blok(double x0, double y0, double x1, double y1, double h) {
    const VarlikId pad = sistem.featureEkle("pad", dikdortgenSketch(x0, y0, x1, y1), VARLIK_YOK);
    sistem.parametreAyarla(pad, "uzunluk", h);
    return pad;
  }
  VarlikId sonuc(VarlikId feature) {
    const parca::Feature* f = sistem.featureBul(feature);
    return f ? f->sonuc() : VARLIK_YOK;
  }
  const Dugum* sonucDugumu(VarlikId feature) { return sahne.dugum(sonuc(feature)); }
  double hacim(VarlikId feature) {
    const Dugum* d = sonucDugumu(feature);
    return d && d->govde && d->govde->gecerli() ? d->govde->hacim() : 0.0;
  }
  std::string hata(VarlikId feature) {
    const parca::Feature* f = sistem.featureBul(feature);
    return f ? f->hata() : "<yok>";
  }
  // Number of visible body nodes holding a valid body.
  int gorunurGovdeSayisi() {
    int n = 0;
    for (const Dugum& d : sahne.dugumler())
      if (d.tip == dugum_tip::Govde && d.gorunur && d.govde && d.govde->gecerli()) ++n;
    return n;
  }
};

}  // namespace zerka::test
