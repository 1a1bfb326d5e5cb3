// Casting commands: their items and place in the menu, the simulation they create for the
// selected body, the solve they start and the casting workbench.
#include "zerka/kabuk/dokum_komutlari.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kurulum_fikstur.h"
#include "zerka/dokum/dokum_sistemi.h"

namespace zerka {
namespace {

// Replaces the window opener with a recorder: the ids it is given collect in pencereler and it
// reports success, so a test can check which window was asked for without one being opened.
class DokumKomutlari : public Kurulum {
 protected:
  DokumSistemi dokum{cekirdek, sahne};
  std::vector<VarlikId> pencereler;

  void SetUp() override {
    Kurulum::SetUp();
    baglam->dokum = &dokum;
    baglam->dokumPenceresiAc = [this](VarlikId id) {
      pencereler.push_back(id);
      return true;
    };
  }
  VarlikId kutu(float kenar) {
    Dugum* d = sahne.primitifEkle(dugum_tip::Kutu);
    d->boyut[0] = d->boyut[1] = d->boyut[2] = kenar;
    sahne.geometriGuncelle(*d);
    return d->varlik;
  }
  // Handles the pool's notifications on the test's own thread, as the frame loop would, until the
  // solver is idle. It gives up silently after 4000 waits of 5 ms, about 20 s, so the caller's
  // next check has to catch a solve that hangs.
  void bekle() {
    for (int i = 0; i < 4000 && dokum.mesgulMu(); ++i) {
      cekirdek.gorevHavuzu().bildirimleriIsle(cekirdek.olaylar());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(DokumKomutlari, OgelerYerleriVeKosullari) {
  const std::vector<MenuOge>& ogeler = cekirdek.menuListesi().ogeler();
  size_t feature = 0, dokumIlk = 0, islem = 0;
  // Walking from the last item to the first leaves in each variable the lowest index of its group,
  // so the comparisons below are between the groups' first items.
  for (size_t i = ogeler.size(); i-- > 0;) {
    if (ogeler[i].grup == "Feature") feature = i;
    if (ogeler[i].grup == "Döküm") dokumIlk = i;
    if (ogeler[i].grup == "İşlem") islem = i;
  }
  EXPECT_LT(feature, dokumIlk);
  EXPECT_LT(dokumIlk, islem);
  const struct {
    const char* etiket;
    const char* simge;
  } satirlar[] = {{"Döküm Sim Oluştur", "🔥"}, {"Döküm Sim Çalıştır", "▶"}};
  for (const auto& s : satirlar) {
    MenuOge& o = oge("Döküm", s.etiket);
    EXPECT_EQ(o.simge, s.simge);
    EXPECT_EQ(o.workbench, "dokum");
    EXPECT_FALSE(etkin("Döküm", s.etiket));  // the default scene holds no body
  }
  kutu(20.0f);
  EXPECT_TRUE(etkin("Döküm", "Döküm Sim Oluştur"));
}

TEST_F(DokumKomutlari, OlusturSeciliGovdeyeVePencereyiAcar) {
  kutu(20.0f);
  // The second of two boxes is selected, so a command that simply took the first body would fail
  // the hedefGovde check.
  const VarlikId ikinci = kutu(20.0f);
  govdeleriSec({ikinci});
  ASSERT_TRUE(calistir("Döküm", "Döküm Sim Oluştur"));
  ASSERT_EQ(dokum.simulasyonlar().size(), 1u);
  const VarlikId sim = dokum.simulasyonlar().back();
  EXPECT_EQ(dokum.simulasyon(sim)->hedefGovde, ikinci);
  EXPECT_EQ(pencereler, std::vector<VarlikId>{sim});
  EXPECT_TRUE(dokum.pencereBayragi);
  EXPECT_FALSE(dokum.mesgulMu());
}

TEST_F(DokumKomutlari, CalistirSonSimulasyonuCozer) {
  kutu(20.0f);
  // No simulation exists yet, so this one command has to create it as well as start the solve.
  ASSERT_TRUE(calistir("Döküm", "Döküm Sim Çalıştır"));
  ASSERT_EQ(dokum.simulasyonlar().size(), 1u);
  const VarlikId sim = dokum.simulasyonlar().back();
  dokum.simulasyon(sim)->cozunurluk = 10;  // the queued run keeps its own copy; the next one uses this
  EXPECT_TRUE(dokum.calisiyorMu(sim));
  // While it runs a second start is refused with a message.
  calistir("Döküm", "Döküm Sim Çalıştır");
  EXPECT_EQ(durum.durumMesaji, "Bir döküm çözümü zaten çalışıyor");
  // Cancelling alone is not enough: a start is refused while a solve runs, so bekle lets the
  // cancelled task finish first.
  cekirdek.gorevHavuzu().iptalEt(dokum.gorevKimligi);
  bekle();
  ASSERT_TRUE(calistir("Döküm", "Döküm Sim Çalıştır"));
  EXPECT_EQ(dokum.simulasyonlar().size(), 1u);
  EXPECT_TRUE(dokum.calisiyorMu(sim));
  bekle();
  EXPECT_TRUE(dokum.simulasyon(sim)->katilasma.gecerli);
}

TEST_F(DokumKomutlari, WorkbenchPencereBayraginiKurar) {
  dokumWorkbenchKaydet(cekirdek, dokum);
  // Registering the workbench must leave the flag alone; only activating it raises the flag.
  EXPECT_FALSE(dokum.pencereBayragi);
  cekirdek.workbenchler().etkinlestir(cekirdek, "dokum");
  EXPECT_EQ(cekirdek.workbenchler().aktif(), "dokum");
  EXPECT_TRUE(dokum.pencereBayragi);
}

}  // namespace
}  // namespace zerka
