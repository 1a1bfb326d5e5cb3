#include <cmath>

#include "ui_fikstur.h"
#include "zerka/ui/tuval.h"

namespace zerka::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

IsaretOge oge(const char* etiket, int yuva, bool etkin = true) {
  IsaretOge o;
  o.etiket = etiket;
  o.yonIndeksi = yuva;
  o.etkin = etkin;
  return o;
}

TEST(IsaretYuvalari, IstenenSonraBosYuvalar) {
  struct Durum {
    std::vector<int> istenen;
    int beklenen[8];
    int dolu;
  };
  const Durum durumlar[] = {
      // The first of two items asking for one slot keeps it; the second is left out.
      {{2, 2, -1}, {2, -1, 0, -1, -1, -1, -1, -1}, 2},
      // Items without a slot fill 0, 2, 4, 6, 1, 3, 5, 7 in order, around the requested ones.
      {{-1, 0, 9, 4, -1, -1}, {1, 4, 0, 5, 3, -1, 2, -1}, 6},
      // Ten items: eight slots, the rest are dropped.
      {{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, {0, 4, 1, 5, 2, 6, 3, 7}, 8},
  };
  for (const Durum& d : durumlar) {
    std::vector<IsaretOge> ogeler;
    for (int y : d.istenen) ogeler.push_back(oge("x", y));
    int yuvalar[8];
    EXPECT_EQ(isaretYuvalariKur(ogeler.data(), static_cast<int>(ogeler.size()), yuvalar), d.dolu);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(yuvalar[s], d.beklenen[s]) << "slot " << s;
  }
}

TEST(IsaretYonu, EnYakinDoluYuva) {
  const int hepsi[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int ikiYuva[8] = {0, -1, 1, -1, -1, -1, -1, -1};  // up and right
  const int bos[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  struct Durum {
    float derece;
    const int* yuvalar;
    int beklenen;
  };
  const Durum durumlar[] = {
      {-90, hepsi, 0},    {-40, hepsi, 1},   {100, hepsi, 4},   {180, hepsi, 6},
      {-170, hepsi, 6},   {-135, hepsi, 7},  {-45, ikiYuva, 0},  // exactly between up and right: lower slot
      {170, ikiYuva, 0},  {10, ikiYuva, 2},  {30, bos, -1},
  };
  for (const Durum& d : durumlar) {
    const float r = d.derece * kPi / 180.0f;
    EXPECT_EQ(isaretYonuBul(std::cos(r), std::sin(r), d.yuvalar), d.beklenen) << d.derece;
  }
}

TEST(RadyalIsabet, DilimlerVeHalka) {
  RadyalOge ogeler[4];
  ogeler[2].etkin = false;
  const float bas = -kPi * 0.5f, hepsi = 2.0f * kPi;
  auto yon = [](float derece, float r) { return ImVec2(r * std::cos(derece * kPi / 180), r * std::sin(derece * kPi / 180)); };
  struct Durum {
    float derece, r;
    int beklenen;
  };
  const Durum durumlar[] = {{-80, 60, 0}, {10, 60, 1}, {100, 60, -1} /* disabled */, {200, 60, 3},
                            {-80, 20, -1} /* inside */, {-80, 120, -1} /* outside */};
  for (const Durum& d : durumlar) {
    const ImVec2 p = yon(d.derece, d.r);
    EXPECT_EQ(radyalHalkaIsabet(p.x, p.y, ogeler, 4, 34, 106, bas, hepsi), d.beklenen) << d.derece;
  }
  // An arc of 90 degrees starting at the right: beyond its end nothing is hit.
  const ImVec2 p = yon(120, 60);
  EXPECT_EQ(radyalHalkaIsabet(p.x, p.y, ogeler, 2, 34, 106, 0.0f, kPi * 0.5f), -1);
}

class TuvalTest : public UiFikstur {
 protected:
  void sagTus(bool basili) { ImGui::GetIO().AddMouseButtonEvent(1, basili); }
  IsaretSonucu isaretKaresi(const char* id, const IsaretOge* ogeler, int sayi, float dt = 1.0f / 60.0f) {
    IsaretSonucu s;
    ciplakKare([&] { s = isaretTuvali(id, ogeler, sayi); }, dt);
    return s;
  }
  RadyalSonuc radyalKaresi(const char* id, const RadyalOge* ogeler, int sayi, float dt = 1.0f / 60.0f) {
    RadyalSonuc s;
    ciplakKare([&] { s = radyalTuval(id, ogeler, sayi); }, dt);
    return s;
  }
  // Opens the marking menu at c with the pointer there, inside a frame as the gallery does.
  void isaretAc(const char* id, ImVec2 c, const IsaretOge* ogeler, int sayi) {
    fareKonum(c.x, c.y);
    ciplakKare([&] { isaretTuvaliAc(id, c); });
    isaretKaresi(id, ogeler, sayi);
  }
};

TEST_F(TuvalTest, IsaretSavurmaOtuzPikseldenSecer) {
  const IsaretOge ogeler[3] = {oge("Ölçüm", 0), oge("Kes", 2), oge("Sil", 4, false)};
  const ImVec2 c(500, 400);
  struct Durum {
    float dx, dy;
    int secim;
  };
  const Durum durumlar[] = {{0, -29, -1}, {0, -30, 0}, {40, 5, 1}, {0, 50, -1} /* disabled */};
  for (const Durum& d : durumlar) {
    isaretAc("isaret", c, ogeler, 3);
    sagTus(true);
    isaretKaresi("isaret", ogeler, 3);
    fareKonum(c.x + d.dx, c.y + d.dy);
    IsaretSonucu s = isaretKaresi("isaret", ogeler, 3);
    EXPECT_FALSE(s.bitti);
    // The ring has not appeared: the pointer never rested.
    EXPECT_FALSE(isaretDurumu("isaret")->halkaGorunur);
    sagTus(false);
    s = isaretKaresi("isaret", ogeler, 3);
    EXPECT_TRUE(s.bitti) << d.dx << "," << d.dy;
    EXPECT_EQ(s.secim, d.secim) << d.dx << "," << d.dy;
    EXPECT_FALSE(isaretTuvaliAcik("isaret"));
  }
}

TEST_F(TuvalTest, IsaretIlkKaredeBirakmaYokSayilir) {
  const IsaretOge ogeler[1] = {oge("Ölçüm", 0)};
  const ImVec2 c(500, 400);
  fareKonum(c.x, c.y - 50);
  sagTus(true);
  ciplakKare([&] { isaretTuvaliAc("ilk", c); });
  sagTus(false);  // the release of the press that opened it
  const IsaretSonucu s = isaretKaresi("ilk", ogeler, 1);
  EXPECT_FALSE(s.bitti);
  EXPECT_TRUE(isaretTuvaliAcik("ilk"));
  isaretTuvaliKapat("ilk");
}

TEST_F(TuvalTest, IsaretHalkasiDinleninceBelirirVeTikSecer) {
  const IsaretOge ogeler[2] = {oge("Ölçüm", 0), oge("Kes", 2)};
  const ImVec2 c(500, 400);
  isaretAc("halka", c, ogeler, 2);
  // A left click while the ring is still hidden cancels.
  isaretKaresi("halka", ogeler, 2);
  fareKonum(c.x, c.y - 60);
  isaretKaresi("halka", ogeler, 2);
  fareTus(true);
  IsaretSonucu s = isaretKaresi("halka", ogeler, 2);
  EXPECT_TRUE(s.bitti);
  EXPECT_EQ(s.secim, -1);
  fareTus(false);
  isaretKaresi("halka", ogeler, 2);

  // Resting for 0.2 s shows the ring; a click in the ring band on "Kes" chooses it.
  isaretAc("halka", c, ogeler, 2);
  for (int i = 0; i < 30; ++i) isaretKaresi("halka", ogeler, 2, 0.02f);
  EXPECT_TRUE(isaretDurumu("halka")->halkaGorunur);
  fareKonum(c.x + 60, c.y + 3);  // moving on keeps the ring shown
  isaretKaresi("halka", ogeler, 2);
  fareTus(true);
  s = isaretKaresi("halka", ogeler, 2);
  EXPECT_TRUE(s.bitti);
  EXPECT_EQ(s.secim, 1);
  fareTus(false);
  isaretKaresi("halka", ogeler, 2);

  // On the hub a click cancels.
  isaretAc("halka", c, ogeler, 2);
  for (int i = 0; i < 30; ++i) isaretKaresi("halka", ogeler, 2, 0.02f);
  fareTus(true);
  s = isaretKaresi("halka", ogeler, 2);
  EXPECT_TRUE(s.bitti);
  EXPECT_EQ(s.secim, -1);
  fareTus(false);
  isaretKaresi("halka", ogeler, 2);
}

TEST_F(TuvalTest, IsaretBosListeAcikKalir) {
  ciplakKare([] { isaretTuvaliAc("bos", ImVec2(500, 400)); });
  for (int i = 0; i < 3; ++i) {
    const IsaretSonucu s = isaretKaresi("bos", nullptr, 0);
    EXPECT_FALSE(s.bitti);
    EXPECT_EQ(s.secim, -1);
  }
  EXPECT_TRUE(isaretTuvaliAcik("bos"));
  // Escape cancels.
  const IsaretOge ogeler[1] = {oge("Ölçüm", 0)};
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
  const IsaretSonucu s = isaretKaresi("bos", ogeler, 1);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
  EXPECT_TRUE(s.bitti);
  EXPECT_FALSE(isaretTuvaliAcik("bos"));
  // Never-opened ids do nothing.
  EXPECT_FALSE(isaretTuvaliAcik("hic"));
  EXPECT_EQ(isaretKaresi("hic", ogeler, 1).secim, -1);
}

TEST_F(TuvalTest, IsaretKenardaPencereyeGider) {
  ciplakKare([] { isaretTuvaliAc("kenar", ImVec2(100, 400)); });
  EXPECT_TRUE(isaretDurumu("kenar")->pencerede);
  EXPECT_EQ(isaretDurumu("kenar")->viewportKimlik, 0u);
  ciplakKare([] { isaretTuvaliAc("kenar", ImVec2(148, 148)); });
  EXPECT_FALSE(isaretDurumu("kenar")->pencerede);
  // No overlay here: the 244-pixel window is drawn in place.
  const IsaretOge ogeler[1] = {oge("Ölçüm", 0)};
  ciplakKare([] { isaretTuvaliAc("kenar", ImVec2(60, 60)); });
  isaretKaresi("kenar", ogeler, 1);
  const ImGuiWindow* w = ImGui::FindWindowByName("##isaret_tuval");
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Size.x, 244.0f);
  EXPECT_FLOAT_EQ(w->Pos.x, 60.0f - 122.0f);
  isaretTuvaliKapat("kenar");
}

class RadyalTest : public TuvalTest {
 protected:
  void SetUp() override {
    TuvalTest::SetUp();
    olcum_[0].etiket = "Kumpas";
    olcum_[1].etiket = "Cetvel";
    olcum_[2].etiket = "Açı";
    const char* adlar[6] = {"Seç", "Ölçüm", "Kes", "Gizle", "Sil", "Özellik"};
    for (int i = 0; i < 6; ++i) ogeler_[i].etiket = adlar[i];
    ogeler_[1].alt = olcum_;
    ogeler_[1].altSayisi = 3;
  }
  void ac(const char* id, ImVec2 c) {
    ciplakKare([&] { radyalTuvalAc(id, c); });
  }
  // Runs frames until the opening spring has settled.
  void otur(const char* id) {
    for (int i = 0; i < 90; ++i) radyalKaresi(id, ogeler_, 6);
  }
  ImVec2 nokta(ImVec2 c, float aci, float r) const { return ImVec2(c.x + r * std::cos(aci), c.y + r * std::sin(aci)); }
  RadyalSonuc tikla(const char* id, ImVec2 p) {
    fareKonum(p.x, p.y);
    radyalKaresi(id, ogeler_, 6);
    fareTus(true);
    const RadyalSonuc s = radyalKaresi(id, ogeler_, 6);
    fareTus(false);
    radyalKaresi(id, ogeler_, 6);
    return s;
  }
  float pencereBoyu() const {
    const ImGuiWindow* w = ImGui::FindWindowByName("##radyal_tuval");
    return w != nullptr ? w->Size.x : 0.0f;
  }
  RadyalOge olcum_[3];
  RadyalOge ogeler_[6];
};

TEST_F(RadyalTest, SecimVeAltHalka) {
  const ImVec2 c(512, 384);
  const float dilim = 2.0f * kPi / 6.0f;
  ac("r", c);
  otur("r");
  EXPECT_FLOAT_EQ(pencereBoyu(), 300.0f);
  // An item without sub-items is chosen at once.
  RadyalSonuc s = tikla("r", nokta(c, -kPi / 2 + dilim * 2.5f, 70));
  EXPECT_EQ(s.secim, 2);
  EXPECT_EQ(s.alt, -1);
  EXPECT_FALSE(radyalTuvalAcik("r"));

  // An item with sub-items expands them (window grows to 424); a sub-item is then chosen.
  ac("r", c);
  otur("r");
  s = tikla("r", nokta(c, -kPi / 2 + dilim * 1.5f, 70));
  EXPECT_EQ(s.secim, -1);
  EXPECT_EQ(radyalDurumu("r")->secili, 1);
  otur("r");
  EXPECT_FLOAT_EQ(pencereBoyu(), 424.0f);
  // Clicking the expanded item again closes its sub-ring without choosing.
  s = tikla("r", nokta(c, -kPi / 2 + dilim * 1.5f, 70));
  EXPECT_EQ(s.secim, -1);
  EXPECT_EQ(radyalDurumu("r")->secili, -1);
  EXPECT_TRUE(radyalTuvalAcik("r"));
  tikla("r", nokta(c, -kPi / 2 + dilim * 1.5f, 70));
  otur("r");
  const float aralik = 0.62f * 3;
  const float altAci = 0.0f - aralik / 2 + aralik / 3 * 2.5f;  // the third sub-item, "Açı"
  s = tikla("r", nokta(c, altAci, 140));
  EXPECT_EQ(s.secim, 1);
  EXPECT_EQ(s.alt, 2);
  EXPECT_FALSE(radyalTuvalAcik("r"));
}

// Opening frames shorter than 10 ms leave the spring just above zero: the icons, scaled with it,
// are then below half a pixel and are skipped, not drawn at a zero font size.
TEST_F(RadyalTest, SimgelerKisaIlkKarelerdeCizilir) {
  const char* simgeler[6] = {"➤", "📏", "✂", "👁", "🗑", "⚙"};
  for (int i = 0; i < 6; ++i) ogeler_[i].simge = simgeler[i];
  const ImVec2 c(512, 384);
  ac("s", c);
  for (const float dt : {0.0f, 0.001f, 0.004f}) radyalKaresi("s", ogeler_, 6, dt);
  otur("s");
  EXPECT_TRUE(radyalTuvalAcik("s"));
  EXPECT_EQ(tikla("s", nokta(c, -kPi / 2 + 2.0f * kPi / 6.0f * 0.5f, 70)).secim, 0);
}

TEST_F(RadyalTest, KenardaPencereVeKapatmalar) {
  ac("k", ImVec2(100, 100));
  EXPECT_TRUE(radyalDurumu("k")->pencerede);
  otur("k");
  // No overlay here: the 372-pixel window is drawn in place around the point.
  EXPECT_FLOAT_EQ(pencereBoyu(), 372.0f);
  EXPECT_FLOAT_EQ(ImGui::FindWindowByName("##radyal_tuval")->Pos.x, 100.0f - 186.0f);

  // A right click closes without a choice.
  ImGui::GetIO().AddMouseButtonEvent(1, true);
  RadyalSonuc s = radyalKaresi("k", ogeler_, 6);
  ImGui::GetIO().AddMouseButtonEvent(1, false);
  radyalKaresi("k", ogeler_, 6);
  EXPECT_EQ(s.secim, -1);
  EXPECT_FALSE(radyalTuvalAcik("k"));

  // A click between the rings does nothing; one far outside closes.
  const ImVec2 c(512, 384);
  ac("k", c);
  otur("k");
  s = tikla("k", ImVec2(c.x + 115, c.y));
  EXPECT_TRUE(radyalTuvalAcik("k"));
  s = tikla("k", ImVec2(c.x + 130, c.y));
  EXPECT_FALSE(radyalTuvalAcik("k"));
  EXPECT_EQ(s.secim, -1);
  // The centre closes too; a never-opened id or no items returns nothing.
  ac("k", c);
  otur("k");
  s = tikla("k", c);
  EXPECT_FALSE(radyalTuvalAcik("k"));
  ac("k", c);
  EXPECT_EQ(radyalKaresi("k", ogeler_, 0).secim, -1);
  EXPECT_TRUE(radyalTuvalAcik("k"));
  EXPECT_EQ(radyalKaresi("yok", ogeler_, 6).secim, -1);
  radyalTuvalKapat("k");
}

}  // namespace
}  // namespace zerka::ui
