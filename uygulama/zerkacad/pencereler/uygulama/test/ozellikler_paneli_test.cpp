// The properties window: one undo step per finished edit (whose before state is the press), the
// shown entity following the selection, read-only rows of every kind never edited, the header.
#include "panel_fikstur.h"
// The fixture first: it asks the UI library for its math operators.
#include "zerka/analiz/analiz_sistemi.h"
#include "zerka/belge/sahne_islemleri.h"
#include "zerka/belge/sketch_nesnesi.h"
#include "zerka/parca/part_design_sistemi.h"
#include "zerka/pencereler/ozellikler_paneli.h"

namespace zerka::test {
namespace {

// An object with one row of each kind (number, text, bool, vector, colour) whose setters count
// their calls, one counter per row; `salt` marks them read-only.
class SayacNesnesi : public DokumanNesnesi {
 public:
  SayacNesnesi(VarlikId v, bool salt, int* cagri) : DokumanNesnesi(v), salt(salt), cagri(cagri) {}
  std::string ad() const override { return "Sayaç"; }
  std::vector<Ozellik> ozellikler(Dunya&) override {
    int* c = cagri;
    std::vector<Ozellik> s;
    s.push_back(ozellikSayi(
        "Sayı", [] { return 2.5; }, [c](double) { ++c[0]; }));
    s.push_back(ozellikMetin(
        "Metin", [] { return std::string("abc"); }, [c](const std::string&) { ++c[1]; }));
    s.push_back(ozellikBool(
        "Bayrak", [] { return false; }, [c](bool) { ++c[2]; }));
    Ozellik konum = ozellikVec3(
        "Konum",
        [] {
          return Vec3<float>{1, 2, 3};
        },
        [c](Vec3<float>) { ++c[3]; });
    konum.tur = OzellikTuru::Konum;
    s.push_back(std::move(konum));
    s.push_back(ozellikVec3(
        "Renk",
        [] {
          return Vec3<float>{0.5f, 0.5f, 0.5f};
        },
        [c](Vec3<float>) { ++c[4]; }));
    for (Ozellik& o : s) o.saltOkunur = salt;
    return s;
  }
  bool salt;
  int* cagri;
};

class OzelliklerTest : public PanelTest {
 protected:
  std::function<void()> govde = [this] { ozelliklerPaneliCiz(b, 1280.0f); };

  ImGuiWindow* w() { return pencere("Özellikler"); }
  // The id of row i's widget, as the window gives it.
  ImGuiID satirKimligi(int i, const char* etiket) {
    const ImGuiID tohum = ImHashData(&i, sizeof i, w()->ID);
    return ImHashStr(etiket, 0, tohum);
  }
  ImVec2 satirBul(int i, const char* etiket, float x = 0.0f) {
    const float sx = x > 0 ? x : w()->Pos.x + 60.0f;
    return bul(satirKimligi(i, etiket), sx, w()->Pos.y + 20.0f, w()->Pos.y + w()->Size.y, govde);
  }
  // Clicks and short drags at every 5 px of the window's first column (a drag that misses the
  // widgets moves the window, so the column follows it).
  void tara() {
    for (float dy = 30.0f; dy < 260.0f; dy += 5.0f) {
      const float x = w()->Pos.x + 40.0f, y = w()->Pos.y + dy;
      tikla(ImVec2(x, y), govde);
      ImGui::GetIO().AddInputCharacter('x');
      kare(govde);
      surukle(ImVec2(x, y), ImVec2(x + 30.0f, y), 3, govde);
      ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, true);
      kare(govde);
      ImGui::GetIO().AddKeyEvent(ImGuiKey_Escape, false);
      kare(govde);
    }
  }
};

TEST_F(OzelliklerTest, SurukleBirGeriAlmaAdimi) {
  const VarlikId k = kutuEkle();
  sahne.sec({k, 0}, false);
  kare(govde);
  ASSERT_NE(w(), nullptr);
  EXPECT_EQ(w()->Pos.x, 1280.0f - 340.0f);
  EXPECT_EQ(w()->Size.x, 320.0f);
  const float bas = sahne.dugum(k)->boyut[0];
  const ImVec2 p = satirBul(2, "Genişlik");
  ASSERT_GE(p.x, 0.0f) << "the width row's drag field";
  const size_t adim = cekirdek.geriAlYigini().boyut();
  surukle(p, ImVec2(p.x + 40.0f, p.y), 10, govde);
  const float son = sahne.dugum(k)->boyut[0];
  EXPECT_NEAR(son, bas + 2.0f, 0.2f) << "0.05 per pixel, every frame of the drag";
  ASSERT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1) << "the whole drag is one step";
  cekirdek.geriAl();
  EXPECT_FLOAT_EQ(sahne.dugum(k)->boyut[0], bas);
  cekirdek.yinele();
  EXPECT_FLOAT_EQ(sahne.dugum(k)->boyut[0], son);
}

// Moving a body through its Konum row moves what a section draws of it: the red outline (and so
// its DXF/SVG) is rebuilt at the body's new place, not left where the body was.
TEST_F(OzelliklerTest, KonumSatiriKesitProfiliniTasir) {
  analiz::AnalizSistemi analizler(cekirdek, sahne);
  const VarlikId k = kutuEkle();
  const VarlikId kesit = analizler.kesitEkle(k);
  ASSERT_NE(analizler.kesit(kesit), nullptr);
  auto profilX = [&] {
    const Dugum* p = sahne.dugum(analizler.kesit(kesit)->profilVarligi);
    return p ? p->kutu.min.x : -1e9f;
  };
  const float bas = profilX(), merkezBas = analizler.kesit(kesit)->merkez.x;
  ASSERT_GT(bas, -1e8f) << "the section has an outline";
  sahne.sec({k, 0}, false);
  kare(govde);
  // The X field of the Konum row (the first of its three).
  const int sifir = 0;
  const ImGuiID x = ImHashStr("", 0, ImHashData(&sifir, sizeof sifir, satirKimligi(0, "Konum")));
  const ImVec2 p = bul(x, w()->Pos.x + 30.0f, w()->Pos.y + 20.0f, w()->Pos.y + 120.0f, govde);
  ASSERT_GE(p.x, 0.0f) << "the Konum X field";
  surukle(p, ImVec2(p.x + 40.0f, p.y), 10, govde);
  const double dx = sahne.dugum(k)->donusum.konum.x;
  ASSERT_GT(dx, 1.0) << "the drag moved the body";
  analizler.kareGuncelle();
  EXPECT_NEAR(profilX(), bas + dx, 1e-3) << "the outline follows the body";
  EXPECT_NEAR(analizler.kesit(kesit)->merkez.x, merkezBas + dx, 1e-3) << "so does the plane's base point";
}

// A radius dragged below zero is refused in its row: the body keeps the last size it could have,
// and the reason shows under the row, in a toast and in the status bar.
// "Geometri" > "Kutu", then its Yükseklik row dragged: the box grows up from the ground plane as if
// made at that size, also through the drag's undo and redo. One moved up first (as the view's move
// handle records it) grows about its centre instead.
TEST_F(OzelliklerTest, YukseklikSatiriKutuyuTabandaBuyutur) {
  // The panel, then the frame's rebuild of what its rows marked.
  const std::function<void()> kareVeYenile = [this] {
    ozelliklerPaneliCiz(b, 1280.0f);
    sahne.kirlileriYenile();
  };
  auto kutuKomutu = [this] {
    auto islem = std::make_unique<EkleIslem>(&sahne, dugum_tip::Kutu);
    EkleIslem* e = islem.get();
    cekirdek.islemUygula(std::move(islem));
    return e->anlik.varlik;
  };
  auto zAraligi = [this](VarlikId k) {
    const Dugum* d = sahne.dugum(k);
    return std::pair{d->donusum.konum.z + d->kutu.min.z, d->donusum.konum.z + d->kutu.maks.z};
  };
  auto yukseklikSurukle = [&](VarlikId k) {
    sahne.sec({k, 0}, false);
    kare(kareVeYenile);
    const ImVec2 p = satirBul(4, "Yükseklik");
    ASSERT_GE(p.x, 0.0f) << "the height row's drag field";
    surukle(p, ImVec2(p.x + 40.0f, p.y), 10, kareVeYenile);
  };

  const VarlikId k = kutuKomutu();
  yukseklikSurukle(k);
  const float h = sahne.dugum(k)->boyut[2];
  ASSERT_GT(h, 3.0f) << "the drag made it higher";
  EXPECT_NEAR(zAraligi(k).first, 0.0, 1e-6);
  EXPECT_NEAR(zAraligi(k).second, h, 1e-5);
  cekirdek.geriAl();
  EXPECT_NEAR(zAraligi(k).first, 0.0, 1e-6);
  EXPECT_NEAR(zAraligi(k).second, 2.0, 1e-6);
  cekirdek.yinele();
  EXPECT_NEAR(zAraligi(k).first, 0.0, 1e-6);
  EXPECT_NEAR(zAraligi(k).second, h, 1e-5);

  const VarlikId m = kutuKomutu();
  DonusumBilesen yukarida = sahne.dugum(m)->donusum;
  yukarida.konum.z = 5.0;
  cekirdek.islemUygula(std::make_unique<DonusumIslem>(&sahne, m, sahne.dugum(m)->donusum, yukarida));
  yukseklikSurukle(m);
  const float hm = sahne.dugum(m)->boyut[2];
  ASSERT_GT(hm, 3.0f);
  EXPECT_NEAR(zAraligi(m).first, 5.0 - hm / 2, 1e-5);
  EXPECT_NEAR(zAraligi(m).second, 5.0 + hm / 2, 1e-5);
}

TEST_F(OzelliklerTest, SifirAltiYaricapReddedilir) {
  Dugum* d = sahne.primitifEkle(dugum_tip::Silindir);
  const VarlikId k = d->varlik;
  sahne.sec({k, 0}, false);
  kare(govde);
  const ImVec2 p = satirBul(2, "Yarıçap");
  ASSERT_GE(p.x, 0.0f);
  surukle(p, ImVec2(p.x - 400.0f, p.y), 40, govde);
  EXPECT_GT(sahne.dugum(k)->boyut[0], 0.0f);
  ASSERT_FALSE(mesajlar.empty());
  EXPECT_EQ(mesajlar.back().rfind("Yarıçap 0'dan büyük olmalı (girilen -", 0), 0u) << mesajlar.back();
}

TEST_F(OzelliklerTest, OnayKutusuAdimiEskiDegeriTutar) {
  const VarlikId k = kutuEkle();
  sahne.sec({k, 0}, false);
  kare(govde);
  const int gorunurSatir = 6;  // after Konum, Dönüş Z, three sizes and Renk
  const ImVec2 p = satirBul(gorunurSatir, "Görünür", w()->Pos.x + 16.0f);
  ASSERT_GE(p.x, 0.0f);
  tikla(p, govde);
  EXPECT_FALSE(sahne.dugum(k)->gorunur);
  ASSERT_EQ(cekirdek.geriAlYigini().boyut(), 1u);
  EXPECT_TRUE(duzenleme.gorunur) << "the before state is the press";
  cekirdek.geriAl();
  EXPECT_TRUE(sahne.dugum(k)->gorunur);
}

TEST_F(OzelliklerTest, SaltOkunurSatirlarDuzenlenmez) {
  // The same sweep of clicks and drags edits the editable object and never the read-only one.
  for (bool salt : {false, true}) {
    SCOPED_TRACE(salt ? "read-only" : "editable");
    const VarlikId k = kutuEkle();
    int cagri[5] = {0, 0, 0, 0, 0};
    cekirdek.dunya().nesneEkle(std::make_unique<SayacNesnesi>(k, salt, cagri));
    sahne.sec({k, 0}, false);
    kare(govde);
    const size_t adim = cekirdek.geriAlYigini().boyut();
    tara();
    for (int i = 0; i < 5; ++i) {
      if (salt) {
        EXPECT_EQ(cagri[i], 0) << "row " << i;
      } else {
        EXPECT_GT(cagri[i], 0) << "row " << i;
      }
    }
    if (salt) {
      EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim);
    }
  }
}

TEST_F(OzelliklerTest, UzunMetinKesilmeden) {
  // 150 bytes ending in a two-byte letter: an edit hands the setter the whole text plus the key.
  const std::string uzun = std::string(148, 'a') + "ş";
  std::string alinan;
  class MetinNesnesi : public DokumanNesnesi {
   public:
    MetinNesnesi(VarlikId v, const std::string* deger, std::string* alinan)
        : DokumanNesnesi(v), deger(deger), alinan(alinan) {}
    std::string ad() const override { return "Metin"; }
    std::vector<Ozellik> ozellikler(Dunya&) override {
      const std::string* d = deger;
      std::string* a = alinan;
      return {ozellikMetin(
          "Not", [d] { return *d; }, [a](const std::string& m) { *a = m; })};
    }
    const std::string* deger;
    std::string* alinan;
  };
  const VarlikId k = kutuEkle();
  cekirdek.dunya().nesneEkle(std::make_unique<MetinNesnesi>(k, &uzun, &alinan));
  sahne.sec({k, 0}, false);
  kare(govde);
  const ImVec2 p = satirBul(0, "Not");
  ASSERT_GE(p.x, 0.0f);
  tikla(p, govde);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_End, true);
  kare(govde);
  ImGui::GetIO().AddKeyEvent(ImGuiKey_End, false);
  ImGui::GetIO().AddInputCharacter('x');
  kare(govde);
  kare(govde);  // the key's release and the character reach the field in separate frames
  EXPECT_EQ(alinan, uzun + "x");
}

// A feature's result body is headed with its feature's glyph and kind, never as an imported body.
TEST_F(OzelliklerTest, FeatureGovdesiFeatureAdiylaBaslar) {
  parca::PartDesignSistemi pd(cekirdek, sahne);
  const VarlikId sketch = sahne.sketchEkle(sahne.anaDuzlemEkle(4));
  eskizBul(cekirdek.dunya(), sketch)->merkezliDikdortgenEkle(0, 0, 5, 5);
  const VarlikId pad = pd.featureEkle("pad", sketch, VARLIK_YOK);
  const VarlikId kutu = kutuEkle(20, 0, 0);
  b.partDesign = &pd;
  const DugumBasligi f = dugumBasligi(b, *sahne.dugum(pd.featureBul(pad)->sonuc()));
  EXPECT_STREQ(f.ad, "Pad (Kabartma)");
  EXPECT_STREQ(f.simge, parca::featureTanimBul("pad")->simge.c_str());
  EXPECT_STREQ(dugumBasligi(b, *sahne.dugum(kutu)).ad, "Kutu");
  // The window draws with the result selected.
  sahne.sec({pd.featureBul(pad)->sonuc(), 0}, false);
  kare(govde);
  kare(govde);
  EXPECT_NE(w(), nullptr);
  b.partDesign = nullptr;
}

TEST_F(OzelliklerTest, BaslikSecimVeBosDurum) {
  EXPECT_STREQ(dugumTipSimgesi(dugum_tip::Kure), "●");
  EXPECT_STREQ(dugumTipAdi(dugum_tip::Govde), "İthal Gövde");
  EXPECT_STREQ(dugumTipAdi(dugum_tip::EksenSistemi), "Eksen Sistemi");
  EXPECT_STREQ(dugumTipAdi(15), "Düğüm") << "never past the table";
  EXPECT_STREQ(dugumTipAdi(-1), "Düğüm");

  // The shown entity is the last selected one; closing and reopening brings the window forward.
  const VarlikId k1 = kutuEkle(), k2 = kutuEkle(4, 0, 0);
  sahne.sec({k1, 0}, false);
  sahne.sec({k2, 0}, true);
  kare(govde);
  const ImVec2 p = satirBul(2, "Genişlik");
  ASSERT_GE(p.x, 0.0f);
  surukle(p, ImVec2(p.x + 20.0f, p.y), 4, govde);
  EXPECT_NE(sahne.dugum(k2)->boyut[0], sahne.dugum(k1)->boyut[0]);
  ozelliklerAcik = false;
  kare(govde);
  EXPECT_FALSE(ozelliklerOnceki);
  ozelliklerAcik = true;
  kare(govde);
  EXPECT_TRUE(ozelliklerOnceki);
  EXPECT_EQ(ImGui::GetCurrentContext()->NavWindow, w()) << "focused when it opens again";
}

}  // namespace
}  // namespace zerka::test
