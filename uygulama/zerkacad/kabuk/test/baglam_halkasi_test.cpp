// The context ring: ids of the fixed table and of the group/label form, which items are offered,
// opening for a gesture, the built-in ids on the ring's entity and the fall-back to the menu command.
#include "zerka/kabuk/baglam_halkasi.h"

#include <gtest/gtest.h>

#include "test_ortak.h"
#include "zerka/belge/kamera.h"
#include "zerka/baglam/uygulama_baglam.h"

namespace zerka::test {
namespace {

OneriOgesi oge(const char* komut, bool etkin = true, std::vector<OneriOgesi> alt = {}) {
  OneriOgesi o;
  o.komut = komut;
  o.etiket = komut;
  o.etkin = etkin;
  o.alt = std::move(alt);
  return o;
}

class BaglamHalkasiTest : public SahneTest {
 protected:
  Kamera kamera;
  UygulamaBaglam b;
  BaglamHalkasi halka;
  std::vector<std::string> calisan, kaynaklar;

  void SetUp() override {
    SahneTest::SetUp();
    b.cekirdek = &cekirdek;
    b.sahne = &sahne;
    b.kamera = &kamera;
    b.gorunurlukAyarla = [this](VarlikId e, bool g) { sahne.dugum(e)->gorunur = g; };
    for (const char* e : {"Seçileni Sil", "Kutu", "Tümünü Sığdır"}) {
      MenuOge o;
      o.grup = std::string(e) == "Kutu" ? "Geometri" : (std::string(e) == "Seçileni Sil" ? "Düzenle" : "Görünüm");
      o.etiket = e;
      o.eylem = [this, e](Cekirdek&) { calisan.push_back(e); };
      cekirdek.menuListesi().ekle(std::move(o));
    }
    cekirdek.olaylar().abone<KomutCalisti>([this](const KomutCalisti& k) { kaynaklar.push_back(k.kaynak); });
  }
  // Runs the item on a ring opened for entity `e`.
  void calistir(const char* kimlik, VarlikId e) {
    halka.oneriVarlik = e;
    halka.oneriMenusu.tur = 2;
    halka.oneriMenusu.ogeler = {oge(kimlik)};
    ogeCalistir(halka, b, halka.oneriMenusu.ogeler[0]);
    EXPECT_FALSE(halka.oneriMenusu.doluMu()) << kimlik << ": the ring closes after a choice";
  }
};

TEST_F(BaglamHalkasiTest, KimlikleriBulurVeSunulanlariSecer) {
  const MenuListesi& l = cekirdek.menuListesi();
  ASSERT_NE(komutBul(l, "kutu_ekle"), nullptr);
  EXPECT_EQ(komutBul(l, "kutu_ekle")->etiket, "Kutu");
  ASSERT_NE(komutBul(l, "Görünüm\x1FTümünü Sığdır"), nullptr);
  EXPECT_EQ(komutBul(l, "Görünüm\x1FYok"), nullptr);
  EXPECT_EQ(komutBul(l, "fillet"), nullptr) << "in the table, but no such menu item here";
  EXPECT_EQ(komutBul(l, "bilinmeyen"), nullptr);

  const struct {
    const char* kimlik;
    bool etkin, beklenen;
  } durumlar[] = {{"sec", true, true},   {"kisit", true, true},     {"kutu_ekle", true, true},
                  {"sec", false, false}, {"bilinmeyen", true, false}, {"fillet", true, false}};
  for (const auto& d : durumlar) EXPECT_EQ(ogeEtkin(l, oge(d.kimlik, d.etkin)), d.beklenen) << d.kimlik;

  // A parent is offered with the sub-items that pass, and left out when none passes.
  OneriMenusu m;
  m.tur = 2;
  m.ogeler = {oge("", true, {oge("kutu_ekle"), oge("fillet"), oge("sil", false)}),
              oge("bilinmeyen"),
              oge("", true, {oge("fillet")}),
              oge("gizle")};
  const std::vector<SunulanOge> s = sunulanOgeler(l, m);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].oge, &m.ogeler[0]);
  ASSERT_EQ(s[0].alt.size(), 1u);
  EXPECT_EQ(s[0].alt[0]->komut, "kutu_ekle");
  EXPECT_EQ(s[1].oge, &m.ogeler[3]);
  // At most 16 items.
  m.ogeler.assign(20, oge("sec"));
  EXPECT_EQ(sunulanOgeler(l, m).size(), 16u);
}

TEST_F(BaglamHalkasiTest, YerlesikKimliklerVeMenuyeDusme) {
  const VarlikId a = kutuEkle(), c = kutuEkle(4);
  sahne.sec({c, 0}, false);
  calistir("sec", a);
  EXPECT_EQ(sahne.seciliVarliklar(), std::vector<VarlikId>{a});

  calistir("yakinlas", c);
  EXPECT_EQ(kamera.hedefMerkez(), sahne.dugum(c)->dunyaMerkezi());
  // "agirlik" opens the weight/stock pop-up for a body with a mesh; without one it falls through.
  std::vector<VarlikId> agirlik;
  bool mesh = false;
  halka.agirlikAc = [&](VarlikId e) {
    agirlik.push_back(e);
    return mesh;
  };
  calistir("agirlik", VARLIK_YOK);
  calistir("agirlik", c);
  mesh = true;
  calistir("agirlik", c);
  EXPECT_EQ(agirlik, (std::vector<VarlikId>{c, c}));
  EXPECT_TRUE(calisan.empty());

  calistir("gizle", c);
  EXPECT_FALSE(sahne.dugum(c)->gorunur);
  calistir("gizle", c);
  EXPECT_TRUE(sahne.dugum(c)->gorunur);

  const size_t once = cekirdek.geriAlYigini().boyut();
  calistir("sil", a);
  EXPECT_EQ(sahne.dugum(a), nullptr);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once + 1);
  EXPECT_TRUE(calisan.empty());

  // Empty space: "sil" deletes the selection through the menu command, run as "radyal"; "sec" does
  // nothing.
  calistir("sil", VARLIK_YOK);
  EXPECT_EQ(calisan, std::vector<std::string>{"Seçileni Sil"});
  EXPECT_EQ(kaynaklar, std::vector<std::string>{"radyal"});
  calistir("sec", VARLIK_YOK);
  // An entity whose node has gone: "yakinlas" falls through to a lookup that finds nothing.
  calistir("yakinlas", a);
  calistir("kutu_ekle", VARLIK_YOK);
  EXPECT_EQ(calisan, (std::vector<std::string>{"Seçileni Sil", "Kutu"}));
}

TEST_F(BaglamHalkasiTest, JesteGoreAcilirBaglamOnerileriOnceGelir) {
  // Opening resets the ring widget's state, which the UI library keeps.
  struct Arayuz {
    ImGuiContext* c = ImGui::CreateContext();
    ~Arayuz() { ImGui::DestroyContext(c); }
  } arayuz;
  girdi::FareJesti sag;
  sag.tur = girdi::Tik;
  sag.dugme = 3;
  sag.konum = {120.0f, 80.0f};
  sag.hover = {3, 7, 2};

  // Suggestions of an element kind come first, their icons pointing into the window's copy.
  baglam::BaglamSonucu c;
  c.kategori = baglam::DuzYuz;
  c.oneriler = {{"gizle", "Gizle", "🚫", 1, {}}, {"", "Ekle", "➕", 1, {{"kutu_ekle", "Kutu", "◼", 0, {}}}}};
  ASSERT_TRUE(baglamHalkasiAc(halka, &c, "part", sag));
  ASSERT_TRUE(halka.oneriMenusu.doluMu());
  EXPECT_TRUE(halka.oneriMenusu.gecerli);
  ASSERT_EQ(halka.oneriMenusu.ogeler.size(), 2u);
  EXPECT_EQ(halka.oneriMenusu.ogeler[0].komut, "gizle");
  EXPECT_EQ(halka.oneriMenusu.ogeler[0].simge, halka.sonBaglamOnerileri[0].simge.c_str());
  ASSERT_EQ(halka.oneriMenusu.ogeler[1].alt.size(), 1u);
  EXPECT_FALSE(halka.oneriMenusu.ogeler[1].alt[0].etkin);
  EXPECT_EQ(halka.oneriVarlik, 7u);
  EXPECT_EQ(halka.oneriKonumu.x, 120.0f);

  // A kind beyond the elements, or no suggestions: the gesture's own list for a face.
  for (uint8_t k : {uint8_t(baglam::ReferansDuzlem), uint8_t(baglam::DuzYuz)}) {
    baglam::BaglamSonucu r;
    r.kategori = k;
    if (k == baglam::ReferansDuzlem) r.oneriler = c.oneriler;
    ASSERT_TRUE(baglamHalkasiAc(halka, &r, "part", sag));
    EXPECT_EQ(halka.oneriMenusu.ogeler[0].komut, "fillet") << int(k);
  }

  // A left click has no menu: nothing changes.
  girdi::FareJesti sol = sag;
  sol.dugme = 1;
  sol.hover.varlik = 9;
  EXPECT_FALSE(baglamHalkasiAc(halka, nullptr, "part", sol));
  EXPECT_EQ(halka.oneriVarlik, 7u);

  OneriMenusu bos;
  oneriMenusuDoldur({}, bos);
  EXPECT_FALSE(bos.doluMu());
}

}  // namespace
}  // namespace zerka::test
