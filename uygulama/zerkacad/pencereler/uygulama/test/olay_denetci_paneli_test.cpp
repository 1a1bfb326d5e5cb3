// The event inspector: the ring's rows with their colours, "Diske Yaz" appending only new records,
// and a file that cannot be written reported with its path.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include <unistd.h>

#include <fstream>

#include "zerka/pencereler/olay_denetci_paneli.h"

namespace zerka::test {
namespace {

size_t satirSayisi(const std::string& yol) {
  std::ifstream f(yol);
  size_t n = 0;
  for (std::string s; std::getline(f, s);) ++n;
  return n;
}

class OlayDenetciTest : public PanelTest {
 protected:
  std::string dosya;
  void SetUp() override {
    PanelTest::SetUp();
    dosya = ::testing::TempDir() + "zerka_olay_denetci_" + std::to_string(::getpid()) + ".zerkalog";
    std::remove(dosya.c_str());
    olayYolu = dosya;
  }
  void TearDown() override {
    std::remove(dosya.c_str());
    PanelTest::TearDown();
  }
};

TEST(OlayTuruRengi, Tablo) {
  const struct {
    uint16_t tur;
    ImVec4 renk;
  } durumlar[] = {
      {0, {0.45f, 0.85f, 0.5f, 1}},  {1, {0.95f, 0.4f, 0.4f, 1}},    {6, {0.35f, 0.85f, 0.9f, 1}},
      {9, {0.4f, 0.9f, 0.75f, 1}},   {12, {0.45f, 0.85f, 0.55f, 1}}, {15, {0.8f, 0.6f, 0.45f, 1}},
      {10, {0.6f, 0.62f, 0.66f, 1}}, {13, {0.6f, 0.62f, 0.66f, 1}},  {40, {0.6f, 0.62f, 0.66f, 1}}};
  for (const auto& d : durumlar) {
    const ImVec4 r = olayTuruRengi(d.tur);
    EXPECT_TRUE(r.x == d.renk.x && r.y == d.renk.y && r.z == d.renk.z && r.w == 1.0f) << d.tur;
  }
}

TEST_F(OlayDenetciTest, HalkaSatirlariVeYazma) {
  auto govde = [this] { olayDenetciCiz(b); };
  kare(govde);
  ASSERT_NE(pencere("Olay Denetçi"), nullptr);
  const size_t bas = cekirdek.olaylar().kayitlar().size();
  kutuEkle();
  cekirdek.olaylar().yayinla(SecimDegisti{}, "", OlaySeviyesi::Bilgi, OlayKaynagi::Sistem);
  kare(govde);
  EXPECT_GE(cekirdek.olaylar().kayitlar().size(), bas + 2);
  EXPECT_TRUE(olayTakibi()) << "follows the newest record from the start";

  // "Diske Yaz" twice: the second press appends nothing.
  olayGunluguYaz(b);
  const size_t n = satirSayisi(olayYolu);
  EXPECT_GT(n, 0u);
  olayGunluguYaz(b);
  EXPECT_EQ(satirSayisi(olayYolu), n);
  ASSERT_EQ(mesajlar.size(), 2u);
  EXPECT_EQ(mesajlar[0], "Olay günlüğü yazıldı (.zerkalog)");

  // A file that cannot be opened: the failure with its path, and the records stay pending.
  olayYolu = ::testing::TempDir() + "yok_boyle_bir_klasor/olaylar.zerkalog";
  kutuEkle();
  olayGunluguYaz(b);
  EXPECT_EQ(mesajlar.back(), "Olay günlüğü yazılamadı: " + olayYolu);

  // The window's own button.
  olayAcik = true;
  ImGuiWindow* w = pencere("Olay Denetçi");
  const ImVec2 yer =
      bul(ImHashStr("Diske Yaz", 0, w->ID), w->Pos.x + w->Size.x - 150, w->Pos.y, w->Pos.y + 60, govde);
  ASSERT_GE(yer.x, 0.0f);
  mesajlar.clear();
  tikla(yer, govde);
  EXPECT_EQ(mesajlar, std::vector<std::string>{"Olay günlüğü yazılamadı: " + olayYolu});
}

TEST_F(OlayDenetciTest, SabitYerdeCizilir) {
  float yer[4] = {300, 500, 700, 200};
  b.denetciYeri = yer;
  kare([this] { olayDenetciCiz(b); });
  ImGuiWindow* w = pencere("Olay Denetçi");
  EXPECT_EQ(w->Pos.x, 300.0f);
  EXPECT_EQ(w->Pos.y, 500.0f);
  EXPECT_EQ(w->Size.x, 700.0f);
  olayAcik = false;
  kare([this] { olayDenetciCiz(b); });
  kare([this] { olayDenetciCiz(b); });
  EXPECT_FALSE(w->Active);
}

}  // namespace
}  // namespace zerka::test
