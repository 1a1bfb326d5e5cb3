/*
 * Exercises the undo stack through the core object that owns it, using a fake operation that
 * records its calls instead of changing anything real. An operation handed to the core is applied
 * at once, then undone and redone as the same object, and its destructor count shows when the
 * stack lets go of it. The tests compare this log with the stack's size and cursor, covering a
 * dropped redo tail, the size limit, exceptions, empty operations and teardown.
 */
#include "zerka/cekirdek/islem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "zerka/cekirdek/cekirdek.h"

using namespace zerka;

namespace {

// Records calls and its own destruction into a shared log.
struct Iz {
  std::vector<std::string> cagrilar;
  int yokEdilen = 0;
};

class DenemeIslem : public Islem {
 public:
  // The log is held by reference and written even from the destructor, so it must outlive the core
  // that owns the operation. The tests therefore declare the Iz before the Cekirdek, which is then
  // destroyed first.
  DenemeIslem(Iz& iz, int no, bool uygulamaAtar = false) : iz_(iz), no_(no), atar_(uygulamaAtar) {}
  ~DenemeIslem() override { ++iz_.yokEdilen; }
  const char* ad() const override { return "Deneme"; }
  void uygula(Cekirdek&, OlayGunlugu& olaylar) override {
    // Throwing before the log entry and the event means a failed apply leaves no trace except the
    // destructor count.
    if (atar_) throw std::runtime_error("uygula");
    iz_.cagrilar.push_back("u" + std::to_string(no_));
    olaylar.yayinla(VarlikEklendi{static_cast<VarlikId>(no_)});
  }
  void geriAl(Cekirdek&, OlayGunlugu& olaylar) override {
    iz_.cagrilar.push_back("g" + std::to_string(no_));
    olaylar.yayinla(VarlikSilindi{static_cast<VarlikId>(no_)});
  }

 private:
  Iz& iz_;
  int no_;
  bool atar_;
};

}  // namespace

TEST(GeriAlYigini, GeriAlYineleAyniNesne) {
  Iz iz;
  Cekirdek c;
  c.geriAl();  // empty: nothing
  c.yinele();
  c.islemUygula(nullptr);
  EXPECT_EQ(c.geriAlYigini().boyut(), 0u);
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 1));
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 2));
  EXPECT_TRUE(c.geriAlYigini().geriAlinabilir());
  EXPECT_FALSE(c.geriAlYigini().yinelenebilir());
  c.yinele();  // at the top: nothing
  c.geriAl();
  c.yinele();
  c.geriAl();
  c.geriAl();
  c.geriAl();  // nothing left
  // The calls that found nothing to do add no entry. Operation 2 is undone, redone and undone
  // again, then 1 is undone, which gives six entries and leaves the cursor at 0.
  EXPECT_EQ(iz.cagrilar, (std::vector<std::string>{"u1", "u2", "g2", "u2", "g2", "g1"}));
  EXPECT_EQ(c.geriAlYigini().imlec(), 0u);
  EXPECT_EQ(c.olaylar().kayitlar().back().tur, static_cast<uint16_t>(OlayTuru::VarlikSilindi));
}

TEST(GeriAlYigini, YeniIslemYinelemeKuyrugunuSiler) {
  Iz iz;
  Cekirdek c;
  for (int i = 1; i <= 3; ++i) c.islemUygula(std::make_unique<DenemeIslem>(iz, i));
  c.geriAl();
  c.geriAl();
  EXPECT_EQ(iz.yokEdilen, 0);  // undone operations live until a new one comes
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 4));
  // Two undos left the cursor at 1 of 3. Applying operation 4 destroys 2 and 3, then stores
  // itself, so size and cursor are both 2.
  EXPECT_EQ(iz.yokEdilen, 2);
  EXPECT_EQ(c.geriAlYigini().boyut(), 2u);
  EXPECT_EQ(c.geriAlYigini().imlec(), 2u);
  EXPECT_FALSE(c.geriAlYigini().yinelenebilir());
}

TEST(GeriAlYigini, IkiYuzSiniri) {
  Iz iz;
  Cekirdek c;
  for (int i = 1; i <= 201; ++i) c.islemUygula(std::make_unique<DenemeIslem>(iz, i));
  EXPECT_EQ(c.geriAlYigini().boyut(), 200u);
  EXPECT_EQ(c.geriAlYigini().imlec(), 200u);
  EXPECT_EQ(iz.yokEdilen, 1);
  iz.cagrilar.clear();
  for (int i = 0; i < 205; ++i) c.geriAl();
  // Operations 2 to 201 are still held, so the first 200 undos each log one call and the last 5 do
  // nothing.
  EXPECT_EQ(iz.cagrilar.size(), 200u);
  EXPECT_EQ(iz.cagrilar.back(), "g2");  // the first one fell off
}

TEST(GeriAlYigini, AtanUygulamaYiginiDegistirmez) {
  Iz iz;
  Cekirdek c;
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 1));
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 2));
  c.geriAl();
  EXPECT_THROW(c.islemUygula(std::make_unique<DenemeIslem>(iz, 3, true)), std::runtime_error);
  EXPECT_EQ(iz.yokEdilen, 1);  // only the thrower
  EXPECT_EQ(c.geriAlYigini().boyut(), 2u);
  EXPECT_TRUE(c.geriAlYigini().yinelenebilir());  // the redo tail is kept
}

// Subscribers reached from inside an apply, an undo or a redo see the stack as running; the flag
// drops again afterwards, also after an apply that threw.
TEST(GeriAlYigini, AboneleriCalisirkenGorur) {
  Iz iz;
  Cekirdek c;
  std::vector<bool> gorulen;
  // The generic parameter lets one lambda serve both event types; it samples the flag at the
  // moment of delivery.
  auto kaydet = [&](auto&&) { gorulen.push_back(c.geriAlYigini().calisiyor()); };
  c.olaylar().abone<VarlikEklendi>(kaydet);
  c.olaylar().abone<VarlikSilindi>(kaydet);
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 1));
  c.geriAl();
  c.yinele();
  EXPECT_EQ(gorulen, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(c.geriAlYigini().calisiyor());
  EXPECT_THROW(c.islemUygula(std::make_unique<DenemeIslem>(iz, 2, true)), std::runtime_error);
  EXPECT_FALSE(c.geriAlYigini().calisiyor());
  c.olaylar().yayinla(VarlikEklendi{9});
  EXPECT_EQ(gorulen.back(), false);
}

TEST(GeriAlYigini, BosIslemTutulmaz) {
  struct BosIslem : Islem {
    const char* ad() const override { return "Bos"; }
    void uygula(Cekirdek&, OlayGunlugu&) override {}
    void geriAl(Cekirdek&, OlayGunlugu&) override {}
    bool bosMu() const override { return true; }
  };
  Iz iz;
  Cekirdek c;
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 1));
  c.islemUygula(std::make_unique<DenemeIslem>(iz, 2));
  c.geriAl();
  c.islemUygula(std::make_unique<BosIslem>());
  EXPECT_EQ(c.geriAlYigini().boyut(), 2u);
  EXPECT_EQ(c.geriAlYigini().imlec(), 1u);
  EXPECT_TRUE(c.geriAlYigini().yinelenebilir());  // nothing changed: the redo tail stays
}

TEST(Cekirdek, YikimHerIslemiVeBileseniBirKezYokEder) {
  Iz iz;
  struct Sayac {
    int* n;
    explicit Sayac(int* p) : n(p) {}
    // The moved-from object gives up its pointer, so a component counts once however often storage
    // moves it. Without this, the temporary passed to ekle would already raise the count.
    Sayac(Sayac&& o) noexcept : n(o.n) { o.n = nullptr; }
    Sayac& operator=(Sayac&& o) noexcept {
      // Assignment overwrites a live component, which counts as its destruction; an already
      // moved-from target holds null and adds nothing.
      if (n) ++*n;
      n = o.n;
      o.n = nullptr;
      return *this;
    }
    ~Sayac() {
      if (n) ++*n;
    }
  };
  int bilesenYikimi = 0;
  {
    Cekirdek c;
    for (int i = 1; i <= 3; ++i) c.islemUygula(std::make_unique<DenemeIslem>(iz, i));
    c.geriAl();
    for (int i = 0; i < 5; ++i) c.dunya().ekle(c.dunya().olustur(), Sayac(&bilesenYikimi));
    c.dunya().yokEt(2);
    EXPECT_EQ(bilesenYikimi, 1);
  }
  // The undone third operation is still owned by the stack, so teardown destroys three, not two.
  EXPECT_EQ(iz.yokEdilen, 3);
  EXPECT_EQ(bilesenYikimi, 5);
  // Destruction never undoes.
  EXPECT_EQ(iz.cagrilar, (std::vector<std::string>{"u1", "u2", "u3", "g3"}));
}
