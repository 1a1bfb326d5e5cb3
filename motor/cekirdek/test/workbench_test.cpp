/*
 * Checks how workbenches are registered, looked up and switched. Tezgah writes callbacks and
 * change events into one trace, `iz`, so a test can compare their order as well as their number. A
 * switch runs the exit callback of the old workbench, makes the new one active, runs its entry
 * callback and then publishes the event.
 */
#include "zerka/cekirdek/workbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;

namespace {

// The subscriber and the callbacks hold `this`, so a Tezgah has to stay where it was built.
struct Tezgah {
  Cekirdek c;
  std::vector<std::string> iz;

  Tezgah() {
    c.olaylar().abone<WorkbenchDegisti>([this](const WorkbenchDegisti&) {
      // The event is already the newest record when its subscribers run, so its summary, the `ad`
      // of the new workbench, can be read from the back.
      iz.push_back(std::string("olay:") + c.olaylar().kayitlar().back().ozet);
    });
  }
  // A definition whose callbacks log their name and the active id at call time.
  WorkbenchTanim tanim(const std::string& id, const std::string& ad, bool geriCagrili = true) {
    WorkbenchTanim t{id, ad, "⚙", nullptr, nullptr};
    if (geriCagrili) {
      t.giris = [this, id](Cekirdek& k) { iz.push_back("giris:" + id + "@" + k.workbenchler().aktif()); };
      t.cikis = [this, id](Cekirdek& k) { iz.push_back("cikis:" + id + "@" + k.workbenchler().aktif()); };
    }
    return t;
  }
  void etkinlestir(const std::string& id) { c.workbenchler().etkinlestir(c, id); }
};

}  // namespace

TEST(Workbench, IlkKayitSessizceEtkinOlur) {
  Tezgah t;
  EXPECT_EQ(t.c.workbenchler().aktif(), "");
  // The first registration becomes active without callbacks or an event; the second leaves the
  // active one alone.
  t.c.workbenchler().kaydet(t.tanim("part", "Part Design"));
  t.c.workbenchler().kaydet(t.tanim("sketcher", "Sketcher"));
  EXPECT_EQ(t.c.workbenchler().aktif(), "part");
  EXPECT_TRUE(t.iz.empty());
  EXPECT_EQ(t.c.olaylar().kayitSayaci(), 0u);
}

TEST(Workbench, GecisSirasi) {
  Tezgah t;
  auto& wb = t.c.workbenchler();
  wb.kaydet(t.tanim("part", "Part Design"));
  wb.kaydet(t.tanim("cam", "CAM"));
  wb.kaydet(t.tanim("analiz", "Analiz", false));
  t.etkinlestir("part");  // already active: nothing
  t.etkinlestir("yok");   // not registered: nothing
  EXPECT_TRUE(t.iz.empty());
  EXPECT_EQ(wb.aktif(), "part");
  t.etkinlestir("cam");
  EXPECT_EQ(t.iz, (std::vector<std::string>{"cikis:part@part", "giris:cam@cam", "olay:CAM"}));
  t.iz.clear();
  t.etkinlestir("analiz");  // no callbacks of its own: only the exit of cam and the event
  EXPECT_EQ(t.iz, (std::vector<std::string>{"cikis:cam@cam", "olay:Analiz"}));
  EXPECT_FALSE(t.c.olaylar().dosyayaYazilir(OlayTuru::WorkbenchDegisti));
}

TEST(Workbench, AyniKimlikteIlkTanimKullanilir) {
  Tezgah t;
  auto& wb = t.c.workbenchler();
  wb.kaydet(t.tanim("part", "Part"));
  wb.kaydet(t.tanim("gsd", "Birinci"));
  // A repeated id is still added to the list, making 3 entries, but lookup returns the earlier one
  // at index 1, so "İkinci" is never activated.
  wb.kaydet(t.tanim("gsd", "İkinci"));
  EXPECT_EQ(wb.kayitlar().size(), 3u);
  EXPECT_EQ(wb.bul("gsd"), &wb.kayitlar()[1]);
  EXPECT_EQ(wb.bul("yok"), nullptr);
  t.etkinlestir("gsd");
  EXPECT_EQ(t.iz.back(), "olay:Birinci");
}

TEST(Workbench, CikisAtarsaAktifDegismez) {
  Tezgah t;
  auto& wb = t.c.workbenchler();
  auto part = t.tanim("part", "Part");
  // The exit callback runs before anything changes. When it throws, "part" stays active and
  // neither the entry callback of "cam" nor the event is reached.
  part.cikis = [](Cekirdek&) { throw std::runtime_error("cikis"); };
  wb.kaydet(part);
  wb.kaydet(t.tanim("cam", "CAM"));
  EXPECT_THROW(t.etkinlestir("cam"), std::runtime_error);
  EXPECT_EQ(wb.aktif(), "part");
  EXPECT_TRUE(t.iz.empty());
}
