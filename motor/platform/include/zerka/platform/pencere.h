#pragma once
// Platform window on GLFW: input becomes window messages that one hook (the UI layer) sees first,
// then eight replaceable callbacks; keeps the client size and the closed flag.
#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "zerka/platform/tus_kodu.h"

struct GLFWwindow;

namespace zerka {

struct PencereAyar {
  std::string baslik = "Zerkon Engineering Platform";  // UTF-8
  int32_t genislik = 1600;                             // client pixels
  int32_t yukseklik = 900;
};

// Message numbers handed to `Pencere::mesajGelince`. They keep the numbers of the classic desktop
// window messages; the parameters carry the GLFW event data as described beside each one.
namespace pencere_mesaj {
inline constexpr uint32_t Boyut = 0x0005;           // lParam: width | height << 32; 0 x 0 minimised
inline constexpr uint32_t OdakAlindi = 0x0007;      // no parameters
inline constexpr uint32_t OdakKaybedildi = 0x0008;  // no parameters
inline constexpr uint32_t Boya = 0x000F;            // window contents must be redrawn
inline constexpr uint32_t Kapat = 0x0010;           // the user asked to close the window
// Keys: wParam = key number (`tus_kodu.h`) | scancode << 32; lParam = GLFW mods | bit 30 when
// auto-repeat | GLFW key << 32.
inline constexpr uint32_t TusBasildi = 0x0100;
inline constexpr uint32_t TusBirakildi = 0x0101;
inline constexpr uint32_t Karakter = 0x0102;            // wParam: Unicode code point
inline constexpr uint32_t SistemTusBasildi = 0x0104;    // key press with Alt held, or F10
inline constexpr uint32_t SistemTusBirakildi = 0x0105;  // its release
// Mouse: lParam = cursor position (`konumPaketle`); buttons carry the GLFW mods in wParam.
inline constexpr uint32_t FareHareket = 0x0200;
inline constexpr uint32_t SolBasildi = 0x0201;
inline constexpr uint32_t SolBirakildi = 0x0202;
inline constexpr uint32_t SolCiftTik = 0x0203;
inline constexpr uint32_t SagBasildi = 0x0204;
inline constexpr uint32_t SagBirakildi = 0x0205;
inline constexpr uint32_t SagCiftTik = 0x0206;
inline constexpr uint32_t OrtaBasildi = 0x0207;
inline constexpr uint32_t OrtaBirakildi = 0x0208;
inline constexpr uint32_t OrtaCiftTik = 0x0209;
inline constexpr uint32_t Tekerlek = 0x020A;  // wParam: float notches (`tekerlekCentigi`), + away from user
inline constexpr uint32_t YatayTekerlek = 0x020E;   // wParam: float notches, + to the right
inline constexpr uint32_t FareGirdi = 0x02A1;       // cursor entered the client area
inline constexpr uint32_t FareCikti = 0x02A3;       // cursor left the client area
inline constexpr uint32_t DosyaBirakildi = 0x0233;  // wParam: count; lParam: const char* const* UTF-8 paths
inline constexpr uint32_t OlcekDegisti = 0x02E0;    // wParam: float content scale x; lParam: y

inline constexpr int64_t TEKRAR_BITI = int64_t{1} << 30;
// Modifier bits of a key message's lParam (GLFW's).
inline constexpr int32_t DEGISTIRICI_SHIFT = 0x1;
inline constexpr int32_t DEGISTIRICI_CTRL = 0x2;
inline constexpr int32_t DEGISTIRICI_ALT = 0x4;
}  // namespace pencere_mesaj

// Cursor position packed into a message parameter: x in the low 32 bits, y in the high, as floats.
inline int64_t konumPaketle(float x, float y) {
  return static_cast<int64_t>(static_cast<uint64_t>(std::bit_cast<uint32_t>(x)) |
                              (static_cast<uint64_t>(std::bit_cast<uint32_t>(y)) << 32));
}
inline float konumX(int64_t lParam) { return std::bit_cast<float>(static_cast<uint32_t>(lParam)); }
inline float konumY(int64_t lParam) {
  return std::bit_cast<float>(static_cast<uint32_t>(static_cast<uint64_t>(lParam) >> 32));
}
inline uint64_t tekerlekPaketle(float centik) { return std::bit_cast<uint32_t>(centik); }
inline float tekerlekCentigi(uint64_t wParam) { return std::bit_cast<float>(static_cast<uint32_t>(wParam)); }
inline int32_t tusKodu(uint64_t wParam) { return static_cast<int32_t>(static_cast<uint32_t>(wParam)); }
inline int32_t tusTaramaKodu(uint64_t wParam) { return static_cast<int32_t>(wParam >> 32); }
inline int32_t tusDegistiricileri(int64_t lParam) { return static_cast<int32_t>(lParam & 0xFF); }
inline int32_t tusGlfwKodu(int64_t lParam) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(lParam) >> 32));
}

class Pencere {
 public:
  explicit Pencere(const PencereAyar& ayar = PencereAyar{});
  ~Pencere();
  Pencere(const Pencere&) = delete;
  Pencere& operator=(const Pencere&) = delete;

  // Button codes: 0 left, 1 middle, 2 right. Positions are client pixels.
  std::function<void(uint32_t, uint32_t)> boyutDegisince;
  std::function<void(float, float)> fareHareketEdince;
  std::function<void(int32_t, bool, float, float)> fareTusDegisince;
  std::function<void(float)> tekerlekDonunce;
  std::function<void(int32_t, float, float)> ciftTiklaninca;
  // Key number (`tus_kodu.h`), first press only; keys without a number are not reported. The
  // modifiers held with that very key are `tusDegistiricileri()` during the call.
  std::function<void(int32_t)> tusBasilinca;
  // Sees every message first (native window, message, wParam, lParam); true consumes it.
  std::function<bool(void*, uint32_t, uint64_t, int64_t)> mesajGelince;
  std::function<void(const std::string&)> dosyaBirakilinca;
  // Asked when the user asks to close the window; false keeps it open (the owner may close it
  // later with `kapat`, once the document's unsaved changes are dealt with).
  std::function<bool()> kapatmaIstenince;

  GLFWwindow* hwnd = nullptr;

  void* dogalTutamac() const { return hwnd; }
  // Module handle of the program; GLFW surfaces need none, so it is always null here.
  void* modulTutamaci() const { return nullptr; }
  bool kapatildi() const { return kapatildi_; }
  // Closes the window as the close button does, without asking.
  void kapat() { kapatildi_ = true; }
  uint32_t genislik() const { return genislik_; }
  uint32_t yukseklik() const { return yukseklik_; }
  bool boyutSifirMi() const { return genislik_ == 0 || yukseklik_ == 0; }
  // The modifier bits (pencere_mesaj::DEGISTIRICI_*) that came with the last key message: read them
  // in `tusBasilinca`, not from a frame's input state, which is one frame old for a quick chord.
  int32_t tusDegistiricileri() const { return tusDegistiricileri_; }
  // How many messages that ask for a frame (input, size, focus, a repaint) the window has had.
  uint64_t kareMesajiSayisi() const { return kareMesajiSayisi_; }

  // The title bar's text (UTF-8); the window system is told only when it changes.
  const std::string& baslik() const { return baslik_; }
  void baslikAyarla(const std::string& baslik);

  // Pumps pending events, then true while the window is not closed.
  bool isle();
  // Handles every pending event of every window; never blocks.
  static void mesajlariIsle();
  // Blocks until an event arrives or `saniye` passes, then handles what is pending.
  static void girdiBekle(double saniye = 0.1);

  // The window procedure: frame request, hook, then the window's own handling. Returns 1 when the
  // hook consumed the message, else 0. The GLFW callbacks arrive here already translated.
  int64_t mesajIsle(uint32_t mesaj, uint64_t wParam, int64_t lParam);

 private:
  std::string baslik_;
  uint32_t genislik_ = 0;
  uint32_t yukseklik_ = 0;
  bool kapatildi_ = false;
  int32_t tusDegistiricileri_ = 0;
  uint64_t kareMesajiSayisi_ = 0;
  // Last press, for double-click detection (GLFW reports only presses and releases).
  struct SonBasma {
    int32_t tus = -1;
    double zaman = 0.0;
    float x = 0.0f;
    float y = 0.0f;
  } sonBasma_;

  friend struct PencereGlfwGeriCagri;
};

}  // namespace zerka
