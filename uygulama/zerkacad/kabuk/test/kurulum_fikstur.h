#pragma once
// A window's set-up on a CPU-only scene, in the window's order: UI state, context, workbenches,
// menu items, subscriptions, sketch hooks, sketch tool menus and the settings (read from and written
// to a settings file of the test's own).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "test_ortak.h"
#include "zerka/belge/kamera.h"
#include "zerka/belge/olcum.h"
#include "zerka/cekirdek/ayar_dosyasi.h"
#include "zerka/kabuk/araclar.h"
#include "zerka/kabuk/ayarlar.h"
#include "zerka/kabuk/kurulum.h"
#include "zerka/kabuk/sketch_komutlari.h"

namespace zerka {

using Liste = std::vector<std::string>;

class Kurulum : public test::SahneTest {
 protected:
  Kamera kamera;
  OlcumSistemi olcum{sahne, cekirdek.olaylar()};
  ArayuzDurumu durum;
  std::string olayYolu;
  std::unique_ptr<UygulamaBaglam> baglam;
  std::string ayarYolu;
  std::unique_ptr<AyarDeposu> ayarDeposu;
  kopru::SurecKopru yerelKopru;  // not started
  PanelListesi paneller;
  ZerkaSurecYoneticiPanel* surecYoneticisi = nullptr;

  void SetUp() override {
    test::SahneTest::SetUp();
    sahne.varsayilanlariKur();
    BelgeParcalari p;
    p.cekirdek = &cekirdek;
    p.sahne = &sahne;
    p.kamera = &kamera;
    p.olcum = &olcum;
    // One file per process and test, so parallel runs do not share it; removed afterwards.
    const std::string ek = std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    olayYolu = ::testing::TempDir() + "zerka_kurulum_olaylar_" + ek + ".zerkalog";
    ayarYolu = ::testing::TempDir() + "zerka_kurulum_" + ek + ".ayar";
    ayarDeposu = yeniAyarDeposu();
    baglam = baglamKur(durum, p, nullptr, &olayYolu, nullptr);
    workbenchleriKaydet(cekirdek);
    menuOgeleriniKaydet(*baglam, durum);
    olayAbonelikleriniKur(cekirdek, &durum.secimDegistiBayragi);
    sketchKancalariniKur(*baglam, durum);
    sketchAracMenuleriniKaydet(*baglam);
    ayarlarKaydet(*baglam, durum.ayarlarPencere, ayarDeposu.get());
    surecYoneticisi = surecYoneticisiKaydet(paneller, cekirdek, yerelKopru);
  }
  void TearDown() override {
    std::remove(olayYolu.c_str());
    std::remove(ayarYolu.c_str());
  }
  // A store over the test's settings file, as a new start would read it.
  std::unique_ptr<AyarDeposu> yeniAyarDeposu() {
    const std::string yol = ayarYolu;
    return std::make_unique<AyarDeposu>([yol] { return AyarYollari{yol, yol}; });
  }

  MenuOge& oge(const char* grup, const char* etiket) {
    MenuOge* o = cekirdek.menuListesi().bul(grup, etiket);
    EXPECT_NE(o, nullptr) << grup << "/" << etiket;
    return *o;
  }
  bool etkin(const char* grup, const char* etiket) {
    MenuOge& o = oge(grup, etiket);
    return !o.etkin || o.etkin(cekirdek);
  }
  bool calistir(const char* grup, const char* etiket) { return komutCalistir(cekirdek, oge(grup, etiket), "menu"); }
  void govdeleriSec(const std::vector<VarlikId>& ids) {
    sahne.secimTemizle();
    for (VarlikId id : ids) sahne.sec({id, 0}, true);
  }
};

}  // namespace zerka
