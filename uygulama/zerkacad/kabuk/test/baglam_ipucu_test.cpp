// The context hint's texts and where its card goes beside the pointer.
#include "zerka/kabuk/baglam_ipucu.h"

#include <gtest/gtest.h>

namespace zerka {
namespace {

baglam::BaglamOnerisi oneri(const char* etiket, int etkin = 1) { return {"x", etiket, "", etkin, {}}; }

TEST(BaglamIpucu, BaslikVeSatir) {
  const std::string uzun(60, 'a');
  const struct {
    uint8_t tur;
    double deger;
    std::vector<baglam::BaglamOnerisi> oneriler;
    const char* baslik;
    std::string satir;
  } durumlar[] = {
      {baglam::DuzYuz, 4.0, {oneri("Pad"), oneri("Cep", 0), oneri(""), oneri("Pah"), oneri("Ölç"), oneri("Gizle")},
       "Düz Yüz  ·  4.00", "Sağ-tık: Pad · Pah · Ölç"},
      {baglam::Govde, 0.0, {oneri("Seç")}, "Gövde", "Sağ-tık: Seç"},
      // No enabled suggestion with a name: the title alone.
      {baglam::Kose, 0.0, {oneri("Ölç", 0), oneri("")}, "Köşe", ""},
      // The line stops before a name that would not fit in 127 bytes.
      {baglam::DogruKenar, 12.5, {oneri(uzun.c_str()), oneri(uzun.c_str())}, "Doğru Kenar  ·  12.50",
       "Sağ-tık: " + uzun},
  };
  for (const auto& d : durumlar) {
    baglam::BaglamSonucu c;
    c.kategori = d.tur;
    c.deger = d.deger;
    c.oneriler = d.oneriler;
    std::string baslik, satir;
    baglamIpucuMetni(c, baslik, satir);
    EXPECT_EQ(baslik, d.baslik);
    EXPECT_EQ(satir, d.satir) << d.baslik;
    EXPECT_LT(satir.size(), 128u);
  }
}

TEST(BaglamIpucu, KenaraGelinceDoner) {
  const ImVec2 boyut(200, 40), son(1600, 1000);
  const struct {
    ImVec2 fare, beklenen;
  } durumlar[] = {
      {{100, 100}, {118, 120}},   // beside and below the pointer
      {{1500, 100}, {1288, 120}},  // right edge: to the left
      {{100, 960}, {118, 908}},   // bottom edge: above
      {{1500, 960}, {1288, 908}},
  };
  for (const auto& d : durumlar) {
    const ImVec2 p = baglamIpucuKonumu(d.fare, boyut, son);
    EXPECT_EQ(p.x, d.beklenen.x) << d.fare.x << "," << d.fare.y;
    EXPECT_EQ(p.y, d.beklenen.y) << d.fare.x << "," << d.fare.y;
  }
}

}  // namespace
}  // namespace zerka
