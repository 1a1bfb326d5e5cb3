/*
 * Exercises GorevHavuzu, a pool that runs work on worker threads and reports back when the main
 * thread pumps it. A task goes in through gonder, a worker runs it, and its record stays in
 * gorevler until bildirimleriIsle publishes its end and removes it. The tests therefore wait with
 * hepsiBitsin first, inspect the finished record, and pump afterwards. OlayIzi turns the published
 * events into strings so that their order can be compared. End states seen here are 2 for success,
 * 3 for failure and 4 for cancellation.
 */
#include "zerka/cekirdek/gorev.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "zerka/cekirdek/olay.h"

using namespace zerka;
using namespace std::chrono_literals;

namespace {

// Waits until every live task has left states 0 and 1.
bool hepsiBitsin(const GorevHavuzu& h, std::chrono::milliseconds sure = 5000ms) {
  const auto son = std::chrono::steady_clock::now() + sure;
  while (std::chrono::steady_clock::now() < son) {
    bool bitti = true;
    // An empty list leaves bitti true, so a pool whose tasks have all been pumped away counts as
    // finished at once.
    for (const auto& g : h.gorevler()) bitti &= g.durum >= 2;
    if (bitti) return true;
    std::this_thread::sleep_for(1ms);
  }
  return false;
}

bool bekle(const std::atomic<bool>& bayrak) {
  const auto son = std::chrono::steady_clock::now() + 5000ms;
  while (!bayrak.load() && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(1ms);
  // Reading the flag again lets a value set right at the deadline still count as success.
  return bayrak.load();
}

// Collects "B:<id>" for GorevBasladi and "E:<id>:<hatali>:<summary>" for GorevBitti.
struct OlayIzi {
  std::vector<std::string> satirlar;
  explicit OlayIzi(OlayGunlugu& g) {
    // The handlers keep this and g by address, so the trace must stay in place for as long as g
    // may publish.
    g.abone<GorevBasladi>([this, &g](const GorevBasladi& e) {
      // Taking the last record relies on the log having stored the event before it calls its
      // subscribers.
      satirlar.push_back("B:" + std::to_string(e.kimlik) + ":" + g.kayitlar().back().ozet);
    });
    g.abone<GorevBitti>([this, &g](const GorevBitti& e) {
      satirlar.push_back("E:" + std::to_string(e.kimlik) + ":" + (e.hatali ? "1" : "0") + ":" +
                         g.kayitlar().back().ozet);
    });
  }
};

}  // namespace

TEST(GorevHavuzu, IsciSayisi) {
  struct Durum {
    uint32_t donanim, beklenen;
  };
  // One hardware thread is left out of the count, but the result never drops below one: 8 gives 7,
  // while 0, 1 and 2 all give 1.
  for (const Durum d : {Durum{0, 1}, Durum{1, 1}, Durum{2, 1}, Durum{8, 7}})
    EXPECT_EQ(GorevHavuzu::otomatikIsciSayisi(d.donanim), d.beklenen) << d.donanim;
  GorevHavuzu h(3);
  EXPECT_EQ(h.isciSayisi(), 3u);
  EXPECT_TRUE(h.gorevler().empty());
}

TEST(GorevHavuzu, BitenGorevOlaylarVeGeriCagri) {
  GorevHavuzu h(2);
  OlayGunlugu g;
  OlayIzi iz(g);
  int sonuc = 0, yazilan = 0;
  const uint64_t id = h.gonder(
      "Dosya okuma",
      [&](GorevBaglam& b) {
        b.ilerleme(0.5f, "Dosya okunuyor");
        yazilan = 42;  // visible to the callback on the main thread
      },
      [&] {
        sonuc = yazilan;
        iz.satirlar.push_back("bitince");
      });
  EXPECT_EQ(id, 1u);
  const auto satir = h.gorevler();
  ASSERT_EQ(satir.size(), 1u);
  // The worker may not have begun, may be running or may be done by now, so states 0 to 2 are all
  // valid; the record itself stays until the pump.
  EXPECT_LE(satir[0].durum, 2u);
  ASSERT_TRUE(hepsiBitsin(h));
  // The work last reported 0.5; ending well raises the progress to 1 and keeps the last message.
  EXPECT_FLOAT_EQ(h.gorevler()[0].ilerleme, 1.0f);
  EXPECT_EQ(h.gorevler()[0].mesaj, "Dosya okunuyor");
  h.bildirimleriIsle(g);
  EXPECT_EQ(sonuc, 42);
  // The completion callback runs between the start and end events, so subscribers to the end event
  // see its effects.
  EXPECT_EQ(iz.satirlar,
            (std::vector<std::string>{"B:1:Dosya okuma", "bitince", "E:1:0:Dosya okuma (bitti)"}));
  EXPECT_TRUE(h.gorevler().empty());
  h.bildirimleriIsle(g);
  EXPECT_EQ(iz.satirlar.size(), 3u);
  // Ids grow and are not reused after removal.
  EXPECT_EQ(h.gonder(
                "b", [](GorevBaglam&) {}, nullptr),
            2u);
  ASSERT_TRUE(hepsiBitsin(h));
}

TEST(GorevHavuzu, HataliGorevler) {
  struct Durum {
    const char* ad;
    std::function<void(GorevBaglam&)> is;
    std::string hata;
  };
  // Three ways to fail: a standard exception supplies its own text, any other thrown type gets a
  // fixed one, and an empty function throws when called. The last text is taken from what()
  // because it differs between standard libraries.
  for (const Durum& d : std::vector<Durum>{
           {"std", [](GorevBaglam&) { throw std::runtime_error("dosya bozuk"); }, "dosya bozuk"},
           {"int", [](GorevBaglam&) { throw 7; }, "bilinmeyen hata"},
           {"bos", nullptr, std::bad_function_call().what()},
       }) {
    GorevHavuzu h(1);
    OlayGunlugu g;
    OlayIzi iz(g);
    bool bitince = false;
    const uint64_t id = h.gonder(d.ad, d.is, [&] { bitince = true; });
    ASSERT_TRUE(hepsiBitsin(h));
    EXPECT_EQ(h.gorevler()[0].durum, 3u) << d.ad;
    EXPECT_EQ(h.hataMetni(id), d.hata) << d.ad;
    h.bildirimleriIsle(g);
    EXPECT_FALSE(bitince);
    ASSERT_EQ(iz.satirlar.size(), 2u);
    EXPECT_EQ(iz.satirlar[1], "E:1:1:" + std::string(d.ad) + " (hata)");
    // The error text goes away with the record, so it has to be read before or during the pump.
    EXPECT_EQ(h.hataMetni(id), "");
  }
}

// A completion that runs out of memory fails its task, shown as any failed task; the pump and the
// tasks after it go on.
TEST(GorevHavuzu, BellekYetmeyenGeriCagriGoreviBasarisizKilar) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  const uint64_t id = h.gonder(
      "tasan", [](GorevBaglam&) {}, [] { throw std::bad_alloc(); });
  bool ikinci = false;
  h.gonder(
      "sonraki", [](GorevBaglam&) {}, [&] { ikinci = true; });
  ASSERT_TRUE(hepsiBitsin(h));
  std::string hata;
  uint8_t durum = 0;
  // The failed record must still be readable while the end event is being published, so the state
  // and text are captured inside the handler.
  g.abone<GorevBitti>([&](const GorevBitti& e) {
    if (e.kimlik != id) return;
    hata = h.hataMetni(id);
    for (const GorevOzeti& o : h.gorevler())
      if (o.id == id) durum = o.durum;
  });
  EXPECT_NO_THROW(h.bildirimleriIsle(g));
  EXPECT_EQ(hata, "bellek yetersiz");
  EXPECT_EQ(durum, 3u);
  EXPECT_TRUE(ikinci);
  EXPECT_EQ(iz.satirlar[1], "E:1:1:tasan (hata)");
}

// What the work and the callback captured is freed by the pump that removes the task, on the main
// thread, whether the work ended well or threw.
TEST(GorevHavuzu, YakalananlarAnaIplikteBirakilir) {
  struct Iz {
    std::thread::id iplik;
    bool birakildi = false;
  };
  struct Tutucu {
    explicit Tutucu(Iz* hedef) : iz(hedef) {}
    ~Tutucu() {
      // The destructor notes the thread that drops the last reference, which is where the captured
      // data is really freed.
      iz->iplik = std::this_thread::get_id();
      iz->birakildi = true;
    }
    Iz* iz;
  };
  for (const bool hata : {false, true}) {
    GorevHavuzu h(1);
    OlayGunlugu g;
    Iz isIz, bitinceIz;
    h.gonder(
        "t",
        [t = std::make_shared<Tutucu>(&isIz), hata](GorevBaglam&) {
          if (hata) throw std::runtime_error("x");
        },
        [t = std::make_shared<Tutucu>(&bitinceIz)] {});
    ASSERT_TRUE(hepsiBitsin(h));
    EXPECT_FALSE(isIz.birakildi) << hata;  // the live record still holds them
    EXPECT_FALSE(bitinceIz.birakildi) << hata;
    h.bildirimleriIsle(g);
    EXPECT_TRUE(isIz.birakildi) << hata;
    EXPECT_TRUE(bitinceIz.birakildi) << hata;
    EXPECT_EQ(isIz.iplik, std::this_thread::get_id()) << hata;
    EXPECT_EQ(bitinceIz.iplik, std::this_thread::get_id()) << hata;
  }
}

TEST(GorevHavuzu, SiradaIptalEdilenHicCalismaz) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  std::atomic<bool> basladi{false}, birak{false};
  bool ikinciCalisti = false, ikinciBitince = false;
  // This task keeps the single worker busy until birak is set, so the next one is certain to be
  // still queued when it is cancelled.
  h.gonder(
      "tutucu",
      [&](GorevBaglam&) {
        basladi = true;
        while (!birak.load()) std::this_thread::sleep_for(1ms);
      },
      nullptr);
  const uint64_t ikinci = h.gonder(
      "ikinci", [&](GorevBaglam&) { ikinciCalisti = true; }, [&] { ikinciBitince = true; });
  ASSERT_TRUE(bekle(basladi));
  h.iptalEt(ikinci);
  h.iptalEt(999);  // unknown: nothing
  birak = true;
  ASSERT_TRUE(hepsiBitsin(h));
  h.bildirimleriIsle(g);
  EXPECT_FALSE(ikinciCalisti);
  EXPECT_FALSE(ikinciBitince);
  // A task cancelled in the queue still publishes a start event before its end event, so
  // subscribers can rely on the pair.
  EXPECT_EQ(iz.satirlar, (std::vector<std::string>{"B:1:tutucu", "E:1:0:tutucu (bitti)", "B:2:ikinci",
                                                   "E:2:1:ikinci (iptal)"}));
}

TEST(GorevHavuzu, CalisirkenIptal) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  std::atomic<bool> basladi{false}, birak{false};
  bool bitince = false;
  const uint64_t id = h.gonder(
      "Çözülüyor",
      [&](GorevBaglam& b) {
        b.ilerleme(0.25f);
        basladi = true;
        while (!birak.load()) std::this_thread::sleep_for(1ms);  // ignores iptalMi
      },
      [&] { bitince = true; });
  ASSERT_TRUE(bekle(basladi));
  EXPECT_EQ(h.gorevler()[0].durum, 1u);
  h.bildirimleriIsle(g);  // running: only the start event
  EXPECT_EQ(iz.satirlar.size(), 1u);
  h.iptalEt(id);
  // Releasing the work after the cancel request matters: had it finished first, the cancel would
  // have no effect and the state would be 2.
  birak = true;
  ASSERT_TRUE(hepsiBitsin(h));
  // The work returned normally, yet the request made while it ran decides the state. Progress
  // stays at 0.25 instead of jumping to 1.
  EXPECT_EQ(h.gorevler()[0].durum, 4u);
  EXPECT_FLOAT_EQ(h.gorevler()[0].ilerleme, 0.25f);
  h.bildirimleriIsle(g);
  EXPECT_FALSE(bitince);
  EXPECT_EQ(iz.satirlar.back(), "E:1:1:Çözülüyor (iptal)");
}

TEST(GorevHavuzu, BittiktenSonraIptalEtkisiz) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  bool bitince = false;
  const uint64_t id = h.gonder(
      "x", [](GorevBaglam&) {}, [&] { bitince = true; });
  ASSERT_TRUE(hepsiBitsin(h));
  // The task has ended but is not yet pumped; its outcome is already fixed, so the callback still
  // runs.
  h.iptalEt(id);
  h.bildirimleriIsle(g);
  EXPECT_TRUE(bitince);
  EXPECT_EQ(iz.satirlar.back(), "E:1:0:x (bitti)");
}

TEST(GorevHavuzu, IlerlemeSinirlariVeMesaj) {
  GorevHavuzu h(1);
  std::atomic<bool> adim{false}, devam{false}, adim2{false}, devam2{false};
  h.gonder(
      "i",
      [&](GorevBaglam& b) {
        // Progress is clamped to the range 0 to 1, so -0.5 reads as 0 and 1.7 as 1. An empty
        // message keeps the previous one, here "ilk". The flag pairs hold the work still while the
        // main thread looks at each stage.
        b.ilerleme(0.3f, "ilk");
        b.ilerleme(-0.5f, "");
        adim = true;
        while (!devam.load()) std::this_thread::sleep_for(1ms);
        b.ilerleme(1.7f, "son");
        adim2 = true;
        while (!devam2.load()) std::this_thread::sleep_for(1ms);
      },
      nullptr);
  ASSERT_TRUE(bekle(adim));
  EXPECT_FLOAT_EQ(h.gorevler()[0].ilerleme, 0.0f);
  EXPECT_EQ(h.gorevler()[0].mesaj, "ilk");
  devam = true;
  ASSERT_TRUE(bekle(adim2));
  EXPECT_FLOAT_EQ(h.gorevler()[0].ilerleme, 1.0f);
  EXPECT_EQ(h.gorevler()[0].mesaj, "son");
  devam2 = true;
  // The flags are destroyed before h, so the work must be done with them before the test returns.
  ASSERT_TRUE(hepsiBitsin(h));

  GorevBaglam bos;  // a null handle does nothing
  bos.ilerleme(0.5f, "x");
  bos.hataBildir("x");
  EXPECT_FALSE(bos.iptalMi());
}

TEST(GorevHavuzu, UzunAdOzetiKirpilir) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  const std::string ad(45, 'g');
  h.gonder(
      ad, [](GorevBaglam&) {}, nullptr);
  ASSERT_TRUE(hepsiBitsin(h));
  h.bildirimleriIsle(g);
  // The summary is cut after 47 characters: 45 for the name plus " (" fit, and the rest of
  // "(bitti)" is lost.
  EXPECT_EQ(iz.satirlar.back(), "E:1:0:" + ad + " (");
}

TEST(GorevHavuzu, GeriCagridanGonderilenAyniTurdaIncelenir) {
  GorevHavuzu h(1);
  OlayGunlugu g;
  OlayIzi iz(g);
  h.gonder(
      "a", [](GorevBaglam&) {},
      [&] {
        // Submitting from a completion callback means gonder is entered while the pump is still
        // running, so the pump must allow its task list to grow.
        h.gonder(
            "b", [](GorevBaglam&) {}, nullptr);
      });
  ASSERT_TRUE(hepsiBitsin(h));
  h.bildirimleriIsle(g);
  // How far "b" gets during this pump depends on the worker, so only the two lines of "a" are
  // fixed. If "b" was already delivered, the second wait and pump find nothing to do.
  ASSERT_GE(iz.satirlar.size(), 2u);
  EXPECT_EQ(iz.satirlar[1], "E:1:0:a (bitti)");
  ASSERT_TRUE(hepsiBitsin(h));
  h.bildirimleriIsle(g);
  EXPECT_EQ(iz.satirlar.back(), "E:2:0:b (bitti)");
}

TEST(GorevHavuzu, YikimCalisanVeSiradakileriIptalEder) {
  // These flags live outside the block so that they outlast the pool, whose destructor waits for
  // work that still writes to them.
  std::atomic<bool> basladi{false}, iptalGordu{false}, siradakiCalisti{false};
  const auto t0 = std::chrono::steady_clock::now();
  {
    GorevHavuzu h(1);
    h.gonder(
        "uzun çözücü",
        [&](GorevBaglam& b) {
          basladi = true;
          // The time limit turns a cancel that never arrives into a failed check instead of a
          // hang.
          const auto son = std::chrono::steady_clock::now() + 10s;
          while (!b.iptalMi() && std::chrono::steady_clock::now() < son) std::this_thread::sleep_for(1ms);
          iptalGordu = b.iptalMi();
        },
        nullptr);
    for (int i = 0; i < 3; ++i)
      h.gonder(
          "sirada", [&](GorevBaglam&) { siradakiCalisti = true; }, nullptr);
    // The long task must be running before the pool is destroyed; cancelled while still queued, it
    // would never set iptalGordu.
    ASSERT_TRUE(bekle(basladi));
  }
  // The destructor returned only after the work stopped, and well before the 10 s guard.
  EXPECT_TRUE(iptalGordu);
  EXPECT_FALSE(siradakiCalisti);
  // Five seconds is well under the 10 s limit, so passing shows that the cancel request, not the
  // timeout, ended the work.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
}
