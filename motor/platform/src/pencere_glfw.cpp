/*
 * Turns GLFW callbacks into packed window messages and passes them through one procedure, which
 * updates the window's state and then calls the owner's callbacks. The constructor stores the
 * object in the GLFW user pointer; each static callback looks it up there, packs its event into
 * wParam and lParam and calls `mesajIsle`. A process-wide window count ties GLFW's start and
 * shutdown to the first and last window. That count has no lock, and GLFW expects windows to be
 * created, pumped and destroyed on the main thread.
 */
#include <GLFW/glfw3.h>

#include <string>

#include "cift_tik.h"
#include "zerka/cekirdek/dogrula.h"
#include "zerka/cekirdek/gunluk.h"
#include "zerka/platform/pencere.h"

namespace zerka {

namespace {

namespace pm = pencere_mesaj;

// Windows alive in the process; GLFW is initialised by the first and shut down after the last.
int g_acikPencereSayisi = 0;

// Installed before `glfwInit`, so the reason for a failed start is logged as well.
void glfwHatasi(int kod, const char* aciklama) {
  gunlukHata("GLFW hatasi {}: {}", kod, aciklama ? aciklama : "");
}

bool kareIsteyenMesaj(uint32_t mesaj) {
  switch (mesaj) {
    case pm::Boyut:
    case pm::OdakAlindi:
    case pm::OdakKaybedildi:
    case pm::Boya:
    case pm::TusBasildi:
    case pm::TusBirakildi:
    case pm::Karakter:
    case pm::SistemTusBasildi:
    case pm::YatayTekerlek:
    case pm::DosyaBirakildi:
    case pm::OlcekDegisti:
      return true;
    default:
      // Covers 0x0200 to 0x020A: the cursor, the nine button messages and the vertical wheel. The
      // horizontal wheel at 0x020E lies outside this range and needs its own case.
      return mesaj >= pm::FareHareket && mesaj <= pm::Tekerlek;
  }
}

}  // namespace

// GLFW callbacks: each turns one GLFW event into a window message for `Pencere::mesajIsle`.
struct PencereGlfwGeriCagri {
  // Null before the constructor sets the pointer and after the destructor clears it, so callers
  // check the result first.
  static Pencere* bul(GLFWwindow* w) { return static_cast<Pencere*>(glfwGetWindowUserPointer(w)); }

  static int64_t imlecKonumu(GLFWwindow* w) {
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(w, &x, &y);
    return konumPaketle(static_cast<float>(x), static_cast<float>(y));
  }

  static void boyut(GLFWwindow* w, int genislik, int yukseklik) {
    if (Pencere* p = bul(w)) {
      // Negative sizes become 0. The height is widened to 64 bits before the shift: 800 x 600 is
      // sent as 800 | 600 << 32.
      const uint64_t g = static_cast<uint32_t>(genislik < 0 ? 0 : genislik);
      const uint64_t h = static_cast<uint32_t>(yukseklik < 0 ? 0 : yukseklik);
      p->mesajIsle(pm::Boyut, 0, static_cast<int64_t>(g | (h << 32)));
    }
  }
  static void simgeDurumu(GLFWwindow* w, int simgede) {
    // A minimised window has nothing to draw into: it reports a 0 x 0 size, and its real size
    // again when it is restored.
    int genislik = 0, yukseklik = 0;
    if (!simgede) glfwGetFramebufferSize(w, &genislik, &yukseklik);
    boyut(w, genislik, yukseklik);
  }
  static void kapat(GLFWwindow* w) {
    // The window stays open; the program ends it through the closed flag.
    glfwSetWindowShouldClose(w, GLFW_FALSE);
    if (Pencere* p = bul(w)) p->mesajIsle(pm::Kapat, 0, 0);
  }
  static void odak(GLFWwindow* w, int odaklandi) {
    if (Pencere* p = bul(w)) p->mesajIsle(odaklandi ? pm::OdakAlindi : pm::OdakKaybedildi, 0, 0);
  }
  static void yenile(GLFWwindow* w) {
    if (Pencere* p = bul(w)) p->mesajIsle(pm::Boya, 0, 0);
  }
  static void tus(GLFWwindow* w, int tus, int tarama, int eylem, int degistirici) {
    Pencere* p = bul(w);
    if (!p) return;
    // Alt's own keys are tested by code too, so they count as system keys even when the event's
    // modifier bits lack Alt.
    const bool sistem = (degistirici & GLFW_MOD_ALT) != 0 || tus == GLFW_KEY_F10 ||
                        tus == GLFW_KEY_LEFT_ALT || tus == GLFW_KEY_RIGHT_ALT;
    uint32_t mesaj;
    if (eylem == GLFW_RELEASE) {
      mesaj = sistem ? pm::SistemTusBirakildi : pm::TusBirakildi;
    } else {
      mesaj = sistem ? pm::SistemTusBasildi : pm::TusBasildi;
    }
    // The cast through uint32_t keeps sign bits of the key number out of the scancode's half. 'A'
    // with scancode 38 gives 65 | 38 << 32.
    const uint64_t wParam = static_cast<uint64_t>(static_cast<uint32_t>(sanalTusKodu(tus))) |
                            (static_cast<uint64_t>(static_cast<uint32_t>(tarama)) << 32);
    int64_t lParam = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(tus)) << 32) |
                                          static_cast<uint64_t>(degistirici & 0xFF));
    if (eylem == GLFW_REPEAT) lParam |= pm::TEKRAR_BITI;
    p->mesajIsle(mesaj, wParam, lParam);
  }
  static void karakter(GLFWwindow* w, unsigned int kod) {
    if (Pencere* p = bul(w)) p->mesajIsle(pm::Karakter, kod, 0);
  }
  static void imlec(GLFWwindow* w, double x, double y) {
    if (Pencere* p = bul(w))
      p->mesajIsle(pm::FareHareket, 0, konumPaketle(static_cast<float>(x), static_cast<float>(y)));
  }
  static void fareTusu(GLFWwindow* w, int tus, int eylem, int degistirici) {
    Pencere* p = bul(w);
    if (!p) return;
    // GLFW numbers buttons left 0, right 1, middle 2; the messages go left, right, middle in steps of 3.
    int32_t kod;
    uint32_t taban;
    switch (tus) {
      case GLFW_MOUSE_BUTTON_LEFT:
        kod = 0;
        taban = pm::SolBasildi;
        break;
      case GLFW_MOUSE_BUTTON_MIDDLE:
        kod = 1;
        taban = pm::OrtaBasildi;
        break;
      case GLFW_MOUSE_BUTTON_RIGHT:
        kod = 2;
        taban = pm::SagBasildi;
        break;
      default:
        return;
    }
    const int64_t konum = imlecKonumu(w);
    // Each button's messages run press, release, double click: the middle button has 0x0207,
    // 0x0208 and 0x0209. A double click replaces the second press, so `fareTusDegisince` gets its
    // release without a matching press.
    uint32_t mesaj = taban + 1;  // release
    if (eylem == GLFW_PRESS) {
      // The last press is kept per window, and releases never touch it, so the release between two
      // clicks does not break the pair.
      const bool cift = ciftTikMi(p->sonBasma_, kod, glfwGetTime(), konumX(konum), konumY(konum));
      mesaj = cift ? taban + 2 : taban;
    }
    p->mesajIsle(mesaj, static_cast<uint64_t>(degistirici), konum);
  }
  static void tekerlek(GLFWwindow* w, double x, double y) {
    Pencere* p = bul(w);
    if (!p) return;
    const int64_t konum = imlecKonumu(w);
    if (y != 0.0) p->mesajIsle(pm::Tekerlek, tekerlekPaketle(static_cast<float>(y)), konum);
    if (x != 0.0) p->mesajIsle(pm::YatayTekerlek, tekerlekPaketle(static_cast<float>(x)), konum);
  }
  static void giris(GLFWwindow* w, int girdi) {
    if (Pencere* p = bul(w)) p->mesajIsle(girdi ? pm::FareGirdi : pm::FareCikti, 0, 0);
  }
  static void birak(GLFWwindow* w, int sayi, const char** yollar) {
    if (Pencere* p = bul(w)) {
      // The path array belongs to GLFW and is valid only during this callback, so a receiver that
      // keeps a path must copy it.
      p->mesajIsle(pm::DosyaBirakildi, static_cast<uint64_t>(sayi < 0 ? 0 : sayi),
                   static_cast<int64_t>(reinterpret_cast<intptr_t>(yollar)));
    }
  }
  static void olcek(GLFWwindow* w, float x, float y) {
    if (Pencere* p = bul(w))
      p->mesajIsle(pm::OlcekDegisti, tekerlekPaketle(x), static_cast<int64_t>(tekerlekPaketle(y)));
  }
};

void Pencere::baslikAyarla(const std::string& baslik) {
  if (baslik == baslik_) return;
  baslik_ = baslik;
  if (hwnd) glfwSetWindowTitle(hwnd, baslik_.c_str());
}

Pencere::Pencere(const PencereAyar& ayar) {
  if (g_acikPencereSayisi == 0) {
    glfwSetErrorCallback(glfwHatasi);
    if (glfwInit() != GLFW_TRUE) gunlukHata("GLFW baslatilamadi");
  }
  ++g_acikPencereSayisi;

  glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, GLFW_TRUE);
  GLFWwindow* hwnd = glfwCreateWindow(ayar.genislik, ayar.yukseklik, ayar.baslik.c_str(), nullptr, nullptr);
  ZERKA_ASSERT(hwnd != nullptr, "Pencere olusturulamadi");
  baslik_ = ayar.baslik;
  this->hwnd = hwnd;
  // The object must stay at this address while the window lives; the deleted copy operations also
  // rule out moves. The pointer is set before the callbacks are registered, so they find their
  // object.
  glfwSetWindowUserPointer(hwnd, this);
  genislik_ = static_cast<uint32_t>(ayar.genislik);
  yukseklik_ = static_cast<uint32_t>(ayar.yukseklik);

  using G = PencereGlfwGeriCagri;
  glfwSetFramebufferSizeCallback(hwnd, G::boyut);
  glfwSetWindowIconifyCallback(hwnd, G::simgeDurumu);
  glfwSetWindowCloseCallback(hwnd, G::kapat);
  glfwSetWindowFocusCallback(hwnd, G::odak);
  glfwSetWindowRefreshCallback(hwnd, G::yenile);
  glfwSetKeyCallback(hwnd, G::tus);
  glfwSetCharCallback(hwnd, G::karakter);
  glfwSetCursorPosCallback(hwnd, G::imlec);
  glfwSetMouseButtonCallback(hwnd, G::fareTusu);
  glfwSetScrollCallback(hwnd, G::tekerlek);
  glfwSetCursorEnterCallback(hwnd, G::giris);
  glfwSetDropCallback(hwnd, G::birak);
  glfwSetWindowContentScaleCallback(hwnd, G::olcek);
}

Pencere::~Pencere() {
  if (hwnd) {
    // Cleared first, so an event raised while the window is being destroyed finds no object.
    glfwSetWindowUserPointer(hwnd, nullptr);
    glfwDestroyWindow(hwnd);
    hwnd = nullptr;
  }
  // `glfwTerminate` destroys any remaining windows, so it must wait for the last one.
  if (--g_acikPencereSayisi == 0) glfwTerminate();
}

bool Pencere::isle() {
  mesajlariIsle();
  return !kapatildi_;
}

void Pencere::mesajlariIsle() {
  // Without a window GLFW is not initialised, and polling would only report an error.
  if (g_acikPencereSayisi > 0) glfwPollEvents();
}

void Pencere::girdiBekle(double saniye) {
  if (g_acikPencereSayisi > 0) glfwWaitEventsTimeout(saniye);
}

int64_t Pencere::mesajIsle(uint32_t mesaj, uint64_t wParam, int64_t lParam) {
  // Runs before the hook, so a consumed message still requests its frames and is counted.
  if (kareIsteyenMesaj(mesaj)) {
    kareIste(6);
    ++kareMesajiSayisi_;
  }
  // Also stored before the hook, which can therefore read the current value. Character messages
  // lie inside the key range but carry lParam 0, which would overwrite the last key's modifiers.
  if (mesaj >= pm::TusBasildi && mesaj <= pm::SistemTusBirakildi && mesaj != pm::Karakter)
    tusDegistiricileri_ = ::zerka::tusDegistiricileri(lParam);
  // A consumed message stops here: a size message then leaves the old size in place, and a close
  // request leaves the window open.
  if (mesajGelince && mesajGelince(hwnd, mesaj, wParam, lParam)) return 1;

  const float x = konumX(lParam);
  const float y = konumY(lParam);
  switch (mesaj) {
    case pm::Boyut:
      genislik_ = static_cast<uint32_t>(static_cast<uint64_t>(lParam));
      yukseklik_ = static_cast<uint32_t>(static_cast<uint64_t>(lParam) >> 32);
      if (boyutDegisince) boyutDegisince(genislik_, yukseklik_);
      break;
    case pm::Kapat:
      // With no callback the window closes at once. A refusal changes nothing, so the next request
      // asks again.
      if (!kapatmaIstenince || kapatmaIstenince()) kapatildi_ = true;
      break;
    case pm::FareHareket:
      if (fareHareketEdince) fareHareketEdince(x, y);
      break;
    case pm::SolBasildi:
    case pm::SolBirakildi:
    case pm::OrtaBasildi:
    case pm::OrtaBirakildi:
    case pm::SagBasildi:
    case pm::SagBirakildi:
      if (fareTusDegisince) {
        // Left ends at 0x0202 and middle starts at 0x0207, so what remains, 0x0204 and 0x0205, is
        // right.
        const int32_t tus = mesaj <= pm::SolBirakildi ? 0 : (mesaj >= pm::OrtaBasildi ? 1 : 2);
        const bool basildi = mesaj == pm::SolBasildi || mesaj == pm::OrtaBasildi || mesaj == pm::SagBasildi;
        fareTusDegisince(tus, basildi, x, y);
      }
      break;
    case pm::SolCiftTik:
    case pm::OrtaCiftTik:
    case pm::SagCiftTik:
      if (ciftTiklaninca)
        ciftTiklaninca(mesaj == pm::SolCiftTik ? 0 : (mesaj == pm::OrtaCiftTik ? 1 : 2), x, y);
      break;
    case pm::Tekerlek:
      if (tekerlekDonunce) tekerlekDonunce(tekerlekCentigi(wParam));
      break;
    case pm::TusBasildi:
      // System key presses have no case in this switch, so Alt combinations and F10 never reach
      // this callback.
      if (tusBasilinca && (lParam & pm::TEKRAR_BITI) == 0 && tusKodu(wParam) != tus::Yok)
        tusBasilinca(tusKodu(wParam));
      break;
    case pm::DosyaBirakildi: {
      const auto* yollar = reinterpret_cast<const char* const*>(static_cast<intptr_t>(lParam));
      if (dosyaBirakilinca && yollar) {
        for (uint64_t i = 0; i < wParam; ++i) {
          // A name that is missing or empty is skipped; the others are still delivered.
          if (yollar[i] == nullptr || yollar[i][0] == '\0') continue;
          dosyaBirakilinca(std::string(yollar[i]));
        }
      }
      break;
    }
    // Focus, redraw, characters, key releases, the horizontal wheel, cursor enter and leave, and
    // scale changes have no callback; the hook is the place to see them.
    default:
      break;
  }
  return 0;
}

}  // namespace zerka
