#pragma once
// Shared fixture of the part-design tests: a core with a CPU-only scene, the part-design system,
// sketches made with the sketcher's builders and a recorder of the feature events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zerka/belge/sahne.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/cekirdek/cekirdek.h"
#include "zerka/cekirdek/olay_turleri.h"
#include "zerka/parca/part_design_sistemi.h"

namespace zerka::test {

inline constexpr double PI_D = 3.14159265358979323846;
// Area of a sketch circle in a feature's solid: the solid keeps the circle itself.
inline double daireAlani(double r) { return PI_D * r * r; }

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
