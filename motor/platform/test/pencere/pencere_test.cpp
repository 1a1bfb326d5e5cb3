/*
 * Exercises `Pencere` on real GLFW windows, so a display is needed. Many tests hand prepared
 * messages straight to `mesajIsle` and check the callbacks, the state and the return value,
 * without waiting for events. The later ones change the window through the windowing system and
 * pump events until the result shows up, with a one-second limit. The double-click rule is tested
 * on its own with made-up times and no window.
 */
#include "zerka/platform/pencere.h"

#include <GLFW/glfw3.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cift_tik.h"
#include "zerka/cekirdek/gunluk.h"

namespace zerka {
namespace {

namespace pm = pencere_mesaj;

// Pending frames are counted outside the window object, so they are emptied here to let the next
// check see one message's request alone.
void kareleriTuket() {
  while (bekleyenKare() > 0) kareTuket();
}

PencereAyar kucukAyar() {
  PencereAyar a;
  a.baslik = "Zerka deneme penceresi ğüşıöç";
  a.genislik = 640;
  a.yukseklik = 480;
  return a;
}

// Pumps events until `kosul` holds or a second passes.
template <typename F>
bool bekleKadar(F kosul) {
  const auto son = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  // The condition is tested before the deadline, so one that already holds passes without pumping.
  // Waiting in 10 ms slices re-checks it even when no event arrives.
  while (!kosul()) {
    if (std::chrono::steady_clock::now() > son) return false;
    Pencere::girdiBekle(0.01);
  }
  return true;
}

TEST(Pencere, VarsayilanAyar) {
  const PencereAyar a;
  EXPECT_EQ(a.baslik, "Zerkon Engineering Platform");
  EXPECT_EQ(a.genislik, 1600);
  EXPECT_EQ(a.yukseklik, 900);
}

TEST(Pencere, AcilirVeBoyutunuTutar) {
  Pencere p(kucukAyar());
  EXPECT_NE(p.dogalTutamac(), nullptr);
  EXPECT_EQ(p.genislik(), 640u);
  EXPECT_EQ(p.yukseklik(), 480u);
  EXPECT_FALSE(p.kapatildi());
  EXPECT_FALSE(p.boyutSifirMi());
  EXPECT_TRUE(p.isle());
}

TEST(Pencere, KareIstegiYapanMesajlar) {
  Pencere p(kucukAyar());
  struct Durum {
    uint32_t mesaj;
    bool kareIster;
  };
  const Durum durumlar[] = {
      {pm::Boyut, true},          {pm::OdakAlindi, true},       {pm::OdakKaybedildi, true},
      {pm::Boya, true},           {pm::TusBasildi, true},       {pm::TusBirakildi, true},
      {pm::Karakter, true},       {pm::SistemTusBasildi, true}, {pm::SistemTusBirakildi, false},
      {pm::FareHareket, true},    {pm::SolBasildi, true},       {pm::SagCiftTik, true},
      {pm::OrtaBirakildi, true},  {pm::Tekerlek, true},         {pm::YatayTekerlek, true},
      {pm::DosyaBirakildi, true}, {pm::OlcekDegisti, true},     {pm::Kapat, false},
      {pm::FareGirdi, false},     {pm::FareCikti, false},
  };
  for (const Durum& d : durumlar) {
    kareleriTuket();
    // Keep the size and the closed flag untouched: the hook swallows every message here.
    p.mesajGelince = [](void*, uint32_t, uint64_t, int64_t) { return true; };
    // The same parameters can serve every row because no handling follows the hook; a
    // dropped-files message would otherwise read lParam as a pointer.
    EXPECT_EQ(p.mesajIsle(d.mesaj, 0, static_cast<int64_t>(640) | (int64_t{480} << 32)), 1) << d.mesaj;
    // The pending count becomes 6 or stays 0 although the hook consumed the message, because the
    // request comes before the hook.
    EXPECT_EQ(bekleyenKare(), d.kareIster ? 6 : 0) << d.mesaj;
  }
}

TEST(Pencere, KancaOnceGorurVeTuketebilir) {
  Pencere p(kucukAyar());
  std::vector<uint32_t> gorulen;
  bool tuket = true;
  int hareket = 0;
  p.fareHareketEdince = [&](float, float) { ++hareket; };
  // `tuket` is captured by reference, so the test switches from consuming to passing on without
  // replacing the hook.
  p.mesajGelince = [&](void* w, uint32_t m, uint64_t, int64_t) {
    EXPECT_EQ(w, p.dogalTutamac());
    gorulen.push_back(m);
    return tuket;
  };
  EXPECT_EQ(p.mesajIsle(pm::FareHareket, 0, konumPaketle(1, 2)), 1);
  EXPECT_EQ(hareket, 0);
  EXPECT_EQ(p.mesajIsle(pm::Kapat, 0, 0), 1);
  EXPECT_FALSE(p.kapatildi());
  tuket = false;
  EXPECT_EQ(p.mesajIsle(pm::FareHareket, 0, konumPaketle(1, 2)), 0);
  EXPECT_EQ(hareket, 1);
  EXPECT_EQ(gorulen, (std::vector<uint32_t>{pm::FareHareket, pm::Kapat, pm::FareHareket}));
}

TEST(Pencere, FareMesajlariGeriCagrilaraGider) {
  Pencere p(kucukAyar());
  std::vector<std::string> olaylar;
  p.fareHareketEdince = [&](float x, float y) { olaylar.push_back(fmt::format("hareket {} {}", x, y)); };
  p.fareTusDegisince = [&](int32_t t, bool b, float x, float y) {
    olaylar.push_back(fmt::format("tus {} {} {} {}", t, b, x, y));
  };
  p.ciftTiklaninca = [&](int32_t t, float x, float y) {
    olaylar.push_back(fmt::format("cift {} {} {}", t, x, y));
  };
  p.tekerlekDonunce = [&](float c) { olaylar.push_back(fmt::format("tekerlek {}", c)); };

  // Both values are exact in binary floating point, so the formatted text below compares equal.
  const int64_t k = konumPaketle(-3.5f, 700.25f);  // outside the client area while captured
  p.mesajIsle(pm::FareHareket, 0, k);
  p.mesajIsle(pm::SolBasildi, 0, k);
  p.mesajIsle(pm::SolBirakildi, 0, k);
  // Takes the place of the second press, so the expected list has no second `tus 0 true`, though
  // the release that follows is reported.
  p.mesajIsle(pm::SolCiftTik, 0, k);
  p.mesajIsle(pm::SolBirakildi, 0, k);
  p.mesajIsle(pm::OrtaBasildi, 0, k);
  p.mesajIsle(pm::SagBirakildi, 0, k);
  p.mesajIsle(pm::SagCiftTik, 0, k);
  p.mesajIsle(pm::Tekerlek, tekerlekPaketle(-2.0f), k);
  p.mesajIsle(pm::YatayTekerlek, tekerlekPaketle(1.0f), k);  // default handling only
  EXPECT_EQ(olaylar, (std::vector<std::string>{
                         "hareket -3.5 700.25", "tus 0 true -3.5 700.25", "tus 0 false -3.5 700.25",
                         "cift 0 -3.5 700.25", "tus 0 false -3.5 700.25", "tus 1 true -3.5 700.25",
                         "tus 2 false -3.5 700.25", "cift 2 -3.5 700.25", "tekerlek -2"}));

  // Without a button callback the messages still return 0.
  p.fareTusDegisince = nullptr;
  EXPECT_EQ(p.mesajIsle(pm::SagBasildi, 0, k), 0);
}

TEST(Pencere, TusIlkBasistaBirKezGelir) {
  Pencere p(kucukAyar());
  std::vector<int32_t> tuslar;
  p.tusBasilinca = [&](int32_t t) { tuslar.push_back(t); };
  // Key number 65 in the low half, scancode 38 in the high half.
  const uint64_t a = static_cast<uint64_t>(tus::TusA) | (uint64_t{38} << 32);
  p.mesajIsle(pm::TusBasildi, a, 0);
  p.mesajIsle(pm::TusBasildi, a, pm::TEKRAR_BITI);  // auto-repeat
  p.mesajIsle(pm::TusBasildi, a, pm::TEKRAR_BITI);
  p.mesajIsle(pm::TusBirakildi, a, 0);
  // F1 + 9 is 121, the number of F10; it is the system message that keeps it out, not the number.
  p.mesajIsle(pm::SistemTusBasildi, tus::F1 + 9, 0);  // Alt combinations and F10 never arrive
  p.mesajIsle(pm::TusBasildi, tus::Yok, 0);           // a key without a number is not reported
  p.mesajIsle(pm::TusBasildi, tus::Kacis, GLFW_MOD_SHIFT);
  EXPECT_EQ(tuslar, (std::vector<int32_t>{tus::TusA, tus::Kacis}));
  EXPECT_EQ(tusTaramaKodu(a), 38);
  // The modifier mask keeps the low byte, so the repeat bit at 30 drops out.
  EXPECT_EQ(tusDegistiricileri(GLFW_MOD_SHIFT | pm::TEKRAR_BITI), GLFW_MOD_SHIFT);
}

TEST(Pencere, BoyutSifirVeKapatma) {
  Pencere p(kucukAyar());
  std::vector<std::pair<uint32_t, uint32_t>> boyutlar;
  p.boyutDegisince = [&](uint32_t g, uint32_t h) { boyutlar.emplace_back(g, h); };
  p.mesajIsle(pm::Boyut, 0, 0);  // minimised
  EXPECT_TRUE(p.boyutSifirMi());
  EXPECT_EQ(p.genislik(), 0u);
  p.mesajIsle(pm::Boyut, 0, static_cast<int64_t>(800) | (int64_t{600} << 32));
  EXPECT_FALSE(p.boyutSifirMi());
  EXPECT_EQ(boyutlar, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {800, 600}}));

  p.mesajIsle(pm::Kapat, 0, 0);
  EXPECT_TRUE(p.kapatildi());
  EXPECT_FALSE(p.isle());
  EXPECT_NE(p.dogalTutamac(), nullptr);  // the window stays until the object goes

  // A close the owner refuses (unsaved changes to ask about first) keeps the window open until the
  // owner closes it.
  Pencere q(kucukAyar());
  int sorulan = 0;
  // Refuses the first request and would accept a second. `kapat` does not ask, so the count stays
  // at 1.
  q.kapatmaIstenince = [&] { return ++sorulan > 1; };
  q.mesajIsle(pm::Kapat, 0, 0);
  EXPECT_FALSE(q.kapatildi());
  q.kapat();
  EXPECT_TRUE(q.kapatildi());
  EXPECT_EQ(sorulan, 1);
}

TEST(Pencere, BirakilanDosyalarSirayla) {
  Pencere p(kucukAyar());
  std::vector<std::string> yollar;
  p.dosyaBirakilinca = [&](const std::string& y) { yollar.push_back(y); };
  const char* liste[] = {"/tmp/a.step", "", "/tmp/ç ğ/b.zerkacad", nullptr, "/tmp/c.nc"};
  // The count covers all five entries, the empty and null ones included; three paths come out, in
  // order.
  EXPECT_EQ(p.mesajIsle(pm::DosyaBirakildi, 5, reinterpret_cast<intptr_t>(liste)), 0);
  EXPECT_EQ(yollar, (std::vector<std::string>{"/tmp/a.step", "/tmp/ç ğ/b.zerkacad", "/tmp/c.nc"}));
}

TEST(Pencere, CiftTikAlgilama) {
  // Holds the four members `ciftTikMi` reads and writes; the template accepts such a type, so the
  // window's private record is not needed.
  struct Son {
    int32_t tus = -1;
    double zaman = 0;
    float x = 0, y = 0;
  } son;
  struct Durum {
    int32_t tus;
    double zaman;
    float x, y;
    bool cift;
  };
  // The rows share one record, so their order matters. The press at 2.00 comes 0.6 s after the one
  // at 1.40, over the 0.5 s limit. At 2.30 the cursor is 3 pixels away, over the limit of 2; that
  // press is recorded instead, which is why the one at 2.40 pairs with it.
  const Durum durumlar[] = {
      {0, 1.00, 10, 10, false},                           // first press
      {0, 1.30, 11, 9, true},                             // second press, close in time and place
      {0, 1.40, 11, 9, false},                            // the press after a double click starts anew
      {0, 2.00, 11, 9, false},                            // too late
      {2, 2.10, 11, 9, false},                            // another button
      {0, 2.20, 11, 9, false},  {0, 2.30, 14, 9, false},  // too far
      {0, 2.40, 14, 9, true},
  };
  for (const Durum& d : durumlar) {
    EXPECT_EQ(ciftTikMi(son, d.tus, d.zaman, d.x, d.y), d.cift) << d.zaman;
  }
}

// A size change made through the windowing system arrives as a size message.
TEST(Pencere, GercekBoyutDegisimiGelir) {
  Pencere p(kucukAyar());
  // Deals with start-up events before the callback is set, so they do not reach it.
  Pencere::mesajlariIsle();
  uint32_t sonGenislik = 0;
  p.boyutDegisince = [&](uint32_t g, uint32_t) { sonGenislik = g; };
  glfwSetWindowSize(p.hwnd, 500, 300);
  // The resize is a request to the windowing system; the stored size changes when its event is
  // pumped, so the test has to wait for it.
  ASSERT_TRUE(bekleKadar([&] { return sonGenislik == 500; }));
  EXPECT_EQ(p.genislik(), 500u);
  EXPECT_EQ(p.yukseklik(), 300u);
}

// The window manager's minimise and restore, as the X server reports them: the window's WM_STATE
// property turns iconic, then normal again. Set here by hand, since Xvfb runs without a manager.
extern "C" void* glfwGetX11Display(void);
// Declared by hand, so no X11 header is needed; the X window id is an unsigned long.
extern "C" unsigned long glfwGetX11Window(GLFWwindow* pencere);

void pencereDurumuYaz(GLFWwindow* w, long durum) {
  using AtomAl = unsigned long (*)(void*, const char*, int);
  using OzellikYaz =
      int (*)(void*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*, int);
  using Bosalt = int (*)(void*);
  // Looks the Xlib functions up among the libraries already loaded. The signatures above must
  // match Xlib's, since the casts check nothing.
  const auto atomAl = reinterpret_cast<AtomAl>(dlsym(RTLD_DEFAULT, "XInternAtom"));
  const auto ozellikYaz = reinterpret_cast<OzellikYaz>(dlsym(RTLD_DEFAULT, "XChangeProperty"));
  const auto bosalt = reinterpret_cast<Bosalt>(dlsym(RTLD_DEFAULT, "XFlush"));
  // A failed assertion leaves just this helper; the calling test goes on and fails at its own
  // wait.
  ASSERT_TRUE(atomAl && ozellikYaz && bosalt);
  void* ekran = glfwGetX11Display();
  const unsigned long wmState = atomAl(ekran, "WM_STATE", 0);
  // Xlib takes 32-bit property data as an array of long, even where long has 64 bits, hence the
  // element type and the count of 2.
  const long veri[2] = {durum, 0};  // 1 normal, 3 iconic
  ozellikYaz(ekran, glfwGetX11Window(w), wmState, wmState, 32, 0 /* replace */,
             reinterpret_cast<const unsigned char*>(veri), 2);
  bosalt(ekran);
}

TEST(Pencere, KucultmeSifirBoyutVerir) {
  Pencere p(kucukAyar());
  Pencere::mesajlariIsle();
  std::vector<std::pair<uint32_t, uint32_t>> boyutlar;
  p.boyutDegisince = [&](uint32_t g, uint32_t h) { boyutlar.emplace_back(g, h); };
  pencereDurumuYaz(p.hwnd, 3);
  ASSERT_TRUE(bekleKadar([&] { return p.boyutSifirMi(); }));
  EXPECT_EQ(p.genislik(), 0u);
  EXPECT_EQ(p.yukseklik(), 0u);
  pencereDurumuYaz(p.hwnd, 1);
  ASSERT_TRUE(bekleKadar([&] { return !p.boyutSifirMi(); }));
  EXPECT_EQ(p.genislik(), 640u);
  EXPECT_EQ(p.yukseklik(), 480u);
  // Exactly one size message is expected for each change; a repeated one would fail here.
  EXPECT_EQ(boyutlar, (std::vector<std::pair<uint32_t, uint32_t>>{{0, 0}, {640, 480}}));
  EXPECT_EQ(p.modulTutamaci(), nullptr);
}

TEST(Pencere, IkinciPencereBirincidenSonraYasar) {
  auto ilk = std::make_unique<Pencere>(kucukAyar());
  Pencere ikinci(kucukAyar());
  // The window count drops from 2 to 1, so GLFW stays initialised; shutting it down here would
  // destroy the second window.
  ilk.reset();
  EXPECT_TRUE(ikinci.isle());
  glfwSetWindowSize(ikinci.hwnd, 320, 200);
  EXPECT_TRUE(bekleKadar([&] { return ikinci.genislik() == 320; }));
}

}  // namespace
}  // namespace zerka
