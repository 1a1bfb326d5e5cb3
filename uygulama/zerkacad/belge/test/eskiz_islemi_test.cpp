// Sketch edits as undo steps on the core's undo stack.
#include "zerka/belge/eskiz_islemi.h"

#include <stdexcept>

#include "test_ortak.h"
#include "zerka/belge/sketch_nesnesi.h"

using namespace zerka;
using zerka::test::SahneTest;

// Checks that an edit made through eskizDuzenle or eskizOlcuAyarla becomes one undo step, and that
// an edit which changes nothing, names an unknown sketch or throws adds none. The fixture puts one
// sketch in the scene and records the entity of each ParametreDegisti event, so the tests can
// compare the sketch data, the undo depth and the events after a run of calls.
class EskizIslemiTest : public SahneTest {
 protected:
  VarlikId sketch = 0;
  std::vector<VarlikId> degisenler;  // ParametreDegisti in order

  void SetUp() override {
    SahneTest::SetUp();
    sketch = sahne.sketchEkle(0);
    // Subscribed after the sketch is added, so degisenler starts with the first edit a test makes.
    cekirdek.olaylar().abone<ParametreDegisti>(
        [this](const ParametreDegisti& e) { degisenler.push_back(e.varlik); });
  }
  // Looks the sketch up again on each call, so a test reads the state left by the latest undo or
  // redo; the sketch must still exist.
  eskiz::EskizVeri& e() { return *eskizBul(cekirdek.dunya(), sketch); }
};

TEST_F(EskizIslemiTest, HerDuzenlemeBirGeriAlAdimi) {
  ASSERT_TRUE(eskizDuzenle(cekirdek, sketch, "Çizim", [](eskiz::EskizVeri& v) { v.cizgiEkle(0, 0, 4, 0); }));
  uint32_t olcu = 0;
  ASSERT_TRUE(eskizDuzenle(cekirdek, sketch, "Kısıt", [&](eskiz::EskizVeri& v) {
    olcu = v.kisitEkle(eskiz::Mesafe, {1}, 4.0);
    v.coz();
  }));
  // A copy, not the reference e() returns, so it keeps the two-step state while the third edit
  // changes the live data.
  const eskiz::EskizVeri ikiAdim = e();
  const eskiz::CozumSonucu s = eskizOlcuAyarla(cekirdek, sketch, olcu, 7.0);
  // A line has four free coordinates and one length takes away one, so three stay free and the
  // solve ends as AzBelirli.
  EXPECT_EQ(s.durum, eskiz::AzBelirli);
  EXPECT_NEAR(e().noktaX(1, 1) - e().noktaX(1, 0), 7.0, 1e-9);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), 3u);
  EXPECT_EQ(degisenler, (std::vector<VarlikId>{sketch, sketch, sketch}));

  // Undo takes back the value alone: the line is 4 long again, its dimension still there.
  cekirdek.geriAl();
  EXPECT_TRUE(e() == ikiAdim);
  EXPECT_EQ(e().kisitBul(olcu)->deger, 4.0);
  cekirdek.geriAl();
  EXPECT_EQ(e().kisitSayisi(), 0u);
  EXPECT_EQ(e().geometriSayisi(), 1u);
  cekirdek.geriAl();
  EXPECT_EQ(e().geometriSayisi(), 0u);
  EXPECT_FALSE(cekirdek.geriAlYigini().geriAlinabilir());
  // Redo brings each edit back.
  cekirdek.yinele();
  cekirdek.yinele();
  cekirdek.yinele();
  EXPECT_NEAR(e().noktaX(1, 1) - e().noktaX(1, 0), 7.0, 1e-9);
  // Undo and redo announce the change too: 3 edits + 3 undos + 3 redos = 9 events.
  EXPECT_EQ(degisenler.size(), 9u);
}

TEST_F(EskizIslemiTest, DegismeyenVeReddedilenDuzenlemeAdimBirakmaz) {
  eskizDuzenle(cekirdek, sketch, "Çizim", [](eskiz::EskizVeri& v) { v.cizgiEkle(0, 0, 4, 0); });
  const size_t once = cekirdek.geriAlYigini().boyut();
  EXPECT_FALSE(eskizDuzenle(cekirdek, sketch, "Hiç", [](eskiz::EskizVeri&) {}));
  EXPECT_FALSE(eskizDuzenle(cekirdek, 999, "Yok", [](eskiz::EskizVeri& v) { v.noktaEkle(0, 0); }));
  // An edit that throws halfway leaves the data as it was.
  const eskiz::EskizVeri veri = e();
  EXPECT_THROW(eskizDuzenle(cekirdek, sketch, "Yarım",
                            [](eskiz::EskizVeri& v) {
                              // This point goes in before kisitEkle throws, so the comparison with
                              // veri fails if a half-done edit is kept.
                              v.noktaEkle(1, 1);
                              v.kisitEkle(eskiz::Yaricap, {1}, -1.0);
                            }),
               std::invalid_argument);
  EXPECT_TRUE(e() == veri);
  EXPECT_THROW(eskizOlcuAyarla(cekirdek, sketch, 42, 1.0), std::invalid_argument);
  EXPECT_EQ(cekirdek.geriAlYigini().boyut(), once);
}
