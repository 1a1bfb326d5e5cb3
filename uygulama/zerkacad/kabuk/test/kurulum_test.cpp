/*
 * Checks what a window's set-up leaves behind: the registered menu items, when they are enabled,
 * and what running them does to the scene, undo stack, camera, measuring state and status message.
 * Commands go through calistir, which refuses a disabled item, or straight to baglam where that
 * refusal would hide the behaviour under test. Results are read back from the fixture's durum,
 * sahne, kamera and olcum. The gallery flag and the toast list live outside the fixture, so the
 * tests using them first put them in a known state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kurulum_fikstur.h"
#include "zerka/cekirdek/gorev.h"
#include "zerka/kabuk/baglam_turu.h"
#include "zerka/ui/bildirim.h"
#include "zerka/ui/galeri.h"
#include "zerka/ui/serit.h"

namespace zerka {
namespace {

// The lists are compared whole and in order, so adding, renaming or moving a group, a workbench or
// a general "Düzenle" item means updating this test too.
TEST_F(Kurulum, MenuGruplariSirasiylaVePartTezgahi) {
  EXPECT_EQ(
      menuGruplari(cekirdek.menuListesi().ogeler()),
      (Liste{"Dosya", "Düzenle", "Geometri", "Boolean", "Feature", "Analiz", "Döküm", "İşlem", "Tel-Kafes",
             "Yüzey", "Görünüm", "Ölçüm", "Makro", "Sketch", "Çizim", "Kısıt", "Araçlar"}));
  EXPECT_EQ(cekirdek.workbenchler().aktif(), "part");
  Liste tezgahlar;
  for (const WorkbenchTanim& t : cekirdek.workbenchler().kayitlar()) tezgahlar.push_back(t.id + " " + t.ad);
  EXPECT_EQ(tezgahlar, (Liste{"part Part Design", "sketcher Sketcher", "gsd Generative Shape Design"}));
  Liste duzenle;
  // Items tied to a workbench are left out, so a workbench can add its own "Düzenle" entries
  // without changing this list.
  for (const MenuOge& o : cekirdek.menuListesi().ogeler())
    if (o.grup == "Düzenle" && o.workbench.empty()) duzenle.push_back(o.etiket);
  EXPECT_EQ(duzenle, (Liste{"Geri Al", "Yinele", "Seçileni Sil", "Seçimi Temizle"}));
  EXPECT_EQ(oge("Geometri", "Kutu").workbench, "part");
  EXPECT_EQ(oge("Geometri", "Kutu").simge, "◼");
  EXPECT_EQ(oge("Görünüm", "Tümünü Sığdır").workbench, "");
  // The lights item leads the view group and toggles the lights window.
  Liste gorunum;
  for (const MenuOge& o : cekirdek.menuListesi().ogeler())
    if (o.grup == "Görünüm") gorunum.push_back(o.etiket);
  // An ASSERT rather than an EXPECT: front() on an empty vector is undefined, so the test has to
  // stop here.
  ASSERT_FALSE(gorunum.empty());
  EXPECT_EQ(gorunum.front(), "💡 Işıklar");
  EXPECT_EQ(oge("Görünüm", "💡 Işıklar").simge, "💡");
  EXPECT_TRUE(calistir("Görünüm", "💡 Işıklar"));
  EXPECT_TRUE(durum.isiklarAcik);
  EXPECT_TRUE(calistir("Görünüm", "💡 Işıklar"));
  EXPECT_FALSE(durum.isiklarAcik);
}

// The four flags of a row are the expected enabled state with 0, 1, 2 and 3 bodies selected. The
// "bos" column means an empty selection: the three boxes are already in the scene by then.
TEST_F(Kurulum, EtkinlikBosSahnedeVeBirIkiUcGovdeyle) {
  struct Satir {
    const char* grup;
    const char* etiket;
    bool bos, bir, iki, uc;
  };
  const Satir tablo[] = {
      {"Dosya", "Yeni Belge", true, true, true, true},
      {"Düzenle", "Seçileni Sil", false, true, true, true},
      {"Düzenle", "Seçimi Temizle", true, true, true, true},
      {"Boolean", "Birleştir", false, false, true, false},
      {"Boolean", "Çıkar (A−B)", false, false, true, false},
      {"Boolean", "Kesişim", false, false, true, false},
      {"Geometri", "Kutu", true, true, true, true},
      {"Görünüm", "İzometrik", true, true, true, true},
      {"Ölçüm", "Ölçümleri Temizle", true, true, true, true},
  };
  const VarlikId a = kutuEkle(), b = kutuEkle(3), c = kutuEkle(6);
  EXPECT_TRUE(sahnedeGovdeVar(sahne));
  const std::vector<std::vector<VarlikId>> secimler = {{}, {a}, {a, b}, {a, b, c}};
  // s is both the index and the number of selected bodies. For "Birleştir", s = 2 picks r.iki, the
  // one true flag in its row; s = 3 falls through to r.uc and expects it disabled again.
  for (size_t s = 0; s < secimler.size(); ++s) {
    govdeleriSec(secimler[s]);
    for (const Satir& r : tablo) {
      const bool beklenen = s == 0 ? r.bos : s == 1 ? r.bir : s == 2 ? r.iki : r.uc;
      EXPECT_EQ(etkin(r.grup, r.etiket), beklenen) << r.etiket << " secili " << s;
    }
  }
  // The same entity selected twice counts once.
  govdeleriSec({a});
  // The second entry differs from the first in its second field (2, not 0), and the true argument
  // keeps the first one selected. Counting entries instead of entities would give 2 and enable the
  // item.
  sahne.sec({a, 2}, true);
  EXPECT_FALSE(etkin("Boolean", "Birleştir"));
}

TEST_F(Kurulum, BosSahnedeGovdeYokVarsayilanEksenSistemiSayilmaz) {
  EXPECT_FALSE(sahnedeGovdeVar(sahne));
  // Fitting the default scene (only the axis system) leaves the camera where it is.
  const float mesafe = kamera.hedefMesafe();
  const Vec3<float> merkez = kamera.hedefMerkez();
  baglam->tumunuSigdir();
  baglam->secimiCercevele();
  // Exact equality is intended: the values must be left untouched, not recomputed to something
  // close.
  EXPECT_EQ(kamera.hedefMesafe(), mesafe);
  EXPECT_EQ(kamera.hedefMerkez().x, merkez.x);
}

// Fit-all brings the shown parts to fill the view whatever their size: the camera's distance makes
// their bounding sphere span about the view's angle (a hidden body far away does not count).
TEST_F(Kurulum, TumunuSigdirKucukParcayiGorunumeDoldurur) {
  // The labels follow from a box 2 mm wide at scale 1: olcek 0.1 gives 0.2 mm and 100 gives 200
  // mm.
  struct Durum {
    const char* ad;
    double olcek;
    bool gizliUzakGovde;
  };
  for (const Durum& d : {Durum{"0.2 mm", 0.1, false}, Durum{"2 mm", 1.0, false},
                         Durum{"200 mm", 100.0, false}, Durum{"gizli uzak gövdeyle", 0.1, true}}) {
    SCOPED_TRACE(d.ad);
    const VarlikId a = kutuEkle(1, 2, 3);
    sahne.dugum(a)->donusum.olcek = {d.olcek, d.olcek, d.olcek};
    if (d.gizliUzakGovde) sahne.dugum(kutuEkle(500, 0, 0))->gorunur = false;
    // Scale and visibility were written straight into the nodes, so the refresh has to come before
    // the fit and before the world radius and centre are read. The pointer n is looked up after
    // the last box is added, so no insertion falls between the lookup and its use.
    sahne.kirlileriYenile();
    const Dugum* n = sahne.dugum(a);
    baglam->tumunuSigdir();
    const float r = n->dunyaYaricapi();
    ASSERT_GT(r, 0.0f);
    // A sphere of radius r seen from distance D spans a half angle of asin(r / D). The min keeps
    // asin in its domain if the camera ends up inside the sphere; the result is then 90° and the
    // upper bound below fails. For a 45° field the half angle is 0.393 rad, so 0.314 to 0.393
    // passes, that is r / D from about 0.31 to 0.38.
    const float yarimAci = std::asin(std::min(1.0f, r / kamera.hedefMesafe()));
    const float yarimFov = kamera.fovDerece() * 0.5f * 3.14159265f / 180.0f;
    EXPECT_GT(yarimAci, 0.8f * yarimFov) << "the part fills the view";
    EXPECT_LE(yarimAci, yarimFov) << "and lies whole inside it";
    // The tolerance grows with the part, and its fixed share keeps it above float rounding for
    // tiny ones: r = 0.1 allows 0.0002, r = 100 allows 0.1001.
    EXPECT_NEAR((kamera.hedefMerkez() - n->dunyaMerkezi()).uzunluk(), 0.0f, r * 1e-3f + 1e-4f);
    // Ids are gathered first and deleted afterwards, because deleting inside the loop would change
    // the list being walked. Without this clean-up the next case would fit its box together with
    // the previous one.
    std::vector<VarlikId> sil = {a};
    for (const Dugum& m : sahne.dugumler())
      if (!m.gorunur) sil.push_back(m.varlik);
    for (VarlikId id : sil) sahne.sil(id);
  }
}

// The set-up itself must leave nothing to undo. Node counts are compared with an earlier count,
// since the default scene already has nodes of its own.
TEST_F(Kurulum, GeriAlYineleVeIlkellerBirerAdim) {
  EXPECT_FALSE(etkin("Düzenle", "Geri Al"));
  EXPECT_FALSE(etkin("Düzenle", "Yinele"));
  EXPECT_FALSE(calistir("Düzenle", "Geri Al"));  // a disabled item does not run
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(calistir("Geometri", "Kutu"));
  EXPECT_TRUE(etkin("Düzenle", "Geri Al"));
  EXPECT_TRUE(sahnedeGovdeVar(sahne));
  const size_t once = sahne.dugumler().size();
  EXPECT_EQ(sahne.dugumler().back().ad, "Kutu.4");
  EXPECT_TRUE(calistir("Düzenle", "Geri Al"));
  EXPECT_EQ(sahne.dugumler().size(), once - 1);
  EXPECT_TRUE(etkin("Düzenle", "Yinele"));
  EXPECT_TRUE(calistir("Düzenle", "Yinele"));
  EXPECT_EQ(sahne.dugumler().size(), once);
}

TEST_F(Kurulum, BooleanIkiGovdeIleTekAdimDigerleriMesaj) {
  const VarlikId a = kutuEkle(), b = kutuEkle(0.5f);
  const size_t adim = cekirdek.geriAlYigini().boyut();
  govdeleriSec({a});
  // Called directly, because with one body the menu item is disabled and calistir would return
  // before the message is set.
  baglam->booleanUygula(dugum_tip::Birlesim);
  EXPECT_EQ(durum.durumMesaji, "Boolean için tam 2 gövde seçin (Ctrl+tık)");
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim);
  govdeleriSec({a, b});
  EXPECT_TRUE(calistir("Boolean", "Birleştir"));
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), adim + 1);
  EXPECT_EQ(sahne.dugumler().back().tip, dugum_tip::Birlesim);
}

TEST_F(Kurulum, SeciliyiSilGeriAlinabilir) {
  const VarlikId a = kutuEkle();
  govdeleriSec({a});
  EXPECT_TRUE(calistir("Düzenle", "Seçileni Sil"));
  EXPECT_EQ(sahne.dugum(a), nullptr);
  // Undo has to bring the box back under its old id, as the lookup still uses a.
  cekirdek.geriAl();
  EXPECT_NE(sahne.dugum(a), nullptr);
}

// The clock is the plain field durum.zaman, so no waiting is needed. The second message arrives
// with 1.5 s of the first left and gets its own full four seconds: 12.5 + 4 = 16.5, with the
// remainder not added.
TEST_F(Kurulum, MesajDortSaniyeSonrakiDegistirir) {
  durum.zaman = 10.0f;
  baglam->mesajGoster("bir");
  EXPECT_EQ(durum.durumMesaji, "bir");
  EXPECT_FLOAT_EQ(durum.durumMesajBitis, 14.0f);
  durum.zaman = 12.5f;
  baglam->mesajGoster("iki");
  EXPECT_EQ(durum.durumMesaji, "iki");
  EXPECT_FLOAT_EQ(durum.durumMesajBitis, 16.5f);
}

TEST_F(Kurulum, GorunumVeOlcumKomutlari) {
  EXPECT_FALSE(kamera.ortografik());
  calistir("Görünüm", "Ortografik (O)");
  EXPECT_TRUE(kamera.ortografik());
  calistir("Görünüm", "Ortografik (O)");
  EXPECT_FALSE(kamera.ortografik());
  // This flag is global to the process, so an earlier test could have left it on.
  ui::galeriAcik() = false;
  calistir("Görünüm", "✨ ZerkaUi Galerisi");
  EXPECT_TRUE(ui::galeriAcik());
  calistir("Görünüm", "✨ ZerkaUi Galerisi");
  EXPECT_FALSE(ui::galeriAcik());

  // Starting from 2 proves that opening the window sets kip to 1 itself, rather than finding it
  // there.
  olcum.kip = 2;
  calistir("Ölçüm", "Ölçüm Penceresi (M)");
  EXPECT_TRUE(olcum.aktif);
  EXPECT_EQ(olcum.kip, 1);
  calistir("Ölçüm", "Ölçüm Penceresi (M)");
  EXPECT_FALSE(olcum.aktif);
  calistir("Ölçüm", "Kumpas (Tekli)");
  EXPECT_TRUE(olcum.aktif);
  EXPECT_EQ(olcum.kip, 0);
  calistir("Ölçüm", "Cetvel (İkili)");
  EXPECT_EQ(olcum.kip, 1);

  calistir("Dosya", "Olay Günlüğü Yaz (.zerkalog)");
  EXPECT_EQ(durum.durumMesaji, "Olay günlüğü yazıldı (.zerkalog)");
}

TEST_F(Kurulum, BaglamMaskeleri) {
  const MenuOge& birlestir = oge("Boolean", "Birleştir");
  EXPECT_EQ(birlestir.baglamMaskesi, 0x2u);
  EXPECT_EQ(birlestir.enAzSecim, 2);
  EXPECT_EQ(birlestir.enCokSecim, 2);
  // 0x1FFFFE has bits 1 to 20 set and bit 0 clear, so it includes the single bit of the Boolean
  // items' 0x2.
  EXPECT_EQ(oge("Ölçüm", "Ölçüm Penceresi (M)").baglamMaskesi, 0x1FFFFEu);
  EXPECT_EQ(oge("Geometri", "Kutu").baglamMaskesi, 0u);
  EXPECT_EQ(oge("Geometri", "Kutu").enCokSecim, 255);
  // An item that does not exist is skipped.
  baglamMaskesiAyarla(cekirdek.menuListesi(), "Dosya", "Kapat", 1, 0, 0);
  // Looked up with bul, since the fixture's oge reports a missing item as a failure and then
  // dereferences it.
  EXPECT_EQ(cekirdek.menuListesi().bul("Dosya", "Kapat"), nullptr);
}

// Greyed out without two bodies selected, each Boolean says what it waits for, in the menu and on
// the ribbon's button.
TEST_F(Kurulum, KapaliBooleanNedeniniSoyler) {
  for (const char* e : {"Birleştir", "Çıkar (A−B)", "Kesişim"}) {
    SCOPED_TRACE(e);
    const MenuOge& o = oge("Boolean", e);
    EXPECT_FALSE(o.etkin(cekirdek));
    EXPECT_EQ(o.kapaliIpucu, "Boolean için tam 2 gövde seçin (Ctrl+tık)");
    EXPECT_EQ(ui::kapaliButonIpucu(o), std::string(e) + " — Boolean için tam 2 gövde seçin (Ctrl+tık)");
  }
}

TEST_F(Kurulum, OlayAbonelikleriKirliKumeVeSecimBayragi) {
  const VarlikId a = kutuEkle();
  // Creating the box may already have marked it, so the set is emptied first. The repeated event
  // for a then counts once, and a + 100, an id this test did not create, makes the second entry.
  cekirdek.kirliVarliklar().clear();
  cekirdek.olaylar().yayinla(DonusumDegisti{a});
  cekirdek.olaylar().yayinla(DonusumDegisti{a});
  cekirdek.olaylar().yayinla(ParametreDegisti{a + 100});
  EXPECT_EQ(cekirdek.kirliVarliklar().size(), 2u);
  EXPECT_TRUE(cekirdek.kirliVarliklar().count(a));
  // Neither adding the box nor the three events may raise the flag; the selection below has to.
  EXPECT_FALSE(durum.secimDegistiBayragi);
  sahne.sec({a, 0}, false);
  EXPECT_TRUE(durum.secimDegistiBayragi);
}

// Uses no fixture, so these are the struct's own initial values, before set-up or settings can
// touch them.
TEST(ArayuzDurumu, VarsayilanDegerler) {
  ArayuzDurumu d;
  EXPECT_TRUE(d.urunAgaciAcik);
  EXPECT_TRUE(d.agacGorunumIcinde);
  EXPECT_TRUE(d.islemlerAcik);
  EXPECT_FALSE(d.ozelliklerAcik);
  EXPECT_FALSE(d.olayDenetciAcik);
  EXPECT_FALSE(d.makroKonsoluAcik);
  EXPECT_FALSE(d.eklentiPenceresiAcik);
  EXPECT_FALSE(d.isiklarAcik);
  EXPECT_STREQ(d.pahDegeri, "1.0");
  EXPECT_EQ(d.gorunumGenislik, 1280);
  EXPECT_EQ(d.gorunumYukseklik, 720);
  EXPECT_FLOAT_EQ(d.gorunumOrani, 16.0f / 9.0f);
  EXPECT_FLOAT_EQ(d.isiklandirma.ortamSiddet, 0.32f);
  EXPECT_TRUE(d.isiklandirma.isik1.kameraTakip);
  EXPECT_FALSE(d.isiklandirma.isik2.kameraTakip);
  EXPECT_TRUE(d.hoverKartiAcik);
  EXPECT_FALSE(d.baglamIpucuAcik);
}

// A task that fails says so with its reason, a cancelled one that it was cancelled: in the status
// bar and in a toast.
TEST_F(Kurulum, BasarisizVeIptalGorevlerDurumCubuguVeBildirimde) {
  gorevSonuBildiriminiKur(cekirdek, *baglam);
  ui::bildirimleriTemizle();
  GorevHavuzu& havuz = cekirdek.gorevHavuzu();
  havuz.gonder("Döküm katılaşma çözümü", [](GorevBaglam&) { throw std::runtime_error("GPU aygıtı kayıp"); },
               {});
  // Results are delivered by bildirimleriIsle on this thread, so the test must keep calling it
  // until the pool's list is empty. The cap of 2000 rounds, at least 2 s, turns a hang into a
  // failed expectation.
  for (int i = 0; i < 2000 && !havuz.gorevler().empty(); ++i) {
    havuz.bildirimleriIsle(cekirdek.olaylar());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(durum.durumMesaji, "Döküm katılaşma çözümü başarısız: GPU aygıtı kayıp");
  const uint64_t id = havuz.gonder("Takım yolu hesabı",
                                   [](GorevBaglam& b) {
                                     // The task cannot finish by itself, so the cancel request
                                     // cannot come too late.
                                     while (!b.iptalMi())
                                       std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                   },
                                   {});
  havuz.iptalEt(id);
  for (int i = 0; i < 2000 && !havuz.gorevler().empty(); ++i) {
    havuz.bildirimleriIsle(cekirdek.olaylar());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(durum.durumMesaji, "Takım yolu hesabı iptal edildi");
  const std::vector<ui::Bildirim>& b = ui::bildirimler();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].metin, "Döküm katılaşma çözümü başarısız: GPU aygıtı kayıp");
  EXPECT_EQ(b[0].tur, 3);
  EXPECT_EQ(b[1].metin, "Takım yolu hesabı iptal edildi");
  EXPECT_EQ(b[1].tur, 2);
  ui::bildirimleriTemizle();
  // A task whose owner tells its own failure (the casting run names its simulation) is left out.
  durum.durumMesaji = "sahibinin metni";
  const uint64_t sahipli =
      havuz.gonder("Kalıp doldurma çözümü", [](GorevBaglam&) { throw std::runtime_error("x"); }, {});
  // Marked before this thread next calls bildirimleriIsle, so the mark is in place even if the
  // task has already thrown.
  havuz.sahibiBildirir(sahipli);
  for (int i = 0; i < 2000 && !havuz.gorevler().empty(); ++i) {
    havuz.bildirimleriIsle(cekirdek.olaylar());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(durum.durumMesaji, "sahibinin metni");
  EXPECT_TRUE(ui::bildirimler().empty());
  // Without a reason, the failure alone.
  EXPECT_EQ(gorevSonuMetni("Kaydet", 4, ""), "Kaydet iptal edildi");
  // An empty reason drops the colon too. These state numbers are not the toast's tur: here 4 is
  // cancelled and 3 failed, while a toast has 2 for cancelled and 3 for failed.
  EXPECT_EQ(gorevSonuMetni("Kaydet", 3, ""), "Kaydet başarısız");
}

}  // namespace
}  // namespace zerka
